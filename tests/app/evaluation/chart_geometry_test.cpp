// The bar geometry of the two evaluation charts, without a screen: bars proportional to the
// data, nothing for empty data, no bar for hidden rows or numbers above the highest.
#include <gtest/gtest.h>

#include "app/evaluation/frequency_chart.h"
#include "app/evaluation/guarantee_chart.h"
#include "evaluation/guarantee_engine.h"
#include "evaluation_test_support.h"

namespace brontevaskil::testing {
namespace {

// The area is off the origin so bars measured from 0 rather than from its edges would fail.
const QRectF kArea(10, 20, 700, 140);

// Evaluates bets over the full basis 1..v; on failure the EXPECT records it and an empty table
// lets the caller go on.
GuaranteeTable FullSystemTable(int v, int k, const Bets& bets) {
  GuaranteeBasis basis;
  for (int n = 1; n <= v; ++n) basis.numberList.push_back(static_cast<uint8_t>(n));
  NullProgress quiet;
  const BetTable evaluated = NumberTable(k, bets);
  GuaranteeResult result = CalculateGuarantees(basis, evaluated, k, quiet);
  EXPECT_TRUE(result.table.has_value());
  return result.table.value_or(GuaranteeTable{});
}

TEST(GuaranteeChartBars, SegmentsAreTheRowSharesOfTheDraws) {
  // V = 7, one bet: 1 of 7 draws wins a 6, the 6 others a 5.
  const GuaranteeTable table = FullSystemTable(7, 6, {{1, 2, 3, 4, 5, 6}});
  // Top visible row 6 gives rows 6 down to 0, seven bars from the top.
  const auto bars = GuaranteeChartBars(table, 6, kArea);
  ASSERT_EQ(bars.size(), 7u);
  for (size_t i = 0; i < bars.size(); ++i) {
    const GuaranteeChartBar& bar = bars[i];
    EXPECT_EQ(bar.row, 6 - static_cast<int>(i));
    EXPECT_EQ(bar.category, bar.row);
    // The segments follow each other from the left edge, as wide as their shares.
    EXPECT_DOUBLE_EQ(bar.higher.left(), kArea.left());
    EXPECT_NEAR(bar.higher.width(), kArea.width() * bar.higherShare, 1e-9);
    EXPECT_NEAR(bar.own.left(), bar.higher.right(), 1e-9);
    EXPECT_NEAR(bar.own.width(), kArea.width() * bar.ownShare, 1e-9);
    // Together they are the row's cumulative percentage.
    EXPECT_NEAR((bar.higherShare + bar.ownShare) * 100, table.rows[bar.row].cumulativePercent, 1e-9);
    EXPECT_GE(bar.higher.top(), kArea.top());
    EXPECT_LE(bar.higher.bottom(), kArea.bottom() + 1e-9);
    if (i > 0) {
      // Each bar lies wholly below the one above, so rows never overlap.
      EXPECT_GT(bar.higher.top(), bars[i - 1].higher.bottom());
    }
  }
  // Row 6: one draw of seven, own 1/7. Row 5: higher 1/7 from row 6, own 6/7. Row 4 wins nothing
  // of its own, and the rows above already cover every draw, so its higher segment spans the
  // width.
  EXPECT_NEAR(bars[0].ownShare, 1.0 / 7, 1e-12);
  EXPECT_NEAR(bars[1].higherShare, 1.0 / 7, 1e-12);
  EXPECT_NEAR(bars[1].ownShare, 6.0 / 7, 1e-12);
  EXPECT_NEAR(bars[2].own.width(), 0, 1e-12);
  EXPECT_NEAR(bars[2].higher.width(), kArea.width(), 1e-9);
}

// One row case: k, the top visible row, and the rows expected from top to bottom.
struct RowsCase {
  const char* name;
  int k;
  int topVisibleRow;
  std::vector<int> rows;  // expected rows, top to bottom
};

class GuaranteeChartRows : public ::testing::TestWithParam<RowsCase> {};

// All ten draws sit in row 6. The cases put the lowest bar at row 6 − k and never below 0: k 3
// stops at 3, k 8 at 0, and k 4 at 2, which leaves nothing under a top row of 1.
TEST_P(GuaranteeChartRows, OnlyRowsThatExistAndAreVisibleGetABar) {
  const RowsCase& c = GetParam();
  GuaranteeTable table;
  table.k = c.k;
  table.total = 10;
  table.rows[6].count = 10;
  std::vector<int> rows;
  for (const GuaranteeChartBar& bar : GuaranteeChartBars(table, c.topVisibleRow, kArea))
    rows.push_back(bar.row);
  EXPECT_EQ(rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, GuaranteeChartRows,
                         ::testing::Values(RowsCase{"K6", 6, 6, {6, 5, 4, 3, 2, 1, 0}},
                                           RowsCase{"K3", 3, 6, {6, 5, 4, 3}},
                                           RowsCase{"K8", 8, 6, {6, 5, 4, 3, 2, 1, 0}},
                                           RowsCase{"HitsLevel2", 6, 2, {2, 1, 0}},
                                           RowsCase{"K4Level1", 4, 1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A default table, or an area with no width or no height, gives no bars.
TEST(GuaranteeChartBars, NothingForAnEmptyTableOrArea) {
  GuaranteeTable empty;
  EXPECT_TRUE(GuaranteeChartBars(empty, 6, kArea).empty());
  const GuaranteeTable table = FullSystemTable(7, 6, {{1, 2, 3, 4, 5, 6}});
  EXPECT_TRUE(GuaranteeChartBars(table, 6, QRectF(0, 0, 0, 100)).empty());
  EXPECT_TRUE(GuaranteeChartBars(table, 6, QRectF(0, 0, 100, 0)).empty());
}

// Indexed by number, up to kMaxNumber; numbers not listed count zero.
std::array<int32_t, kMaxNumber + 1> Counts(std::initializer_list<std::pair<int, int32_t>> values) {
  std::array<int32_t, kMaxNumber + 1> counts{};
  for (const auto& [n, count] : values) counts[n] = count;
  return counts;
}

TEST(FrequencyChartLayout, BarHeightsAreProportionalAndTheMeanIsALine) {
  // Counts 3, 2, 1, 0 over four numbers: 3 fills the 140 height, 2 fills 2/3 of it, and each bar
  // stands on the bottom edge within its 175-wide slot.
  const auto counts = Counts({{1, 3}, {2, 2}, {3, 1}, {4, 0}});
  const FrequencyChartLayout layout = LayOutFrequencyChart(counts, 4, kArea);
  ASSERT_EQ(layout.bars.size(), 4u);
  EXPECT_EQ(layout.largest, 3);
  for (size_t i = 0; i < layout.bars.size(); ++i) {
    const FrequencyBar& bar = layout.bars[i];
    EXPECT_EQ(bar.number, static_cast<int>(i) + 1);
    EXPECT_EQ(bar.count, counts[bar.number]);
    EXPECT_NEAR(bar.rect.bottom(), kArea.bottom(), 1e-9);
    EXPECT_NEAR(bar.rect.height(), kArea.height() * counts[bar.number] / 3.0, 1e-9);
    // Each bar stays inside its own slot, left to right.
    EXPECT_GE(bar.rect.left(), kArea.left() + kArea.width() / 4 * static_cast<double>(i) - 1e-9);
    EXPECT_LE(bar.rect.right(), kArea.left() + kArea.width() / 4 * static_cast<double>(i + 1) + 1e-9);
  }
  EXPECT_DOUBLE_EQ(layout.mean, 6.0 / 3);  // over the three numbers the bets hold
  // The mean 2 is drawn 2/3 of the height above the bottom: 160 − 140 × 2/3 ≈ 66.67.
  EXPECT_NEAR(layout.meanY, kArea.bottom() - kArea.height() * 2.0 / 3, 1e-9);
}

TEST(FrequencyChartLayout, NumbersAboveTheHighestHaveNoBarAndDoNotScaleTheOthers) {
  // Counts at 50 and 90 are ignored with 49 as the highest, so number 49's 4 sets full height,
  // number 1's 2 gets half, and the mean is (2 + 4) / 2 = 3.
  const auto counts = Counts({{1, 2}, {49, 4}, {50, 100}, {90, 7}});
  const FrequencyChartLayout layout = LayOutFrequencyChart(counts, 49, kArea);
  ASSERT_EQ(layout.bars.size(), 49u);
  EXPECT_EQ(layout.bars.back().number, 49);
  EXPECT_EQ(layout.largest, 4);
  EXPECT_NEAR(layout.bars.back().rect.height(), kArea.height(), 1e-9);
  EXPECT_NEAR(layout.bars.front().rect.height(), kArea.height() / 2, 1e-9);
  EXPECT_LE(layout.bars.back().rect.right(), kArea.right() + 1e-9);
  EXPECT_DOUBLE_EQ(layout.mean, 6.0 / 2);
}

TEST(FrequencyChartLayout, EmptyDataOrAreaDrawsNothing) {
  // All-zero counts draw no bars.
  EXPECT_TRUE(LayOutFrequencyChart(Counts({}), 49, kArea).bars.empty());
  // Only numbers above the highest hold anything.
  EXPECT_TRUE(LayOutFrequencyChart(Counts({{50, 3}}), 49, kArea).bars.empty());
  // An area with no width or no height draws nothing even with data.
  EXPECT_TRUE(LayOutFrequencyChart(Counts({{1, 3}}), 49, QRectF(0, 0, 0, 50)).bars.empty());
  EXPECT_TRUE(LayOutFrequencyChart(Counts({{1, 3}}), 49, QRectF(0, 0, 50, 0)).bars.empty());
}

}  // namespace
}  // namespace brontevaskil::testing

/*
 * Checks RunFilterBacktest, which reports how many past draws and how many combinations of the
 * game each enabled filter would have removed, alone and all together. Each of those figures is
 * compared with a direct count from ApplyFilters. FilterVerdict's wording is checked on fixed
 * numbers, from chance level to clearly better or worse.
 */
#include "pipeline/filter_backtest.h"

#include <gtest/gtest.h>

#include "filters/apply_filters.h"
#include "support/history_fixtures.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

using testing_support::FullSystem;
using testing_support::GenerateHistory;
using testing_support::Numbers;
using testing_support::RecordingProgress;

FilterSettings TwoFilters() {
  FilterSettings f;
  ResetFilterSettings(f);
  SetEnabled(f, FilterId::PARESIMPARES, true);
  // Allows two to four even numbers and sums from 40 to 80, so each filter removes part of
  // C(24,6).
  f.ParesActivos.flags[2] = f.ParesActivos.flags[3] = f.ParesActivos.flags[4] = 1;
  SetEnabled(f, FilterId::SUMAS, true);
  f.sumas[0] = {40, 80};
  return f;
}

// Bets of `table` that `filters` removes, counted one bet at a time.
int64_t RemovedOneByOne(const BetTable& table, const FilterSettings& filters) {
  int64_t removed = 0;
  for (int32_t b = 1; b <= table.count(); ++b) {
    BetTable one(table.width(), BetCoding::Number);
    one.append(table.bet(b));
    FilterSettings copy = filters;
    RecordingProgress none;
    // Filtering each bet alone gives what the filters remove from that draw by itself.
    // ApplyFilters takes the settings as modifiable, so every call gets a fresh copy.
    removed +=
        ApplyFilters({one, 1, static_cast<int16_t>(table.width()), Numbers(24), copy, none}).eliminated;
  }
  return removed;
}

TEST(FilterBacktest, SharesEqualADirectCount) {
  DrawShape shape;
  shape.k = 6;
  shape.highest = 24;
  const std::vector<PastDraw> draws = GenerateHistory(shape, 200, 21);
  const FilterSettings filters = TwoFilters();
  RecordingProgress progress;
  const FilterBacktestResult r = RunFilterBacktest({&draws, shape, &filters}, progress);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.drawCount, 200);
  EXPECT_EQ(r.combinationCount, 134596u);  // C(24, 6)
  ASSERT_EQ(r.shares.size(), 3u);
  EXPECT_EQ(r.shares[0].id, FilterId::PARESIMPARES);
  EXPECT_EQ(r.shares[1].id, FilterId::SUMAS);
  // One share per enabled filter, in filter order, and then one for all of them together.
  EXPECT_TRUE(r.shares[2].together);

  BetTable drawTable(6, BetCoding::Number);
  for (const PastDraw& d : draws) drawTable.append(d.numbers.data());
  const BetTable whole = FullSystem(24, 6);  // index-coded positions = numbers for 1..24
  BetTable wholeNumbers(6, BetCoding::Number);
  for (int32_t b = 1; b <= whole.count(); ++b) wholeNumbers.append(whole.bet(b));
  for (const FilterShare& share : r.shares) {
    FilterSettings only = filters;
    // For a single-filter share every other filter is switched off; the together share keeps both.
    if (!share.together)
      for (FilterId id : kAllFilters) SetEnabled(only, id, id == share.id);
    EXPECT_EQ(share.drawsRemoved, RemovedOneByOne(drawTable, only));
    RecordingProgress none;
    FilterSettings copy = only;
    // The whole C(24,6) system, number-coded and filtered once, must eliminate exactly the share's
    // combinationsRemoved.
    const auto all = ApplyFilters({wholeNumbers, wholeNumbers.count(), 6, Numbers(24), copy, none});
    EXPECT_EQ(share.combinationsRemoved, static_cast<uint64_t>(all.eliminated));
    EXPECT_GT(share.combinationsRemoved, 0u);
  }
  // together removes at least what each filter removes alone
  EXPECT_GE(r.shares[2].combinationsRemoved,
            std::max(r.shares[0].combinationsRemoved, r.shares[1].combinationsRemoved));
}

TEST(FilterBacktest, NoFilterEnabledGivesNoShares) {
  DrawShape shape;
  const std::vector<PastDraw> draws = GenerateHistory(shape, 5, 1);
  FilterSettings none;
  ResetFilterSettings(none);
  RecordingProgress progress;
  const FilterBacktestResult r = RunFilterBacktest({&draws, shape, &none}, progress);
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.shares.empty());
}

struct VerdictCase {
  const char* name;
  int64_t drawsRemoved;
  const char* expected;
};

class VerdictTest : public ::testing::TestWithParam<VerdictCase> {};

// 60 % of the combinations; 1,000 draws: chance gives 600 ± about 31.
TEST_P(VerdictTest, SaysWhetherTheFilterPredicts) {
  // The fields are: not together, SUMAS, the case's drawsRemoved, and 600 combinations removed;
  // both totals passed to FilterVerdict are 1000.
  FilterShare share{false, FilterId::SUMAS, GetParam().drawsRemoved, 600};
  const std::string text = FilterVerdict(share, 1000, 1000);
  EXPECT_NE(text.find(GetParam().expected), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerdictTest,
    ::testing::Values(VerdictCase{"AsChance", 600,
                                  "el 60,0 % de las combinaciones y habría quitado el 60,0 % de los sorteos: "
                                  "ahorra dinero, pero no predice nada"},
                      VerdictCase{"SlightlyFewer", 580, "no predice nada"},
                      VerdictCase{"ClearlyFewer", 450, "más que el azar"},
                      VerdictCase{"ClearlyMore", 750, "más a menudo que el azar"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brontevaskil

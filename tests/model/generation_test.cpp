/*
 * Tests full-system generation into a BetTable. It checks lexicographic order with index coding,
 * edge sizes, refusal when the count passes 32 bits or the memory budget, progress checkpoints
 * during long runs, and subsets padded with 99. Rows copies the table out, 1-based, for
 * whole-table comparisons.
 */
#include "model/generation.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/memory_budget.h"

namespace brontevaskil {
namespace {

// BetTable bets and positions are 1-based, so both loops run up to and including count and width.
std::vector<std::vector<int>> Rows(const BetTable& t) {
  std::vector<std::vector<int>> rows;
  for (int32_t b = 1; b <= t.count(); ++b) {
    std::vector<int> row;
    for (int p = 1; p <= t.width(); ++p) row.push_back(t.at(b, p));
    rows.push_back(row);
  }
  return rows;
}

TEST(CombinationCount, KnownValues) {
  EXPECT_DOUBLE_EQ(CombinationCount(49, 6), 13983816.0);
  EXPECT_DOUBLE_EQ(CombinationCount(6, 6), 1.0);
  EXPECT_DOUBLE_EQ(CombinationCount(5, 6), 0.0);
  EXPECT_DOUBLE_EQ(CombinationCount(10, 0), 1.0);
  EXPECT_DOUBLE_EQ(CombinationCount(90, 12), 273897571557780.0);
}

TEST(GenerateFullSystem, LexicographicOrder) {
  BetTable t;
  NullProgress progress;
  const auto r = GenerateFullSystem(5, 3, t, progress);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.count, 10);
  const std::vector<std::vector<int>> expected = {{1, 2, 3}, {1, 2, 4}, {1, 2, 5}, {1, 3, 4}, {1, 3, 5},
                                                  {1, 4, 5}, {2, 3, 4}, {2, 3, 5}, {2, 4, 5}, {3, 4, 5}};
  EXPECT_EQ(Rows(t), expected);
  EXPECT_EQ(t.coding(), BetCoding::Index);
}

TEST(GenerateFullSystem, EdgeSizes) {
  BetTable t;
  NullProgress progress;
  auto r = GenerateFullSystem(6, 6, t, progress);
  ASSERT_EQ(r.count, 1);
  EXPECT_EQ(Rows(t), (std::vector<std::vector<int>>{{1, 2, 3, 4, 5, 6}}));
  // Both k = 13 and k = 1 give zero bets, and the 6/6 bet left in the table from the previous call
  // is gone afterwards.
  EXPECT_EQ(GenerateFullSystem(20, 13, t, progress).count, 0);
  EXPECT_EQ(GenerateFullSystem(20, 1, t, progress).count, 0);
  EXPECT_EQ(t.count(), 0);
}

TEST(GenerateFullSystem, EveryBetAscendingAndDistinct) {
  BetTable t;
  NullProgress progress;
  const auto r = GenerateFullSystem(12, 5, t, progress);
  ASSERT_EQ(r.count, 792);
  for (int32_t b = 1; b <= t.count(); ++b) {
    for (int p = 2; p <= 5; ++p) ASSERT_LT(t.at(b, p - 1), t.at(b, p));
    if (b > 1) {
      ASSERT_TRUE(std::lexicographical_compare(t.bet(b - 1), t.bet(b - 1) + 5, t.bet(b), t.bet(b) + 5));
    }
  }
  // The last subset of 5 out of 12 is {8,…,12}: the first position ends at 12−5+1.
  EXPECT_EQ(t.at(792, 1), 8);
  EXPECT_EQ(t.at(792, 5), 12);
}

TEST(GenerateFullSystem, CountBeyond32BitsIsAnError) {
  BetTable t;
  NullProgress progress;
  // C(90,12) is about 2.7e14, well past int32, so the call reports an error and leaves the table
  // empty.
  const auto r = GenerateFullSystem(90, 12, t, progress);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(t.count(), 0);
}

TEST(GenerateFullSystem, TableBeyondMemoryIsAnError) {
  // A 1000-byte budget against 38,760 × 6 = 232,560 bytes forces the refusal. The budget is set
  // back to 0 straight after the call so later tests don't run under it.
  SetMemoryBudgetForTesting(1000);
  BetTable t;
  NullProgress progress;
  const auto r = GenerateFullSystem(20, 6, t, progress);  // 38,760 bets × 6 bytes
  SetMemoryBudgetForTesting(0);
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("Memoria"), std::string::npos);
  EXPECT_EQ(t.count(), 0);
}

// Counts calls to checkpoint and always returns true.
class CountingProgress : public ProgressReporter {
 public:
  int checkpoints = 0;
  void setProgress(int) override {}
  bool checkpoint() override {
    ++checkpoints;
    return true;  // a stop request does not cut generation short
  }
};

// 38,760 / 2000 in integer division gives 19 checkpoints, one per full 2000 bets. The last bet
// begins at 20−6+1 = 15.
TEST(GenerateFullSystem, YieldsEvery2000BetsAndNeverStops) {
  BetTable t;
  CountingProgress progress;
  const auto r = GenerateFullSystem(20, 6, t, progress);
  EXPECT_EQ(r.count, 38760);
  EXPECT_EQ(progress.checkpoints, 38760 / 2000);
  EXPECT_EQ(t.at(38760, 1), 15);
}

// Pairs from 7 numbers give C(7,2) = 21 rows, each padded with 99 up to width 6. Taking 13 or 0
// numbers gives no rows, and taking all 7 gives one row.
TEST(GenerateSubsetsPadded, FillsWithNinetyNine) {
  BetTable t;
  NullProgress progress;
  const auto r = GenerateSubsetsPadded(7, 2, 6, t, progress);
  ASSERT_EQ(r.count, 21);
  EXPECT_EQ(Rows(t)[0], (std::vector<int>{1, 2, 99, 99, 99, 99}));
  EXPECT_EQ(Rows(t)[20], (std::vector<int>{6, 7, 99, 99, 99, 99}));
  EXPECT_EQ(GenerateSubsetsPadded(7, 13, 13, t, progress).count, 0);
  EXPECT_EQ(GenerateSubsetsPadded(7, 0, 6, t, progress).count, 0);
  EXPECT_EQ(GenerateSubsetsPadded(7, 7, 7, t, progress).count, 1);
}

}  // namespace
}  // namespace brontevaskil

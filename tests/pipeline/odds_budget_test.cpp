// "Apuestas y probabilidades": one reduction per level, and the odds of each reduced system.
#include <gtest/gtest.h>

#include "evaluation/odds_comparison.h"
#include "model/combinatorics.h"
#include "model/generation.h"
#include "pipeline/odds_budget.h"

namespace brontevaskil {
namespace {

struct Budget {
  BetTable conditioned{6, BetCoding::Index};
  RandomSource random;
  OddsBudgetInputs in;
  explicit Budget(int v, int highest) {
    NullProgress quiet;
    GenerateFullSystem(v, 6, conditioned, quiet);
    in.conditioned = &conditioned;
    in.count = conditioned.count();
    for (int n = 1; n <= v; ++n) in.numberList.push_back(static_cast<uint8_t>(2 * n));  // even numbers
    in.highest = highest;
    in.k = 6;
    in.allPresent = true;
    in.random = &random;
  }
};

TEST(OddsBudget, EachLevelCostsLessAndGivesNoMoreButKeepsItsGuarantee) {
  Budget b(11, 30);
  NullProgress quiet;
  const OddsBudget budget = CalculateOddsBudget(b.in, quiet);
  ASSERT_TRUE(budget.error.empty());
  ASSERT_EQ(budget.points.size(), 5u);
  // Level n is the conditioned system itself: the full system of the eleven numbers.
  EXPECT_EQ(budget.points[0].bets, 462);
  const GameOdds full = CalculateFullSystemOdds(30, 6, 11, {6, false, false}, nullptr);
  for (int h = 0; h <= 6; ++h) EXPECT_EQ(budget.points[0].atLeastHits[h], full.pAtLeastHits(h)) << h;
  // Every draw of six of the eleven numbers finds a bet with 6-level right.
  const double allInside = static_cast<double>(Binomial(11, 6)) / static_cast<double>(Binomial(30, 6));
  for (size_t i = 1; i < budget.points.size(); ++i) {
    const OddsBudgetPoint& p = budget.points[i];
    EXPECT_EQ(p.level, static_cast<GuaranteeLevel>(i));
    EXPECT_LE(p.bets, budget.points[i - 1].bets);
    EXPECT_GE(p.atLeastHits[6 - p.level].value(), allInside) << i;
    // A reduced system is part of the full one: it can never do better.
    for (int h = 0; h <= 6; ++h) EXPECT_LE(p.atLeastHits[h].value(), full.pAtLeastHits(h).value()) << i << h;
  }
  EXPECT_LT(budget.points[4].bets, budget.points[1].bets);
}

TEST(OddsBudget, AStopKeepsTheLevelsDone) {
  Budget b(11, 30);
  // Every checkpoint asks for a stop: the small first level finishes before any.
  class AlwaysStop final : public ProgressReporter {
   public:
    void setProgress(int) override {}
    bool checkpoint() override { return true; }
    bool stopPending() override { return true; }
  } progress;
  const OddsBudget budget = CalculateOddsBudget(b.in, progress);
  EXPECT_TRUE(budget.stopped);
  ASSERT_EQ(budget.points.size(), 1u);
  EXPECT_EQ(budget.points[0].bets, 462);
}

}  // namespace
}  // namespace brontevaskil

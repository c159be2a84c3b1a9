// Two systems compared: each side's figures are those its engines give for it alone, and the
// sentence names the cheaper system for the same guarantee, or the one that guarantees more.
#include "evaluation/compare_systems.h"

#include <gtest/gtest.h>

#include "evaluation/guarantee_engine.h"
#include "support/param_names.h"

namespace brontevaskil {
namespace {

// Builds a three-number table in number coding from literal rows.
BetTable Bets(std::initializer_list<std::array<uint8_t, 3>> bets) {
  BetTable t(3, BetCoding::Number);
  for (const auto& b : bets) t.append(b.data());
  return t;
}

// Each side's figures must equal those from running the guarantee and odds engines on that table
// alone, with the same marked numbers, k and shape.
TEST(CompareSystems, EachSideIsWhatItsEnginesGiveAlone) {
  const BetTable a = Bets({{1, 2, 3}, {4, 5, 6}, {1, 4, 7}});
  const BetTable b = Bets({{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}});
  CompareInput in;
  in.bets = {&a, &b};
  in.numberList = {1, 2, 3, 4, 5, 6, 7};
  in.k = 3;
  in.highest = 20;
  in.shape = {3, false, false};
  NullProgress quiet;
  const Comparison c = CompareSystems(in, quiet);
  ASSERT_TRUE(c.ok()) << c.error.defaultText();
  const BetTable* tables[] = {&a, &b};
  for (size_t s = 0; s < 2; ++s) {
    GuaranteeBasis basis;
    basis.numberList = in.numberList;
    // The guarantees are counted over the seven marked numbers, with k 3.
    const GuaranteeResult g = CalculateGuarantees(basis, *tables[s], 3, quiet);
    ASSERT_TRUE(g.table);
    EXPECT_EQ(c.sides[s].guarantees, *g.table);
    EXPECT_EQ(c.sides[s].guaranteedHits, GuaranteedHits(*g.table));
    // The odds use highest 20 and k 3, with no extras and no prize table, as CompareSystems was
    // given.
    GameOddsInput odds{tables[s], 20, 3, in.shape, nullptr, nullptr};
    const GameOdds alone = CalculateGameOdds(odds, quiet);
    ASSERT_EQ(c.sides[s].odds.categories.size(), alone.categories.size());
    for (size_t i = 0; i < alone.categories.size(); ++i) EXPECT_EQ(c.sides[s].odds.pAny(i), alone.pAny(i));
    EXPECT_EQ(c.sides[s].bets, tables[s]->count());
    // No draw history was given, so neither side is backtested.
    EXPECT_FALSE(c.sides[s].backtested);
  }
  // the Fano plane of seven numbers: every pair in a bet, so 2 si 3 in every draw
  EXPECT_EQ(c.sides[1].guaranteedHits, 2);
  // The verdict must be exactly what ComparisonVerdict gives for the two sides with k 3.
  EXPECT_EQ(c.verdict, ComparisonVerdict(c.sides[0], c.sides[1], 3));
}

// Number 9 is outside the marked list 1..7, so the comparison fails with that error id in its
// first part.
TEST(CompareSystems, BetsOutsideTheMarkedNumbersAreRefused) {
  const BetTable a = Bets({{1, 2, 3}});
  const BetTable b = Bets({{1, 2, 9}});
  CompareInput in;
  in.bets = {&a, &b};
  in.numberList = {1, 2, 3, 4, 5, 6, 7};
  in.k = 3;
  in.shape = {3, false, false};
  NullProgress quiet;
  const Comparison c = CompareSystems(in, quiet);
  EXPECT_FALSE(c.ok());
  EXPECT_EQ(c.error.parts[0].id, "FPRINCIPAL0014");
}

struct VerdictCase {
  const char* name;
  int hitsA, betsA, hitsB, betsB;
  const char* starts;
};

class Verdict : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdict, NamesTheRightSystem) {
  const VerdictCase& v = GetParam();
  SystemFigures a, b;
  a.guaranteedHits = v.hitsA;
  a.bets = v.betsA;
  b.guaranteedHits = v.hitsB;
  b.bets = v.betsB;
  // rfind(prefix, 0) == 0 tests that the verdict sentence begins with the expected words.
  EXPECT_EQ(ComparisonVerdict(a, b, 6).rfind(v.starts, 0), 0u) << ComparisonVerdict(a, b, 6);
}

// With equal guarantees the cheaper system is named, and with everything equal both are said to
// guarantee the same. Higher guaranteed hits win even when dearer, and -1 loses to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Verdict,
    ::testing::Values(VerdictCase{"sameGuaranteeBCheaper", 4, 100, 4, 88, "El sistema B es más barato"},
                      VerdictCase{"sameGuaranteeACheaper", 3, 10, 3, 12, "El sistema A es más barato"},
                      VerdictCase{"sameEverything", 4, 50, 4, 50, "Los dos sistemas garantizan lo mismo"},
                      VerdictCase{"aMoreAndCheaper", 5, 40, 4, 60, "El sistema A garantiza más"},
                      VerdictCase{"bMoreButDearer", 3, 20, 4, 30, "El sistema B garantiza más"},
                      VerdictCase{"noneVersusSome", -1, 5, 2, 9, "El sistema B garantiza más"}),
    testing_support::ReadableName());

}  // namespace
}  // namespace brontevaskil

// The closed forms the window compares a system with: random bets against the average over
// every choice of bets, and the full system against its generated bets.
#include <gtest/gtest.h>

#include "evaluation/odds_comparison.h"
#include "model/combinatorics.h"
#include "model/game_type.h"
#include "model/generation.h"

namespace brontevaskil {
namespace {

// Every K-subset of 1..v in generation order, coded as numbers.
BetTable AllBets(int v, int k) {
  BetTable t(k, BetCoding::Number);
  NullProgress quiet;
  GenerateFullSystem(v, k, t, quiet);
  return t;
}

// A game with the given highest number and K, and how many different bets each chosen set holds.
struct RandomCase {
  const char* name;
  int highest;
  int k;
  bool complementary;
  int bets;
};

class RandomBetsClosedForm : public ::testing::TestWithParam<RandomCase> {};

// The closed form is the average of the exact odds over every set of that many different bets.
TEST_P(RandomBetsClosedForm, IsTheAverageOverEveryChoiceOfBets) {
  const RandomCase& c = GetParam();
  const PrizeShape shape{c.k, c.complementary, false};
  PrizeTable prizes = DefaultPrizeTable(game::kFreeGame, shape);
  const BetTable all = AllBets(c.highest, c.k);
  const size_t categories = PrizeCategoryNames(shape).size();
  std::vector<long double> best(categories), any(categories), bets(categories);
  long double anyPrize = 0, atLeast = 0;
  uint64_t choices = 0;
  // pick holds 1-based indices into the full system in increasing order, starting with the first
  // combination 1..bets.
  std::vector<int> pick(c.bets);
  for (int i = 0; i < c.bets; ++i) pick[i] = i + 1;
  NullProgress quiet;
  while (true) {
    BetTable chosen(c.k, BetCoding::Number);
    for (int b : pick) chosen.append(all.bet(b));
    const GameOdds odds = CalculateGameOdds({&chosen, c.highest, c.k, shape, nullptr, &prizes}, quiet);
    for (size_t i = 0; i < categories; ++i) {
      best[i] += odds.pBest(i).value();
      any[i] += odds.pAny(i).value();
      bets[i] += odds.expectedBets(i);
    }
    anyPrize += odds.pAnyPrize().value();
    // Only the at-least-(K-2)-hits level is compared.
    atLeast += odds.pAtLeastHits(c.k - 2).value();
    ++choices;
    // Next combination: find the rightmost index still below its maximum count - (bets - 1 - i),
    // raise it, and restart the later ones consecutively. With C(9,6)=84 bets and two picks,
    // {1,84} becomes {2,3}; when no index can grow, every choice has been seen.
    int i = c.bets - 1;
    while (i >= 0 && pick[i] == all.count() - (c.bets - 1 - i)) --i;
    if (i < 0) break;
    ++pick[i];
    for (int j = i + 1; j < c.bets; ++j) pick[j] = pick[j - 1] + 1;
  }
  const RandomBetsOdds closed = CalculateRandomBetsOdds(c.highest, c.k, shape, &prizes, c.bets);
  for (size_t i = 0; i < categories; ++i) {
    // Sums are kept in long double and averaged over every choice before the 1e-12 comparison.
    EXPECT_NEAR(closed.pBest[i], static_cast<double>(best[i] / choices), 1e-12) << i;
    EXPECT_NEAR(closed.pAny[i], static_cast<double>(any[i] / choices), 1e-12) << i;
    EXPECT_NEAR(closed.expectedBets[i], static_cast<double>(bets[i] / choices), 1e-12) << i;
  }
  EXPECT_NEAR(closed.pAnyPrize, static_cast<double>(anyPrize / choices), 1e-12);
  EXPECT_NEAR(closed.pAtLeastHits[c.k - 2], static_cast<double>(atLeast / choices), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(SmallGames, RandomBetsClosedForm,
                         ::testing::Values(RandomCase{"two_of_6_of_9_with_C", 9, 6, true, 2},
                                           RandomCase{"three_of_6_of_8_with_C", 8, 6, true, 3},
                                           RandomCase{"two_of_5_of_9", 9, 5, false, 2},
                                           RandomCase{"three_of_3_of_8", 8, 3, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// One bet 1..6 with reintegro digit 3 among 12 numbers, no prize table: the closed form for one
// bet must equal the exact odds of this bet to 1e-15.
TEST(RandomBetsClosedForm, OneBetWithAReintegroDigit) {
  const PrizeShape shape{6, true, true};
  const BetTable bet = AllBets(6, 6);
  const std::vector<uint8_t> digit = {3};
  NullProgress quiet;
  const GameOdds exact = CalculateGameOdds({&bet, 12, 6, shape, &digit, nullptr}, quiet);
  const RandomBetsOdds closed = CalculateRandomBetsOdds(12, 6, shape, nullptr, 1);
  for (size_t i = 0; i < exact.categories.size(); ++i) {
    EXPECT_NEAR(closed.pBest[i], exact.pBest(i).value(), 1e-15) << i;
    EXPECT_NEAR(closed.pAny[i], exact.pAny(i).value(), 1e-15) << i;
  }
  EXPECT_NEAR(closed.pAnyPrize, exact.pAnyPrize().value(), 1e-15);
}

struct FullCase {
  const char* name;
  int highest;
  int k;
  int v;
  bool complementary;
  bool reintegro;
};

class FullSystemClosedForm : public ::testing::TestWithParam<FullCase> {};

TEST_P(FullSystemClosedForm, EqualsTheOddsOfItsBets) {
  const FullCase& c = GetParam();
  const PrizeShape shape{c.k, c.complementary, c.reintegro};
  // Primitiva prizes when the complementary is played, the free game's prizes otherwise.
  const PrizeTable prizes = DefaultPrizeTable(c.complementary ? game::kPrimitiva : game::kFreeGame, shape);
  const BetTable bets = AllBets(c.v, c.k);
  std::vector<uint8_t> digits;
  // Reintegro digits cycle 0..9 along the bets, so with 84 or more bets every digit appears.
  for (int32_t b = 0; b < bets.count(); ++b) digits.push_back(static_cast<uint8_t>(b % 10));
  NullProgress quiet;
  const GameOdds exact = CalculateGameOdds({&bets, c.highest, c.k, shape, &digits, &prizes}, quiet);
  const GameOdds closed = CalculateFullSystemOdds(c.highest, c.k, c.v, shape, &prizes);
  ASSERT_TRUE(exact.ok());
  ASSERT_EQ(closed.categories.size(), exact.categories.size());
  for (size_t i = 0; i < exact.categories.size(); ++i) {
    // Probabilities and per-category draw counts must match exactly; only the winnings deviation
    // is allowed a relative 1e-9.
    EXPECT_EQ(closed.pBest(i), exact.pBest(i)) << i;
    EXPECT_EQ(closed.pAny(i), exact.pAny(i)) << i;
    EXPECT_TRUE(closed.categories[i].betDraws == exact.categories[i].betDraws) << i;
  }
  EXPECT_EQ(closed.pAnyPrize(), exact.pAnyPrize());
  EXPECT_EQ(closed.atLeastHitsDraws, exact.atLeastHitsDraws);
  EXPECT_NEAR(closed.winningsDeviation, exact.winningsDeviation, 1e-9 * exact.winningsDeviation);
}

INSTANTIATE_TEST_SUITE_P(Games, FullSystemClosedForm,
                         ::testing::Values(FullCase{"9_of_16_with_C_and_R", 16, 6, 9, true, true},
                                           FullCase{"20_of_49_with_C", 49, 6, 20, true, false},
                                           FullCase{"8_of_20_K5", 20, 5, 8, false, true},
                                           FullCase{"all_12_of_12_with_C", 12, 6, 12, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brontevaskil

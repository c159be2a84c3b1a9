// The odds over the whole game against a count of every draw, one by one: the numbers, the
// complementario among the numbers left and the reintegro digit, on small games.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "evaluation/game_odds.h"
#include "evaluation_test_support.h"
#include "model/combinatorics.h"
#include "model/game_type.h"
#include "model/generation.h"
#include "support/param_names.h"

namespace brontevaskil {
namespace {

using testing::ScriptedProgress;

// Generates every bet of k numbers from the numbers 1..v, for example C(8,6) = 28 bets for
// FullSystem(8, 6). The coding is set to Number afterwards so the table is read as real numbers
// rather than positions.
BetTable FullSystem(int v, int k) {
  BetTable t(k, BetCoding::Number);
  NullProgress quiet;
  GenerateFullSystem(v, k, t, quiet);  // positions 1..v are the numbers 1..v
  t.setCoding(BetCoding::Number);
  return t;
}

// Keeps bets 1, 1+step, 1+2·step and so on, counting bets from 1. For example, FullSystem(11, 6)
// holds 462 bets, and a step of 7 keeps bets 1, 8, …, 456, which is 66 bets.
BetTable EveryNth(const BetTable& from, int step) {
  BetTable t(from.width(), BetCoding::Number);
  for (int32_t b = 1; b <= from.count(); b += step) t.append(from.bet(b));
  return t;
}

// `count` bets of random numbers of 1..highest (a bet may come twice).
BetTable RandomBets(int highest, int k, int count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> pool(highest);
  for (int n = 0; n < highest; ++n) pool[n] = static_cast<uint8_t>(n + 1);
  BetTable t(k, BetCoding::Number);
  for (int i = 0; i < count; ++i) {
    // Each bet takes the first k numbers of a freshly shuffled pool, so its numbers are distinct.
    // Sorting puts them in ascending order, as in the generated tables.
    std::shuffle(pool.begin(), pool.end(), random);
    std::vector<uint8_t> bet(pool.begin(), pool.begin() + k);
    std::sort(bet.begin(), bet.end());
    t.append(bet.data());
  }
  return t;
}

// Every draw of the game, each bet scored as the scrutiny scores it.
GameOdds BruteForce(const GameOddsInput& in) {
  const auto names = PrizeCategoryNames(in.shape);
  // The reintegro category, when present, is the last name. So `numeric` is both the count of
  // number-based categories and the index where reintegro winners are added.
  const int numeric = static_cast<int>(names.size()) - (in.shape.withReintegro ? 1 : 0);
  GameOdds odds;
  odds.bets = in.bets->count();
  odds.categories.resize(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    odds.categories[i].name = names[i];
    // Without a prize table every amount is 0, so the expected winnings and their deviation come
    // out as 0.
    odds.categories[i].amount = in.prizes ? in.prizes->amountOf(names[i]) : 0;
  }
  // Without a prize table any winning category counts as a prize. With one, only categories with
  // an amount above zero do, so a category priced at 0 can win bets without making the draw a
  // prize draw.
  auto pays = [&](int i) { return in.prizes == nullptr || odds.categories[i].amount > 0; };
  std::vector<uint64_t> masks;
  for (int32_t b = 1; b <= in.bets->count(); ++b) {
    uint64_t m = 0;
    // Each bet becomes a bit mask with bit n set for number n, read from columns 1..k. Hits are
    // then the popcount of the bet mask ANDed with the drawn mask.
    for (int i = 0; i < in.k; ++i) m |= uint64_t{1} << in.bets->at(b, i + 1);
    masks.push_back(m);
  }
  long double sum = 0, squares = 0;
  std::vector<int> draw(in.k);
  // The draws are walked in lexicographic order, starting at {1, 2, …, k}.
  for (int i = 0; i < in.k; ++i) draw[i] = i + 1;
  while (true) {
    uint64_t drawn = 0;
    for (int n : draw) drawn |= uint64_t{1} << n;
    std::vector<int> complementarios;
    // In complementario mode, each number left out of the draw is tried as complementario, giving
    // highest−k values. Otherwise a single 0 stands for "no complementario". With 49 and 6 plus
    // the reintegro, that gives 13983816·43·10 draws.
    for (int c = 1; c <= in.highest; ++c)
      if (in.shape.complementaryMode && !(drawn >> c & 1)) complementarios.push_back(c);
    if (!in.shape.complementaryMode) complementarios.push_back(0);
    for (int c : complementarios) {
      // With a reintegro, each combination of numbers and complementario is repeated for each of
      // the ten digits, and each repeat counts as its own equally likely draw.
      for (int digit = 0; digit < (in.shape.withReintegro ? 10 : 1); ++digit) {
        ++odds.draws;
        std::vector<int64_t> winners(names.size(), 0);
        int bestHits = 0;
        for (size_t b = 0; b < masks.size(); ++b) {
          const int h = std::popcount(masks[b] & drawn);
          bestHits = std::max(bestHits, h);
          int category = -1;
          if (in.shape.complementaryMode) {
            const bool withC = c != 0 && (masks[b] >> c & 1);
            // The complementario mapping runs as follows: 6 hits go to category 0, 5 hits go to 1
            // when the bet holds the complementario and to 2 when it does not, 4 hits go to 3, 3
            // hits go to 4, and fewer hits win nothing.
            category = h == 6 ? 0 : h == 5 ? (withC ? 1 : 2) : h >= 3 ? 7 - h : -1;
          } else if (h >= 1) {
            // Without a complementario, category is k minus hits, so every bet with at least one
            // hit wins something. For k = 5, 5 hits go to category 0 and 1 hit goes to category 4.
            category = in.k - h;
          }
          if (category >= 0) ++winners[category];
          // The reintegro is won independently of the numbers. Digits of 10 or 11, which the
          // parameterized test can give, never match a drawn digit.
          if (in.shape.withReintegro && (*in.extras)[b] == digit) ++winners[numeric];
        }
        // atLeastHitsDraws[h] counts the draws in which some bet reaches at least h hits, so entry
        // 0 counts every draw.
        for (int h = 0; h <= bestHits; ++h) ++odds.atLeastHitsDraws[h];
        // Categories run from the top prize down, so the first non-empty one is the draw's best. A
        // draw won only through the reintegro has the reintegro as its best.
        const auto best = std::find_if(winners.begin(), winners.end(), [](int64_t n) { return n > 0; });
        if (best != winners.end()) ++odds.categories[best - winners.begin()].bestDraws;
        bool paid = false;
        long double w = 0;
        for (size_t i = 0; i < names.size(); ++i) {
          if (winners[i] == 0) continue;
          ++odds.categories[i].anyDraws;
          odds.categories[i].betDraws += static_cast<uint64_t>(winners[i]);
          paid = paid || pays(static_cast<int>(i));
          // w is the total paid over all bets in this draw, so each winning bet adds its
          // category's amount once.
          w += winners[i] * static_cast<long double>(odds.categories[i].amount);
        }
        if (paid) ++odds.anyPrizeDraws;
        sum += w;
        squares += w * w;
      }
    }
    // Finds the rightmost position below its maximum highest−(k−1−i), raises it and makes the
    // following positions consecutive. With highest 6 and k 3, {1, 5, 6} becomes {2, 3, 4}, and
    // {4, 5, 6} ends the walk.
    int i = in.k - 1;
    while (i >= 0 && draw[i] == in.highest - (in.k - 1 - i)) --i;
    if (i < 0) break;
    ++draw[i];
    for (int j = i + 1; j < in.k; ++j) draw[j] = draw[j - 1] + 1;
  }
  odds.expectedWinnings = static_cast<double>(sum / odds.draws);
  const long double mean = sum / odds.draws;
  // Population deviation over equally likely draws: the square root of the mean of the squares
  // minus the squared mean.
  odds.winningsDeviation = static_cast<double>(std::sqrt(squares / odds.draws - mean * mean));
  return odds;
}

struct OddsCase {
  const char* name;
  int highest;
  int k;
  bool complementary;
  bool reintegro;
  BetTable bets;
};

// The cases vary complementario and reintegro, use full, thinned and random tables, and use k from
// 4 to 6 with 10 to 20 numbers. They include a single bet and a table of every bet of a 6-from-10
// game.
std::vector<OddsCase> Cases() {
  return {
      {"full_8_of_16_with_C_and_R", 16, 6, true, true, FullSystem(8, 6)},
      {"reduced_11_of_16_with_C_and_R", 16, 6, true, true, EveryNth(FullSystem(11, 6), 7)},
      {"random_6_of_16_with_C_and_R", 16, 6, true, true, RandomBets(16, 6, 25, 7)},
      {"random_6_of_15_with_C", 15, 6, true, false, RandomBets(15, 6, 12, 3)},
      {"full_7_of_14_plain", 14, 6, false, false, FullSystem(7, 6)},
      {"random_5_of_14_plain", 14, 5, false, false, RandomBets(14, 5, 30, 11)},
      {"reduced_9_of_13_K5_with_R", 13, 5, false, true, EveryNth(FullSystem(9, 5), 4)},
      {"one_bet_6_of_12_with_C", 12, 6, true, false, RandomBets(12, 6, 1, 5)},
      {"all_bets_6_of_10_with_C_and_R", 10, 6, true, true, FullSystem(10, 6)},
      {"random_4_of_20_plain", 20, 4, false, false, RandomBets(20, 4, 40, 13)},
  };
}

class GameOddsBruteForce : public ::testing::TestWithParam<OddsCase> {};

TEST_P(GameOddsBruteForce, EveryDrawCountedOneByOne) {
  const OddsCase& c = GetParam();
  PrizeShape shape{c.k, c.complementary, c.reintegro};
  PrizeTable prizes = DefaultPrizeTable(c.complementary ? game::kPrimitiva : game::kFreeGame, shape);
  // Pricing one category at 0 makes "any prize" differ from "any winning bet", which the pays rule
  // in BruteForce has to reproduce.
  prizes.setAmount(PrizeCategoryNames(shape)[1], 0);  // a category that pays nothing
  std::vector<uint8_t> digits;
  // The digits are spread over 0..11; for example, bet index 4 gives (28+1) % 12 = 5. Bets given
  // 10 or 11 can never win the reintegro.
  for (int32_t b = 0; b < c.bets.count(); ++b) digits.push_back(static_cast<uint8_t>((b * 7 + b / 3) % 12));
  GameOddsInput in{&c.bets, c.highest, c.k, shape, &digits, &prizes};

  NullProgress quiet;
  const GameOdds odds = CalculateGameOdds(in, quiet);
  ASSERT_TRUE(odds.ok()) << odds.error.defaultText();
  const GameOdds expected = BruteForce(in);

  EXPECT_EQ(odds.draws, expected.draws);
  // GameDraws must give, in closed form, the same count that the brute-force walk reaches draw by
  // draw.
  EXPECT_EQ(odds.draws, GameDraws(c.highest, c.k, shape));
  ASSERT_EQ(odds.categories.size(), expected.categories.size());
  for (size_t i = 0; i < odds.categories.size(); ++i) {
    SCOPED_TRACE(odds.categories[i].name);
    EXPECT_EQ(odds.categories[i].name, expected.categories[i].name);
    EXPECT_EQ(odds.pBest(i).text(), MakeFraction(expected.categories[i].bestDraws, expected.draws).text());
    EXPECT_EQ(odds.pAny(i).text(), MakeFraction(expected.categories[i].anyDraws, expected.draws).text());
    EXPECT_TRUE(odds.categories[i].betDraws == expected.categories[i].betDraws);
  }
  EXPECT_EQ(odds.pAnyPrize(), MakeFraction(expected.anyPrizeDraws, expected.draws));
  for (int h = 0; h <= c.k; ++h) EXPECT_EQ(odds.atLeastHitsDraws[h], expected.atLeastHitsDraws[h]) << h;
  EXPECT_NEAR(odds.expectedWinnings, expected.expectedWinnings, 1e-9 * (1 + expected.expectedWinnings));
  // The deviation gets a looser bound because it subtracts two large sums, which loses more
  // precision than the plain mean.
  EXPECT_NEAR(odds.winningsDeviation, expected.winningsDeviation, 1e-7 * (1 + expected.winningsDeviation));
}

INSTANTIATE_TEST_SUITE_P(SmallGames, GameOddsBruteForce, ::testing::ValuesIn(Cases()),
                         testing_support::ReadableName{});

// One Primitiva bet: the odds printed on every ticket.
TEST(GameOdds, OneBetOfPrimitivaHasTheTicketOdds) {
  const BetTable bet = testing::Table(6, {{3, 11, 17, 25, 38, 49}});
  const std::vector<uint8_t> digit = {4};
  // One Primitiva bet with digit 4 and no prize table, scored over every draw of 49 numbers with
  // complementario and reintegro.
  GameOddsInput in{&bet, 49, 6, {6, true, true}, &digit, nullptr};
  NullProgress quiet;
  const GameOdds odds = CalculateGameOdds(in, quiet);
  ASSERT_TRUE(odds.ok());
  EXPECT_EQ(odds.draws, 13983816ULL * 43 * 10);
  EXPECT_EQ(odds.pAny(0).text(), "1/13983816");
  EXPECT_EQ(odds.pAny(1).text(), "1/2330636");  // 6 of 13,983,816
  // Five bet numbers can be drawn in 6 ways, the sixth drawn number is one of the 43 numbers not
  // in the bet, and the complementario must then avoid the missing bet number, leaving 42 of 43.
  EXPECT_EQ(odds.pAny(2), MakeFraction(6 * 42, 13983816));
  EXPECT_EQ(odds.pAny(3), MakeFraction(15 * 903, 13983816));    // C(6,4)·C(43,2)
  EXPECT_EQ(odds.pAny(4), MakeFraction(20 * 12341, 13983816));  // C(6,3)·C(43,3)
  EXPECT_EQ(odds.pAny(5).text(), "1/10");
  // One bet: its best prize is the only prize it can win, apart from the reintegro.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(odds.pBest(i), odds.pAny(i));
}

// Every bet of the game: every draw has its 6, and each category holds as many bets as the
// game's own odds say, whatever the draw.
TEST(GameOdds, EveryBetOfTheGameGivesTheGameOwnOdds) {
  // The 3003 bets C(14,6) cover every draw of 14 numbers, so each draw matches exactly one bet in
  // all six numbers.
  const BetTable all = FullSystem(14, 6);
  GameOddsInput in{&all, 14, 6, {6, true, false}, nullptr, nullptr};
  NullProgress quiet;
  const GameOdds odds = CalculateGameOdds(in, quiet);
  ASSERT_TRUE(odds.ok());
  // These are the winning bets in every draw. There is 1 bet with 6 hits. With 5 hits plus the
  // complementario there are 6, one for each drawn number swapped for the complementario. With 5
  // hits and no complementario there are 6 times the 7 numbers that are neither drawn nor the
  // complementario. With 4 hits there are 15·C(8,2), and with 3 hits 20·C(8,3).
  const double perDraw[] = {1, 6, 6.0 * 7, 15.0 * Binomial(8, 2), 20.0 * Binomial(8, 3)};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(odds.pAny(i).text(), "1/1") << i;
    EXPECT_DOUBLE_EQ(odds.expectedBets(i), perDraw[i]) << i;
  }
  EXPECT_EQ(odds.pBest(0).text(), "1/1");
  EXPECT_EQ(odds.pAtLeastHits(6).text(), "1/1");
}

// The expected return does not depend on how the bets are chosen: every bet has the same.
TEST(GameOdds, ExpectedReturnIsTheSameForAnySystemOfAsManyBets) {
  // 924 bets thinned every 31 leaves 30 bets, all within 1..12 in a game of 20. They are compared
  // with 30 random bets spread over all 20 numbers.
  const BetTable full = EveryNth(FullSystem(12, 6), 31);
  const BetTable random = RandomBets(20, 6, full.count(), 17);
  PrizeShape shape{6, true, false};
  const PrizeTable prizes = DefaultPrizeTable(game::kPrimitiva, shape);
  NullProgress quiet;
  const GameOdds a = CalculateGameOdds({&full, 20, 6, shape, nullptr, &prizes}, quiet);
  const GameOdds b = CalculateGameOdds({&random, 20, 6, shape, nullptr, &prizes}, quiet);
  ASSERT_TRUE(a.ok() && b.ok());
  // By linearity of expectation, each bet has the same expected winnings whatever its numbers, so
  // only the count of bets matters. How much the bets overlap changes the spread, so the
  // deviations differ.
  EXPECT_NEAR(a.returnPerEuro(), b.returnPerEuro(), 1e-12);
  EXPECT_NE(a.winningsDeviation, b.winningsDeviation);
}

TEST(GameOdds, RefusesWhatItCannotCount) {
  const BetTable five = testing::Table(5, {{1, 2, 3, 4, 5}});
  const BetTable outside = testing::Table(6, {{1, 2, 3, 4, 5, 50}});
  const BetTable six = testing::Table(6, {{1, 2, 3, 4, 5, 6}});
  NullProgress quiet;
  // The four calls cover four inputs. The first uses 5-number bets under a complementario shape.
  // The second holds a number 50 above the highest of 49. The third has a reintegro shape with no
  // digits. The fourth is a game whose highest equals its bet size.
  EXPECT_FALSE(CalculateGameOdds({&five, 49, 5, {5, true, false}, nullptr, nullptr}, quiet).error.empty());
  EXPECT_FALSE(
      CalculateGameOdds({&outside, 49, 6, {6, false, false}, nullptr, nullptr}, quiet).error.empty());
  EXPECT_FALSE(CalculateGameOdds({&six, 49, 6, {6, true, true}, nullptr, nullptr}, quiet).error.empty());
  EXPECT_FALSE(CalculateGameOdds({&six, 6, 6, {6, false, false}, nullptr, nullptr}, quiet).error.empty());
}

TEST(GameOdds, AStopGivesNoResult) {
  const BetTable bets = FullSystem(20, 6);
  // The scripted progress asks for a stop at its first checkpoint. The result must then be marked
  // as stopped and carry no categories at all.
  ScriptedProgress stopAtOnce(1);
  const GameOdds odds = CalculateGameOdds({&bets, 49, 6, {6, true, false}, nullptr, nullptr}, stopAtOnce);
  EXPECT_TRUE(odds.stopped);
  EXPECT_FALSE(odds.ok());
  EXPECT_TRUE(odds.categories.empty());
}

}  // namespace
}  // namespace brontevaskil

// Stars, key numbers and horse numbers: the set-up that decides what counts, the scrutiny and
// the backtest by category, and the odds over every draw of the numbers and the extras
// against a count of each draw on small games.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>

#include "evaluation/backtest.h"
#include "evaluation/evaluation_setup.h"
#include "evaluation/game_odds.h"
#include "evaluation/scrutiny.h"
#include "evaluation_test_support.h"
#include "model/game_type.h"
#include "support/param_names.h"

namespace brontevaskil {
namespace {

using testing::Table;

// `count` random bets of K numbers of 1..highest, each with a random extra of the pool.
struct RandomSystem {
  // The bets, in number coding.
  BetTable bets;
  // One extra per bet, in the same order as the bets.
  std::vector<uint8_t> extras;
};

// Shuffles 1..highest and keeps the first k, sorted. The extra is extraFirst + random() %
// extraPool, so it lies in [extraFirst, extraFirst + extraPool - 1]; the same seed gives the same
// system.
RandomSystem MakeSystem(int highest, int k, int count, int extraFirst, int extraPool, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> pool(highest);
  for (int n = 0; n < highest; ++n) pool[n] = static_cast<uint8_t>(n + 1);
  RandomSystem s{BetTable(k, BetCoding::Number), {}};
  for (int i = 0; i < count; ++i) {
    std::shuffle(pool.begin(), pool.end(), random);
    std::vector<uint8_t> bet(pool.begin(), pool.begin() + k);
    std::sort(bet.begin(), bet.end());
    s.bets.append(bet.data());
    s.extras.push_back(static_cast<uint8_t>(extraFirst + random() % extraPool));
  }
  return s;
}

// Every draw of the numbers and of the extras, each bet's category found from its sets.
GameOdds BruteForce(const GameOddsInput& in) {
  // Categories follow the order of PrizeCategoryNames, and each amount is looked up by name in the
  // prize table.
  const auto names = PrizeCategoryNames(in.shape);
  GameOdds odds;
  odds.categories.resize(names.size());
  for (size_t i = 0; i < names.size(); ++i) odds.categories[i].amount = in.prizes->amountOf(names[i]);
  // Bit n of a mask marks number n, so numbers must stay below 64.
  std::vector<uint64_t> masks;
  for (int32_t b = 1; b <= in.bets->count(); ++b) {
    uint64_t m = 0;
    for (int i = 0; i < in.k; ++i) m |= uint64_t{1} << in.bets->at(b, i + 1);
    masks.push_back(m);
  }
  std::vector<uint32_t> extraDraws;  // each draw of the extras as a mask of its values
  const int first = in.extraFirst, last = in.extraFirst + in.shape.extraPool - 1;
  // Keeps every mask with extraDrawn bits, all inside first..last. For example, first 1 and pool 5
  // gives the C(5,2) = 10 pairs among bits 1–5.
  for (uint32_t m = 0; m < (1u << (last + 1)); ++m)
    if (std::popcount(m) == in.shape.extraDrawn && (m & ((1u << first) - 1)) == 0) extraDraws.push_back(m);
  long double sum = 0;
  // Stepping by 2 keeps bit 0 clear, because numbers start at 1. With highest 10 and k 3 this
  // gives 120 number draws, each crossed with every extras draw.
  for (uint64_t drawn = 0; drawn < (uint64_t{1} << (in.highest + 1)); drawn += 2) {
    if (std::popcount(drawn) != in.k) continue;
    for (uint32_t extras : extraDraws) {
      ++odds.draws;
      std::vector<int64_t> winners(names.size(), 0);
      int bestHits = 0;
      for (size_t b = 0; b < masks.size(); ++b) {
        const int h = std::popcount(masks[b] & drawn);
        bestHits = std::max(bestHits, h);
        // A bet carries its own extra plus the shared one unless that is 0xFF. Matching extras are
        // capped at extraHitsMax, so a bet whose own extra is the shared one counts it once.
        uint32_t carried = 1u << (*in.extras)[b];
        if (in.sharedExtra != 0xFF) carried |= 1u << in.sharedExtra;
        const int s = std::min(std::popcount(carried & extras), in.shape.extraHitsMax());
        // the names spell the category: find "h+s" (or "h") among them
        const std::string name = std::to_string(h) + (s > 0 ? "+" + std::to_string(s) : "");
        const auto at = std::find(names.begin(), names.end(), name);
        // Hit and extra combinations with no named category win nothing.
        if (at != names.end()) ++winners[at - names.begin()];
      }
      // A draw whose best bet hits h numbers counts for every threshold from 0 to h.
      for (int h = 0; h <= bestHits; ++h) ++odds.atLeastHitsDraws[h];
      // The best category is the first one with a winner, so this relies on the names being listed
      // from best to worst.
      const auto best = std::find_if(winners.begin(), winners.end(), [](int64_t n) { return n > 0; });
      if (best != winners.end()) ++odds.categories[best - winners.begin()].bestDraws;
      for (size_t i = 0; i < names.size(); ++i) {
        if (winners[i] == 0) continue;
        ++odds.categories[i].anyDraws;
        odds.categories[i].betDraws += static_cast<uint64_t>(winners[i]);
        sum += winners[i] * static_cast<long double>(odds.categories[i].amount);
      }
    }
  }
  // The expected winnings are the total paid over all draws divided by the number of draws.
  odds.expectedWinnings = static_cast<double>(sum / odds.draws);
  return odds;
}

struct ExtrasOddsCase {
  const char* name;
  int highest, k;
  int extraFirst, extraPool, extraDrawn, extrasPerBet;
  // Extra that every bet plays besides its own.
  uint8_t sharedExtra;  // 0xFF: none
  int bets;
  bool sameExtra;  // every bet carries the first extra of the pool ("Al directo")
};

class ExtrasOddsTest : public ::testing::TestWithParam<ExtrasOddsCase> {};

TEST_P(ExtrasOddsTest, EqualsEveryDrawCounted) {
  const ExtrasOddsCase& c = GetParam();
  RandomSystem s = MakeSystem(c.highest, c.k, c.bets, c.extraFirst, c.extraPool, 11);
  if (c.sameExtra) std::fill(s.extras.begin(), s.extras.end(), static_cast<uint8_t>(c.extraFirst));
  PrizeShape shape;
  shape.k = c.k;
  shape.highest = c.highest;
  shape.extraDrawn = c.extraDrawn;
  shape.extraPool = c.extraPool;
  shape.extrasPerBet = c.extrasPerBet;
  PrizeTable prizes;
  int i = 0;
  // The amounts are 1000/1, 1000/2, … so that each category has a distinct prize.
  for (const std::string& name : PrizeCategoryNames(shape)) prizes.setAmount(name, 1000.0 / ++i);
  // The aggregate order is bets, highest, k, shape, own extras, prizes, first extra, shared extra.
  GameOddsInput in{&s.bets, c.highest, c.k, shape, &s.extras, &prizes, c.extraFirst, c.sharedExtra};
  NullProgress quiet;
  const GameOdds got = CalculateGameOdds(in, quiet);
  ASSERT_TRUE(got.ok());
  const GameOdds want = BruteForce(in);
  EXPECT_EQ(got.draws, want.draws);
  ASSERT_EQ(got.categories.size(), want.categories.size());
  for (size_t k = 0; k < got.categories.size(); ++k) {
    SCOPED_TRACE(got.categories[k].name);
    EXPECT_EQ(got.categories[k].bestDraws, want.categories[k].bestDraws);
    EXPECT_EQ(got.categories[k].anyDraws, want.categories[k].anyDraws);
    EXPECT_EQ(static_cast<uint64_t>(got.categories[k].betDraws),
              static_cast<uint64_t>(want.categories[k].betDraws));
  }
  EXPECT_EQ(got.atLeastHitsDraws, want.atLeastHitsDraws);
  EXPECT_NEAR(got.expectedWinnings, want.expectedWinnings, 1e-9 * std::max(1.0, want.expectedWinnings));
}

INSTANTIATE_TEST_SUITE_P(SmallGames, ExtrasOddsTest,
                         ::testing::Values(
                             // two stars of five drawn; bets with both marked stars, or with one each
                             ExtrasOddsCase{"two_of_five_stars_both_carried", 10, 3, 1, 5, 2, 2, 4, 9, true},
                             ExtrasOddsCase{"two_of_five_stars_one_each", 10, 3, 1, 5, 2, 1, 0xFF, 14, false},
                             // a key number 0..4 per bet, sequential over the marked ones
                             ExtrasOddsCase{"key_of_five", 11, 3, 0, 5, 1, 1, 0xFF, 20, false},
                             ExtrasOddsCase{"horse_of_six_k4", 10, 4, 1, 6, 1, 1, 0xFF, 12, false}),
                         testing_support::ReadableName{});

// The set-up as every window and command takes it, per game and state of the extras panel.
struct SetupCase {
  // name labels the instantiated test, game is the catalogue index, and the remaining fields are
  // the expected set-up.
  const char* name;
  int16_t game;
  std::vector<int> marked;  // extras marked
  // Whether the extras panel is switched on.
  bool attach;
  ExtraNumberMode mode;
  bool reintegroCounts;
  int extraHitsMax;
  int extrasPerBet;
  // The categories expected to lead the list, in order.
  std::vector<std::string> firstCategories;
};

class EvaluationSetupTest : public ::testing::TestWithParam<SetupCase> {};

TEST_P(EvaluationSetupTest, DecidesWhatCounts) {
  const SetupCase& c = GetParam();
  const GameType game = *GameCatalogue().find(c.game);
  BaseCombination base;
  base.gameType = c.game;
  base.k = game.k;
  base.highestNumber = game.highestNumber;
  base.attachExtras = c.attach;
  base.extraMode = c.mode;
  // Marks only the listed extras; all others stay unmarked.
  for (int e : c.marked) base.markedExtras[e] = true;
  const EvaluationSetup setup = MakeEvaluationSetup(game, base);
  EXPECT_EQ(setup.prizes.withReintegro, c.reintegroCounts);
  EXPECT_EQ(setup.prizes.extraHitsMax(), c.extraHitsMax);
  EXPECT_EQ(setup.prizes.extrasPerBet, c.extrasPerBet);
  const std::vector<std::string> names = PrizeCategoryNames(setup.prizes);
  ASSERT_GE(names.size(), c.firstCategories.size());
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + c.firstCategories.size()),
            c.firstCategories);
  // every category of the list is where CategoryIndex puts it
  for (size_t i = 0; i < names.size(); ++i) {
    // Each name is parsed back: hits from the leading digits, extras after "+", and "5+C" as the
    // complementary flag with 0 extras; "R" has no hit count.
    if (names[i] == "R") continue;
    const int h = std::stoi(names[i]);
    const size_t plus = names[i].find('+');
    const bool withC = names[i] == "5+C";
    const int s = plus == std::string::npos || withC ? 0 : std::stoi(names[i].substr(plus + 1));
    EXPECT_EQ(CategoryIndex(setup.prizes, h, s, withC), static_cast<int>(i)) << names[i];
  }
}

// For Primitiva, marking reintegro 0 adds "R". Two marked stars allow two extra hits and one
// allows one, while a switched-off panel drops extra categories even with stars marked.
INSTANTIATE_TEST_SUITE_P(
    Games, EvaluationSetupTest,
    ::testing::Values(
        SetupCase{"primitiva_switch_on_nothing_marked",
                  game::kPrimitiva,
                  {},
                  true,
                  ExtraNumberMode::Direct,
                  false,
                  0,
                  0,
                  {"6", "5+C", "5", "4", "3"}},
        SetupCase{"primitiva_reintegro_0",
                  game::kPrimitiva,
                  {0},
                  true,
                  ExtraNumberMode::Direct,
                  true,
                  0,
                  0,
                  {"6", "5+C", "5", "4", "3", "R"}},
        SetupCase{"stars_two_marked",
                  game::k5of50Plus2,
                  {3, 7},
                  true,
                  ExtraNumberMode::Direct,
                  false,
                  2,
                  2,
                  {"5+2", "5+1", "5", "4+2", "4+1", "4"}},
        SetupCase{"stars_one_marked",
                  game::k5of50Plus2,
                  {3},
                  true,
                  ExtraNumberMode::Direct,
                  false,
                  1,
                  1,
                  {"5+1", "5", "4+1", "4"}},
        SetupCase{"stars_switch_off",
                  game::k5of50Plus2,
                  {3, 7},
                  false,
                  ExtraNumberMode::Direct,
                  false,
                  0,
                  0,
                  {"5", "4", "3"}},
        SetupCase{"key_sequential",
                  game::k5of54Plus1,
                  {1, 4, 8},
                  true,
                  ExtraNumberMode::Sequential,
                  false,
                  1,
                  1,
                  {"5+1", "5", "4+1"}},
        SetupCase{
            "horse", game::k6of31Plus1, {5}, true, ExtraNumberMode::Direct, false, 1, 1, {"6+1", "6", "5+1"}},
        SetupCase{
            "bonoloto", game::kBonoloto, {}, false, ExtraNumberMode::Direct, false, 0, 0, {"6", "5+C", "5"}}),
    testing_support::ReadableName{});

// One scrutiny of a 5/50 + 2/12 system, the bets carrying both marked stars or one each.
TEST(ExtrasScrutinyTest, CountsNumbersAndStarsTogether) {
  // Drawn numbers are 1..5 and drawn stars 3 and 7, so the bets hit 5, 4, 3 and 0 numbers.
  const BetTable bets = Table(5, {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {1, 2, 3, 7, 8}, {10, 11, 12, 13, 14}});
  const std::vector<uint8_t> own{3, 7, 3, 9};
  ScrutinyInput in;
  in.bets = &bets;
  in.k = 5;
  in.draw.k = 5;
  in.draw.numbers = {1, 2, 3, 4, 5};
  in.extras = &own;
  in.extraHitsMax = 2;
  in.drawnExtras = {3, 7};
  in.sharedExtra = 7;  // every bet also plays star 7
  ScrutinyResult r = ScrutinizeBets(in);
  ASSERT_TRUE(r.ok);
  // Bet 1 has five numbers with its own star 3 plus the shared 7.
  EXPECT_EQ(r.counts.byExtras[5][2], 1);  // 3 + 7
  EXPECT_EQ(r.counts.byExtras[4][1], 1);  // own star 7 is the shared one: one star right
  // Bet 3 has three numbers, its own star 3 and the shared 7.
  EXPECT_EQ(r.counts.byExtras[3][2], 1);
  EXPECT_EQ(r.counts.byExtras[0][1], 1);  // star 9 missed, 7 right
  PrizeShape shape;
  shape.k = 5;
  shape.extraDrawn = 2;
  shape.extraPool = 12;
  shape.extrasPerBet = 2;
  const std::vector<std::string> names = PrizeCategoryNames(shape);
  // Winners are indexed in the order of PrizeCategoryNames for the same shape.
  const std::vector<int64_t> winners = WinnersByCategory(shape, r.counts);
  EXPECT_EQ(winners[0], 1);  // "5+2"
  EXPECT_EQ(winners[std::find(names.begin(), names.end(), "4+1") - names.begin()], 1);
  EXPECT_EQ(winners[std::find(names.begin(), names.end(), "3+2") - names.begin()], 1);
  // an unknown star never matches: the 5 stays a "5+1" (the shared 7) at best
  in.drawnExtras = {kUnknownNumber, 7};
  r = ScrutinizeBets(in);
  EXPECT_EQ(r.counts.byExtras[5][1], 1);
  EXPECT_EQ(r.counts.byExtras[5][2], 0);
  EXPECT_NE(PrizeListingText(in, -1).find("  5+1\r\n"), std::string::npos);
}

// A backtest never counts a prize that needs an extra the draw's file did not give.
TEST(ExtrasBacktestTest, UnknownStarsCountNoStarPrize) {
  // A single bet of 1..5 with its own star 3. One draw gives stars 3 and 9; the other draw's stars
  // are unknown.
  const BetTable bets = Table(5, {{1, 2, 3, 4, 5}});
  const std::vector<uint8_t> own{3};
  DrawShape drawShape;
  drawShape.k = 5;
  drawShape.highest = 50;
  drawShape.extraCount = 2;
  drawShape.extraFirst = 1;
  drawShape.extraLast = 12;
  PastDraw known{20240102, {1, 2, 3, 4, 5}, 0, {3, 9}};
  PastDraw unknown{20240105, {1, 2, 3, 4, 5}, 0, {kUnknownNumber, kUnknownNumber}};
  const std::vector<PastDraw> draws{known, unknown};
  BacktestInput in;
  in.bets = &bets;
  in.draws = &draws;
  in.drawShape = drawShape;
  in.prizeShape.k = 5;
  in.prizeShape.extraDrawn = 2;
  in.prizeShape.extraPool = 12;
  in.prizeShape.extrasPerBet = 1;
  in.extras = &own;
  in.prizes.setAmount("5+1", 100);
  in.prizes.setAmount("5", 10);
  NullProgress quiet;
  const BacktestResult r = RunBacktest(in, quiet);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.drawsLackingExtras, 1);
  EXPECT_EQ(r.totals.byExtras[5][1], 1);
  EXPECT_EQ(r.totals.byExtras[5][0], 1);
  // The known draw pays "5+1" = 100, and the unknown one only "5" = 10, giving 110.
  EXPECT_DOUBLE_EQ(r.winnings, 110);
}

// The example prize tables return less than the stake in every game and state of its extras.
TEST(DefaultPrizeTableTest, ExamplesNeverReturnMoreThanTheStake) {
  const GameCatalogue catalogue;
  for (int g = 0; g < game::kBuiltInCount; ++g) {
    const GameType game = *catalogue.find(g);
    // Tries 0, 1 and 2 marked extras: the first extra and the one two above it, with the panel on
    // only when something is marked.
    for (int marked = 0; marked <= 2; ++marked) {
      BaseCombination base;
      base.gameType = game.listIndex;
      base.k = game.k;
      base.highestNumber = game.highestNumber;
      base.attachExtras = marked > 0;
      for (int e = 0; e < marked; ++e) base.markedExtras[game.extrasFirst + 2 * e] = true;
      const EvaluationSetup setup = MakeEvaluationSetup(game, base);
      const PrizeTable table = DefaultPrizeTable(g, setup.prizes);
      double expected = 0;
      for (const PrizeCategory& c : table.categories)
        expected += c.amount * CategoryChance(setup.prizes, c.name);
      SCOPED_TRACE(game.listText + " with " + std::to_string(marked) + " extras");
      EXPECT_LT(expected / table.betPrice, 1.0);
      EXPECT_GT(expected / table.betPrice, 0.3);  // and the examples are not all zero
    }
  }
}

// The chance of a category is what the odds give for a one-bet system.
TEST(DefaultPrizeTableTest, CategoryChanceMatchesTheOddsOfOneBet) {
  PrizeShape shape;
  shape.k = 3;
  shape.highest = 10;
  shape.extraDrawn = 2;
  shape.extraPool = 5;
  shape.extrasPerBet = 2;
  // One bet {2,5,7} with own star 1 and shared star 4, so it carries two of the five stars.
  const BetTable bet = Table(3, {{2, 5, 7}});
  const std::vector<uint8_t> own{1};
  const PrizeTable none;
  NullProgress quiet;
  // An empty prize table is enough, since only the draw counts are compared.
  const GameOdds odds = CalculateGameOdds({&bet, 10, 3, shape, &own, &none, 1, 4}, quiet);
  ASSERT_TRUE(odds.ok());
  for (const CategoryOdds& c : odds.categories)
    EXPECT_NEAR(CategoryChance(shape, c.name), static_cast<double>(c.betDraws) / odds.draws, 1e-12) << c.name;
}

}  // namespace
}  // namespace brontevaskil

/*
 * Checks RunBacktest against an independent count. Random bets and a generated history are scored
 * bet by bet with sorted-set intersection, for each built-in game. Hits per count, 5+C,
 * reintegros, winnings, cost and the running balance must all agree. A second test stops the run
 * through a progress checkpoint and checks BestDraws ordering and truncation.
 */
#include "evaluation/backtest.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/game_type.h"
#include "support/history_fixtures.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

using testing_support::GenerateHistory;
using testing_support::RandomBets;
using testing_support::RecordingProgress;

// name labels the instantiated test, and game indexes BuiltInGameTypes.
struct GameCase {
  const char* name;
  int game;
};

class BacktestTest : public ::testing::TestWithParam<GameCase> {};

// The totals and the money are those of a count done bet by bet, draw by draw, with sets.
TEST_P(BacktestTest, TotalsEqualABruteForceCount) {
  const GameType& game = BuiltInGameTypes()[GetParam().game];
  const DrawShape shape = DrawShapeOf(game);
  const PrizeShape prizeShape{shape.k, shape.complementary, shape.reintegro};
  RandomSource random;
  random.seed(11);
  // a small pool makes every category happen
  const BetTable bets = RandomBets(random, std::min(shape.highest, 14), shape.k, 300);
  std::vector<uint8_t> extras(bets.count());
  // Each bet gets one extra value, compared below with the draw's first extra.
  for (uint8_t& e : extras) e = static_cast<uint8_t>(random.draw() * 10);
  DrawShape narrow = shape;
  // Only highest is narrowed, so the 150 generated draws use at most 16 numbers and overlap the
  // small betting pool.
  narrow.highest = std::min(shape.highest, 16);
  const std::vector<PastDraw> draws = GenerateHistory(narrow, 150, 12);

  BacktestInput in;
  in.bets = &bets;
  in.draws = &draws;
  in.drawShape = shape;
  in.prizeShape = prizeShape;
  in.extras = &extras;
  in.prizes = DefaultPrizeTable(game.listIndex, prizeShape);
  RecordingProgress progress;
  const BacktestResult r = RunBacktest(in, progress);
  ASSERT_TRUE(r.ok);

  BacktestTotals expected;
  double won = 0;
  for (const PastDraw& d : draws) {
    for (int32_t b = 1; b <= bets.count(); ++b) {
      // set_intersection needs sorted ranges. The bet is sorted, but the drawn numbers are used as
      // stored, so this count depends on the history keeping them in order.
      std::vector<uint8_t> bet(bets.bet(b), bets.bet(b) + shape.k),
          drawn(d.numbers.begin(), d.numbers.begin() + shape.k);
      std::sort(bet.begin(), bet.end());
      std::vector<uint8_t> common;
      std::set_intersection(bet.begin(), bet.end(), drawn.begin(), drawn.end(), std::back_inserter(common));
      const size_t h = common.size();
      ++expected.hits[h];
      // A draw counts as 5+C only when exactly five numbers hit and the bet holds the
      // complementary number. That category then replaces plain "5" in the winnings.
      const bool plusC =
          shape.complementary && h == 5 && std::count(bet.begin(), bet.end(), d.complementary) == 1;
      expected.fivePlusComplementary += plusC;
      const bool reintegro = shape.reintegro && extras[b - 1] == d.extras[0];
      expected.reintegros += reintegro;
      std::string category = plusC ? "5+C" : std::to_string(h);
      // A reintegro prize is added on top of the hit category for the same bet.
      won += in.prizes.amountOf(category) + (reintegro ? in.prizes.amountOf("R") : 0);
    }
  }
  EXPECT_EQ(r.totals.hits, expected.hits);
  EXPECT_EQ(r.totals.fivePlusComplementary, expected.fivePlusComplementary);
  EXPECT_EQ(r.totals.reintegros, expected.reintegros);
  EXPECT_NEAR(r.winnings, won, 1e-9 * std::max(1.0, won));  // summed in another order
  // The cost is the bet price for 300 bets over 150 draws.
  EXPECT_DOUBLE_EQ(r.cost, in.prizes.betPrice * 300 * 150);
  ASSERT_EQ(r.perDraw.size(), draws.size());
  // Each draw costs the price of all 300 bets, so the last running balance must equal winnings
  // minus cost.
  const std::vector<double> balance = RunningBalance(r.perDraw, in.prizes.betPrice * 300);
  EXPECT_NEAR(balance.back(), r.winnings - r.cost, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Games, BacktestTest,
                         ::testing::Values(GameCase{"Primitiva", game::kPrimitiva},
                                           GameCase{"Bonoloto", game::kBonoloto},
                                           GameCase{"SixOf49", game::k6of49},
                                           GameCase{"FiveOf50", game::k5of50Plus2},
                                           GameCase{"SevenOf39", game::k7of39}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Backtest, StopsAtACheckpointAndBestDrawsComeFirst) {
  const DrawShape shape = DrawShapeOf(BuiltInGameTypes()[game::k6of49]);
  RandomSource random;
  const BetTable bets = RandomBets(random, 12, 6, 50);
  const std::vector<PastDraw> draws = GenerateHistory(shape, 40, 3);
  BacktestInput in;
  in.bets = &bets;
  in.draws = &draws;
  in.drawShape = shape;
  in.prizeShape = {6, false, false};
  in.prizes = DefaultPrizeTable(game::k6of49, in.prizeShape);
  // The progress object requests a stop at its tenth checkpoint; the stopped result is flagged and
  // not ok.
  RecordingProgress stopper(10);
  const BacktestResult stopped = RunBacktest(in, stopper);
  EXPECT_TRUE(stopped.stopped);
  EXPECT_FALSE(stopped.ok);

  // BestDraws ranks by the third field. 50 comes first, and of the two 5s the later date comes
  // first. Asking for more than four returns all four.
  std::vector<DrawOutcome> outcomes = {
      {20200101, {}, 5}, {20200102, {}, 50}, {20200103, {}, 5}, {20200104, {}, 0}};
  const std::vector<DrawOutcome> best = BestDraws(outcomes, 3);
  ASSERT_EQ(best.size(), 3u);
  EXPECT_EQ(best[0].date, 20200102);
  EXPECT_EQ(best[1].date, 20200103);  // a tie: the later draw first
  EXPECT_EQ(best[2].date, 20200101);
  EXPECT_EQ(BestDraws(outcomes, 10).size(), 4u);
}

}  // namespace
}  // namespace brontevaskil

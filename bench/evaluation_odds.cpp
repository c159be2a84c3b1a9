// The odds over the whole 6/49 game (with complementario and reintegro) for a system of 1,000
// bets on 30 numbers, against a baseline of the same run: the guarantees of the same bets over
// the 593,775 six-number draws of those 30 numbers, the table the odds walk replaces.
#include <benchmark/benchmark.h>

#include "evaluation/game_odds.h"
#include "evaluation/guarantee_engine.h"
#include "model/game_type.h"
#include "model/random_source.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

BetTable Bets(int v, int count) {
  RandomSource random;
  random.seed(30);
  return testing_support::RandomBets(random, v, 6, count);  // numbers 1..v
}

void BM_Odds_649_30Numbers(benchmark::State& state) {
  const BetTable bets = Bets(30, static_cast<int>(state.range(0)));
  std::vector<uint8_t> digits(bets.count());
  for (int32_t b = 0; b < bets.count(); ++b) digits[b] = static_cast<uint8_t>(b % 10);
  const PrizeShape shape{6, true, true};
  const PrizeTable prizes = DefaultPrizeTable(game::kPrimitiva, shape);
  NullProgress quiet;
  GameOdds odds;
  for (auto _ : state) {
    odds = CalculateGameOdds({&bets, 49, 6, shape, &digits, &prizes}, quiet);
    benchmark::DoNotOptimize(odds.draws);
  }
  // The signature: draws reaching at least 3, 4 and 5 right.
  state.counters["atLeast3"] = static_cast<double>(odds.atLeastHitsDraws[3]);
  state.counters["atLeast4"] = static_cast<double>(odds.atLeastHitsDraws[4]);
  state.counters["atLeast5"] = static_cast<double>(odds.atLeastHitsDraws[5]);
}
BENCHMARK(BM_Odds_649_30Numbers)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the guarantees of the same bets over every six of the 30 numbers, one thread.
void BM_Baseline_Guarantees_30Numbers(benchmark::State& state) {
  const BetTable bets = Bets(30, static_cast<int>(state.range(0)));
  GuaranteeBasis basis;
  for (int n = 1; n <= 30; ++n) basis.numberList.push_back(static_cast<uint8_t>(n));
  GuaranteeOptions single;
  single.threads = 1;
  NullProgress quiet;
  for (auto _ : state) {
    auto result = CalculateGuarantees(basis, bets, 6, quiet, single);
    benchmark::DoNotOptimize(result.table);
  }
}
BENCHMARK(BM_Baseline_Guarantees_30Numbers)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A system on all 49 numbers: the largest walk of the game.
void BM_Odds_649_AllNumbers(benchmark::State& state) {
  const BetTable bets = Bets(49, 1000);
  const PrizeShape shape{6, true, false};
  NullProgress quiet;
  for (auto _ : state) {
    GameOdds odds = CalculateGameOdds({&bets, 49, 6, shape, nullptr, nullptr}, quiet);
    benchmark::DoNotOptimize(odds.draws);
  }
}
BENCHMARK(BM_Odds_649_AllNumbers)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The 5/50 + 2/12 game: 1,000 bets on all 50 numbers over every draw of the numbers and of the
// two stars. Arg 0: every bet played with both marked stars (one class of bets); arg 12: one
// star each, handed out in turn over the twelve (twelve classes, the most the game allows).
// Baseline: the same bets with the stars left out.
BetTable Bets5of50() {
  RandomSource random;
  random.seed(50);
  return testing_support::RandomBets(random, 50, 5, 1000);
}

void BM_Odds_5of50_Stars(benchmark::State& state) {
  const BetTable bets = Bets5of50();
  const int classes = static_cast<int>(state.range(0));
  std::vector<uint8_t> stars(bets.count(), 3);
  if (classes > 0)
    for (int32_t b = 0; b < bets.count(); ++b) stars[b] = static_cast<uint8_t>(1 + b % classes);
  PrizeShape shape;
  shape.k = 5;
  shape.highest = 50;
  shape.extraDrawn = 2;
  shape.extraPool = 12;
  shape.extrasPerBet = classes > 0 ? 1 : 2;
  const PrizeTable prizes = DefaultPrizeTable(game::k5of50Plus2, shape);
  NullProgress quiet;
  GameOdds odds;
  for (auto _ : state) {
    odds = CalculateGameOdds(
        {&bets, 50, 5, shape, &stars, &prizes, 1, classes > 0 ? uint8_t{0xFF} : uint8_t{7}}, quiet);
    benchmark::DoNotOptimize(odds.draws);
  }
  state.counters["draws"] = static_cast<double>(odds.draws);
  state.counters["best0"] = static_cast<double>(odds.categories.front().bestDraws);
}
BENCHMARK(BM_Odds_5of50_Stars)->Arg(0)->Arg(12)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Baseline_Odds_5of50_NoStars(benchmark::State& state) {
  const BetTable bets = Bets5of50();
  PrizeShape shape;
  shape.k = 5;
  shape.highest = 50;
  NullProgress quiet;
  for (auto _ : state) {
    GameOdds odds = CalculateGameOdds({&bets, 50, 5, shape, nullptr, nullptr}, quiet);
    benchmark::DoNotOptimize(odds.draws);
  }
}
BENCHMARK(BM_Baseline_Odds_5of50_NoStars)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace brontevaskil

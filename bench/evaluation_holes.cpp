// The holes of a 1,000-bet system over all 13,983,816 draws of 6/49 at n-2 (four numbers
// right when six are drawn), against a baseline of the same size in the same run: making the
// list of the 13,983,816 draws.
#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#include "evaluation/candidate_draws.h"
#include "evaluation/holes.h"
#include "model/random_source.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

void BM_Holes_649_1000Bets_n2(benchmark::State& state) {
  RandomSource random;
  random.seed(649);
  const BetTable bets = testing_support::RandomBets(random, 49, 6, 1000);
  HolesInput in;
  in.bets = &bets;
  for (int n = 1; n <= 49; ++n) in.numberList.push_back(static_cast<uint8_t>(n));
  in.k = 6;
  in.level = 2;
  NullProgress quiet;
  HolesResult last;
  const std::clock_t cpu = std::clock();
  for (auto _ : state) last = CountHoles(in, quiet);
  state.counters["cpu_s"] = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
  state.counters["draws"] = static_cast<double>(last.draws);
  state.counters["holes"] = static_cast<double>(last.holes);
  state.counters["grouped"] = static_cast<double>(last.grouped);
}
BENCHMARK(BM_Holes_649_1000Bets_n2)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_Holes_Baseline_Generate649Draws(benchmark::State& state) {
  GuaranteeBasis basis;
  for (int n = 1; n <= 49; ++n) basis.numberList.push_back(static_cast<uint8_t>(n));
  NullProgress quiet;
  for (auto _ : state) {
    CandidateDraws draws = BuildCandidateDraws(basis, 6, quiet);
    benchmark::DoNotOptimize(draws.draws.data());
  }
}
BENCHMARK(BM_Holes_Baseline_Generate649Draws)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace brontevaskil

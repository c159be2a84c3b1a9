// Guarantees over the full 6/49 system (13,983,816 candidate draws) for a system of 1,000
// bets, on one and on two threads; and, on a smaller case, the engine against the plain scan
// of every draw position against every bet number, so the ratio can be quoted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "evaluation/candidate_draws.h"
#include "evaluation/guarantee_engine.h"
#include "evaluation/guarantee_reference.h"
#include "model/random_source.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

BetTable RandomBets(int v, int k, int count, uint64_t seed) {
  RandomSource random;
  random.seed(seed);
  return testing_support::RandomBets(random, v, k, count);
}

GuaranteeBasis FullBasis(int v) {
  GuaranteeBasis basis;
  for (int n = 1; n <= v; ++n) basis.numberList.push_back(static_cast<uint8_t>(n));
  return basis;
}

void SetSignature(benchmark::State& state, const GuaranteeTable& t) {
  state.counters["total"] = t.total;
  state.counters["row6"] = t.rows[6].count;
  state.counters["row5"] = t.rows[5].count;
  state.counters["row4"] = t.rows[4].count;
  state.counters["row3"] = t.rows[3].count;
}

// Full 6/49 system, 1,000 bets; the argument is the number of threads.
void BM_Guarantees_649_1000Bets(benchmark::State& state) {
  const BetTable bets = RandomBets(49, 6, 1000, 649);
  GuaranteeOptions options;
  options.threads = static_cast<int>(state.range(0));
  NullProgress progress;
  GuaranteeTable last;
  // CPU time of the whole process, workers included: on a busy machine the wall time of two
  // threads says more about the other load than about the engine.
  const std::clock_t cpuStart = std::clock();
  for (auto _ : state) {
    auto result = CalculateGuarantees(FullBasis(49), bets, 6, progress, options);
    last = result.table.value_or(GuaranteeTable{});
    benchmark::DoNotOptimize(last);
  }
  state.counters["process_cpu_s"] = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  SetSignature(state, last);
}
BENCHMARK(BM_Guarantees_649_1000Bets)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Baseline of the same size: generating the 13,983,816 candidate draws alone.
void BM_Baseline_Generate649Draws(benchmark::State& state) {
  NullProgress progress;
  for (auto _ : state) {
    CandidateDraws draws = BuildCandidateDraws(FullBasis(49), 6, progress);
    benchmark::DoNotOptimize(draws.draws.data());
  }
}
BENCHMARK(BM_Baseline_Generate649Draws)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Smaller case, C(22,6) = 74,613 draws against 1,000 bets: engine (one thread) and scan.
void BM_Guarantees_22Numbers_1000Bets_Engine(benchmark::State& state) {
  const BetTable bets = RandomBets(22, 6, 1000, 22);
  NullProgress progress;
  CandidateDraws prepared = BuildCandidateDraws(FullBasis(22), 6, progress);
  GuaranteeOptions single;
  single.threads = 1;
  GuaranteeTable last;
  for (auto _ : state) {
    BetTable draws = prepared.draws;
    last = ScoreCandidateDraws(draws, bets, 6, progress, single).table.value_or(GuaranteeTable{});
  }
  SetSignature(state, last);
}
BENCHMARK(BM_Guarantees_22Numbers_1000Bets_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Guarantees_22Numbers_1000Bets_Scan(benchmark::State& state) {
  const BetTable bets = RandomBets(22, 6, 1000, 22);
  NullProgress progress;
  CandidateDraws prepared = BuildCandidateDraws(FullBasis(22), 6, progress);
  GuaranteeTable last;
  for (auto _ : state) last = CalculateGuaranteesByScan(prepared.draws, bets, 6);
  SetSignature(state, last);
}
BENCHMARK(BM_Guarantees_22Numbers_1000Bets_Scan)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace brontevaskil

// Reduction timings on the sizes users meet: the full 6/49 system, C(24,6) and C(20,6), and
// the exact-count adjustment over the whole rank space. Each benchmark also times a baseline
// of the same size in the same run (a memset and a plain scan of the table) and reports the
// ratio, the resulting bet count and an independent coverage check.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <numeric>

#include "model/generation.h"
#include "reduction/core/bet_mask.h"
#include "reduction/cover/cover_run.h"
#include "reduction/exact_count.h"
#include "reduction_timing.h"

namespace brontevaskil {
namespace {

using bench::BaselineSeconds;
using bench::Clock;
using bench::CoveredPercentOfFullSystem;
using bench::Seconds;

void RunFullSystem(benchmark::State& state, int v, int k, GuaranteeLevel level, ReductionStrategy strategy) {
  BetTable table;
  NullProgress quiet;
  GenerateFullSystem(v, k, table, quiet);
  std::vector<uint8_t> numbers(v);
  std::iota(numbers.begin(), numbers.end(), 1);
  EffectiveReductionOptions options;
  options.level = level;
  options.cycles = false;
  RandomSource random;
  ReductionResult result;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    result = reduction_detail::ReduceSystemUsing(
        ReductionInputs{table, table.count(), numbers, v, k, level, options, true, random, quiet}, strategy,
        {});
    seconds = Seconds(start);
    state.SetIterationTime(seconds);
  }
  const double baseline = BaselineSeconds(table);
  state.counters["bets"] = result.count;
  state.counters["baseline_s"] = baseline;
  state.counters["ratio"] = seconds / baseline;
  state.counters["covered_pct"] = CoveredPercentOfFullSystem(result.reduced, v, k, level);
}

void BM_Sequential_6of49_n1(benchmark::State& state) {
  RunFullSystem(state, 49, 6, 1, ReductionStrategy::Sequential);
}
void BM_Greedy_6of24_n2(benchmark::State& state) {
  RunFullSystem(state, 24, 6, 2, ReductionStrategy::Greedy);
}
void BM_Greedy_6of20_n1(benchmark::State& state) {
  RunFullSystem(state, 20, 6, 1, ReductionStrategy::Greedy);
}
// What ReduceSystem itself picks for 6/49 at n-1 (V 25..53 keeps the greedy strategy).
void BM_Greedy_6of49_n1(benchmark::State& state) {
  RunFullSystem(state, 49, 6, 1, ReductionStrategy::Greedy);
}

void BM_AdjustToExactCount(benchmark::State& state) {
  BetTable conditioned;
  NullProgress quiet;
  GenerateFullSystem(49, 6, conditioned, quiet);
  std::vector<uint8_t> numbers(49);
  std::iota(numbers.begin(), numbers.end(), 1);
  BetTable reduced(6, BetCoding::Number);
  for (int32_t b = 1; b <= 10; ++b) reduced.append(conditioned.bet(b * 1000));
  RandomSource random;
  ExactCountResult result;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    result = AdjustToExactCount({reduced, conditioned, conditioned.count(), numbers, 5000, random, quiet});
    seconds = Seconds(start);
    state.SetIterationTime(seconds);
  }
  // baseline: a memset and a scan of the rank order's size
  const auto start = Clock::now();
  std::vector<int32_t> order(kRankSpaceSize + 1);
  std::memset(order.data(), 0, order.size() * sizeof(int32_t));
  benchmark::DoNotOptimize(std::accumulate(order.begin(), order.end(), int64_t{0}));
  const double baseline = Seconds(start);
  state.counters["bets"] = result.count;
  state.counters["baseline_s"] = baseline;
  state.counters["ratio"] = seconds / baseline;
}

BENCHMARK(BM_Sequential_6of49_n1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Greedy_6of24_n2)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Greedy_6of20_n1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdjustToExactCount)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Greedy_6of49_n1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brontevaskil

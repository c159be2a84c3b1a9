// The computation of a base of 49 numbers, K = 6, no filter, level n at 100 %: generation of
// 13,983,816 bets, the filter step and the copy into the reduced table. Baselines in the same
// run: a memset of a fresh table of the same size, and the generation alone.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstring>

#include "model/generation.h"
#include "pipeline/compute_system.h"

namespace {

using namespace brontevaskil;

constexpr int32_t kAllBets = 13983816;

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_Compute49LevelN(benchmark::State& state) {
  BaseCombination base;
  for (int n = 1; n <= 49; ++n) base.marked[n] = true;
  FilterSettings filters;
  ResetFilterSettings(filters);
  const ReductionOptions options;
  RandomSource random;
  NullProgress progress;
  for (auto _ : state) {
    const ComputeResult r = ComputeSystem({base, filters, options, nullptr, false, random, progress, {}});
    if (r.reducedCount != kAllBets) state.SkipWithError("compute failed");
    benchmark::DoNotOptimize(r.reduced.data());
  }
  // runs first, so the process peak is this computation's
  state.counters["peak_MB"] = PeakResidentMegabytes();
}

void BM_GenerateOnly49(benchmark::State& state) {
  NullProgress progress;
  for (auto _ : state) {
    BetTable table;
    GenerateFullSystem(49, 6, table, progress);
    benchmark::DoNotOptimize(table.data());
  }
}

void BM_MemsetSameSize(benchmark::State& state) {
  for (auto _ : state) {
    BetTable table;
    if (!table.allocate(kAllBets, 6)) state.SkipWithError("allocation failed");
    std::memset(table.data(), 1, table.byteSize());
    benchmark::DoNotOptimize(table.data());
  }
}

BENCHMARK(BM_Compute49LevelN)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GenerateOnly49)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_MemsetSameSize)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

// The optimising pass on full systems without filters, after the specified reduction: the
// bets before and after it, the moves it made, and an independent coverage check of the
// result. The baseline measured in the same run is the reduction that produced its input.
// Arguments: V, K, level, seconds of search, passes of the reduction (1: cycles off).
#include <benchmark/benchmark.h>

#include <numeric>

#include "model/generation.h"
#include "reduction/optimise_reduction.h"
#include "reduction/reduce_system.h"
#include "reduction_timing.h"

namespace brontevaskil {
namespace {

// Stops the reduction after a number of finished passes, as the stop button would.
class PassLimit final : public ProgressReporter {
 public:
  explicit PassLimit(int64_t passes) : passes_(passes) {}
  void setProgress(int) override {}
  void setCaption(const std::string&) override {}
  void setCycle(int64_t finished) override { finished_ = finished; }
  bool checkpoint() override { return finished_ >= passes_; }
  bool stopPending() override { return finished_ >= passes_; }

 private:
  int64_t passes_;
  int64_t finished_ = 0;
};

void BM_Optimise(benchmark::State& state) {
  const int v = static_cast<int>(state.range(0));
  const int k = static_cast<int>(state.range(1));
  const auto level = static_cast<GuaranteeLevel>(state.range(2));
  const double seconds = static_cast<double>(state.range(3));
  const int64_t passes = state.range(4);
  BetTable table;
  NullProgress quiet;
  GenerateFullSystem(v, k, table, quiet);
  std::vector<uint8_t> numbers(v);
  std::iota(numbers.begin(), numbers.end(), 1);
  EffectiveReductionOptions options;
  options.level = level;
  options.cycles = passes > 1;
  RandomSource random;
  PassLimit limit(passes);
  ReductionResult reduced;
  const bench::Timing reduction = bench::Time([&] {
    reduced = ReduceSystem({table, table.count(), numbers, v, k, level, options, true, random, limit});
  });
  OptimiseResult result;
  bench::Timing run;
  for (auto _ : state) {
    run = bench::Time([&] {
      result = OptimiseReduction(
          {table, table.count(), numbers, v, k, level, options, reduced.reduced, seconds, 0, 1, quiet});
    });
    state.SetIterationTime(run.wall);
  }
  state.counters["reduced"] = reduced.count;
  state.counters["after_redundant"] = result.afterRedundant;
  state.counters["optimised"] = result.count;
  state.counters["moves"] = static_cast<double>(result.moves);
  state.counters["reduction_s"] = reduction.wall;
  state.counters["cpu_s"] = run.cpu;
  state.counters["peak_rss_mb"] = bench::PeakResidentMegabytes();
  state.counters["covered_pct"] = bench::CoveredPercentOfFullSystem(result.optimised, v, k, level);
}

// V, K, level, seconds, reduction passes: the sizes of the goals.
BENCHMARK(BM_Optimise)
    ->Args({12, 6, 1, 60, 200})
    ->Args({16, 6, 2, 60, 200})
    ->Args({18, 6, 3, 60, 200})
    ->Args({49, 6, 2, 300, 1})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brontevaskil

// The optimising pass on full systems without filters, after the specified reduction: the
// bets before and after it, the moves it made, and an independent coverage check of the
// result. The baseline measured in the same run is the reduction that produced its input.
// Arguments: V, K, level, seconds of search, passes of the reduction (1: cycles off).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <numeric>

#include "model/generation.h"
#include "reduction/lower_bound.h"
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
  state.counters["built"] = result.built;
  state.counters["optimised"] = result.count;
  state.counters["lower_bound"] = static_cast<double>(
      CoverLowerBound({.v = v, .k = k, .level = level, .count = table.count(), .distinct = table.count()}));
  state.counters["moves"] = static_cast<double>(result.moves);
  state.counters["reduction_s"] = reduction.wall;
  state.counters["cpu_s"] = run.cpu;
  state.counters["peak_rss_mb"] = bench::PeakResidentMegabytes();
  // exact: a percentage shown to six digits would hide a few uncovered bets of 6/49
  state.counters["uncovered"] =
      static_cast<double>(bench::UncoveredOfFullSystem(result.optimised, v, k, level));
}

// Times every look for a stop (checkpoint or stopPending) of an unstopped run, wall and CPU
// time of the looking thread: the longest stretch without a look bounds how late a stop is
// seen.
class LookTimer final : public ProgressReporter {
 public:
  void setProgress(int) override {}
  bool checkpoint() override {
    mark();
    return false;
  }
  bool stopPending() override {
    mark();
    return false;
  }
  void mark() {
    wall.push_back(bench::Clock::now());
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    cpu.push_back(static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9);
  }
  std::vector<bench::Clock::time_point> wall;
  std::vector<double> cpu;
};

// The first step of the pass on the full 6/49 system at n-2 (index, counts of the reduction's
// 8,563 bets, dropping the redundant ones, the copy for the second search) and its first
// moves: the longest stretch between two looks for a stop, from the call to the return.
void BM_OptimiseLongestStretch_6of49_n2(benchmark::State& state) {
  const int64_t moves = state.range(0);
  BetTable table;
  NullProgress quiet;
  GenerateFullSystem(49, 6, table, quiet);
  std::vector<uint8_t> numbers(49);
  std::iota(numbers.begin(), numbers.end(), 1);
  EffectiveReductionOptions options;
  options.level = 2;
  options.cycles = false;
  RandomSource random;
  const ReductionResult reduced =
      ReduceSystem({table, table.count(), numbers, 49, 6, 2, options, true, random, quiet});
  OptimiseResult result;
  double longestWall = 0;
  double longestCpu = 0;
  double total = 0;
  size_t looks = 0;
  for (auto _ : state) {
    LookTimer timer;
    timer.mark();
    result = OptimiseReduction(
        {table, table.count(), numbers, 49, 6, 2, options, reduced.reduced, 0, moves, 1, timer});
    timer.mark();
    longestWall = longestCpu = 0;
    for (size_t i = 1; i < timer.wall.size(); ++i) {
      longestWall =
          std::max(longestWall, std::chrono::duration<double>(timer.wall[i] - timer.wall[i - 1]).count());
      longestCpu = std::max(longestCpu, timer.cpu[i] - timer.cpu[i - 1]);
    }
    looks = timer.wall.size() - 2;
    total = std::chrono::duration<double>(timer.wall.back() - timer.wall.front()).count();
    state.SetIterationTime(longestWall);
  }
  state.counters["longest_ms"] = longestWall * 1000;
  state.counters["longest_cpu_ms"] = longestCpu * 1000;
  state.counters["looks"] = static_cast<double>(looks);
  state.counters["total_ms"] = total * 1000;
  state.counters["reduced"] = reduced.count;
  state.counters["optimised"] = result.count;
  state.counters["moves"] = static_cast<double>(result.moves);
  state.counters["uncovered"] = static_cast<double>(bench::UncoveredOfFullSystem(result.optimised, 49, 6, 2));
}

BENCHMARK(BM_OptimiseLongestStretch_6of49_n2)
    ->Arg(2000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// V, K, level, seconds, reduction passes: the sizes of the goals.
BENCHMARK(BM_Optimise)
    ->Args({9, 6, 1, 10, 200})
    ->Args({12, 6, 1, 60, 200})
    ->Args({13, 6, 1, 60, 200})
    ->Args({16, 6, 2, 60, 200})
    ->Args({18, 6, 3, 60, 200})
    ->Args({20, 6, 3, 60, 200})
    ->Args({49, 6, 2, 300, 1})
    // starts put together: 19 bets at n-4 at once; n-3 from two small covers
    ->Args({49, 6, 4, 5, 1})
    ->Args({24, 6, 3, 10, 1})
    ->Args({30, 6, 3, 10, 1})
    ->Args({49, 6, 3, 300, 1})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brontevaskil

// The greedy strategy at the sizes players reduce at n-1: full systems of 30 to 49 numbers,
// one pass. Each run is timed against the floor of any exact method, measured in the same
// run on the same table: one pass that visits every bet's n-1 neighbourhood once (the rank
// of each neighbour, one bit read). Reports the ratio, the result's signature (count and
// hash of the table, as brontevaskil-cli bench prints them), the process's peak memory and
// an independent coverage check. A second benchmark times every look for a stop through a
// whole pass: the longest gap bounds how late a stop is seen.
#include <benchmark/benchmark.h>

#include <time.h>

#include <numeric>

#include "model/generation.h"
#include "reduction/cover/cover_run.h"
#include "reduction_timing.h"

namespace brontevaskil {
namespace {

using bench::Clock;

constexpr int kK = 6;
constexpr GuaranteeLevel kLevel = 1;

struct FullCase {
  BetTable table;
  std::vector<uint8_t> numbers;
  EffectiveReductionOptions options;
  RandomSource random;

  explicit FullCase(int v) : numbers(v) {
    NullProgress quiet;
    GenerateFullSystem(v, kK, table, quiet);
    std::iota(numbers.begin(), numbers.end(), 1);
    options.level = kLevel;
    options.cycles = false;
  }
  ReductionInputs inputs(ProgressReporter& progress) {
    const int v = static_cast<int>(numbers.size());
    return ReductionInputs{table, table.count(), numbers, v, kK, kLevel, options, true, random, progress};
  }
};

void BM_GreedyOnePass_n1(benchmark::State& state) {
  const int v = static_cast<int>(state.range(0));
  FullCase full(v);
  NullProgress quiet;
  ReductionResult result;
  bench::Timing run;
  for (auto _ : state) {
    run = bench::Time([&] {
      result = reduction_detail::ReduceSystemUsing(full.inputs(quiet), ReductionStrategy::Greedy, {});
    });
    state.SetIterationTime(run.wall);
  }
  const double peak = bench::PeakResidentMegabytes();
  const bench::Timing baseline = bench::NeighbourhoodPass(full.table, v, kK, kLevel);
  state.SetLabel(bench::Signature(result.reduced));
  state.counters["bets"] = result.count;
  state.counters["baseline_s"] = baseline.wall;
  state.counters["ratio"] = run.wall / baseline.wall;
  state.counters["cpu_s"] = run.cpu;
  state.counters["baseline_cpu_s"] = baseline.cpu;
  state.counters["cpu_ratio"] = run.cpu / baseline.cpu;
  // against the same pass building and ranking every neighbour from scratch
  const bench::Timing plain = bench::PlainNeighbourhoodPass(full.table, v, kK, kLevel);
  state.counters["plain_baseline_cpu_s"] = plain.cpu;
  state.counters["plain_cpu_ratio"] = run.cpu / plain.cpu;
  state.counters["peak_rss_mb"] = peak;
  state.counters["covered_pct"] = bench::CoveredPercentOfFullSystem(result.reduced, v, kK, kLevel);
}

// Times every checkpoint and every look for a stop of a whole pass; never stops. The gaps
// are measured in wall time and in the run's own CPU time: on a busy machine a wall gap may
// be time spent waiting for a core.
class LookTimer final : public ProgressReporter {
 public:
  void setProgress(int) override {}
  bool checkpoint() override { return look(); }
  bool stopPending() override { return look(); }

  Clock::time_point previous = Clock::now();
  double previousCpu = ThreadCpuSeconds();
  double longest = 0;
  double longestCpu = 0;
  int64_t looks = 0;

 private:
  static double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
  bool look() {
    const auto now = Clock::now();
    const double cpu = ThreadCpuSeconds();
    longest = std::max(longest, std::chrono::duration<double>(now - previous).count());
    longestCpu = std::max(longestCpu, cpu - previousCpu);
    previous = now;
    previousCpu = cpu;
    ++looks;
    return false;
  }
};

void BM_LongestStopGap_n1(benchmark::State& state) {
  const int v = static_cast<int>(state.range(0));
  FullCase full(v);
  LookTimer timer;
  ReductionResult result;
  for (auto _ : state) {
    timer = LookTimer();
    result = reduction_detail::ReduceSystemUsing(full.inputs(timer), ReductionStrategy::Greedy, {});
    state.SetIterationTime(timer.longest);
  }
  const bench::Timing baseline = bench::NeighbourhoodPass(full.table, v, kK, kLevel);
  state.counters["longest_ms"] = timer.longest * 1000;
  state.counters["longest_cpu_ms"] = timer.longestCpu * 1000;
  state.counters["looks"] = static_cast<double>(timer.looks);
  state.counters["bets"] = result.count;
  state.counters["baseline_s"] = baseline.wall;
}

BENCHMARK(BM_GreedyOnePass_n1)
    ->Arg(30)
    ->Arg(36)
    ->Arg(40)
    ->Arg(49)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongestStopGap_n1)
    ->Arg(40)
    ->Arg(49)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brontevaskil

// How quickly a stop ends the reduction of the full 6/49 system at n-1 when it arrives while
// the run is still setting up (key index, candidate order, gains) rather than selecting bets.
// The stop comes from another thread, as the stop button's does, a fixed delay after the
// run began (0 ms: at once). Reports the time from the request to the return, whether the
// run ended without a result, and a baseline pass over the same table measured in the run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <numeric>
#include <thread>

#include "model/generation.h"
#include "reduction/cover/cover_run.h"
#include "reduction_timing.h"

namespace brontevaskil {
namespace {

using bench::BaselineSeconds;
using bench::Clock;
using bench::Seconds;

// Answers from an atomic flag, as the window's reporter does.
class FlagReporter final : public ProgressReporter {
 public:
  explicit FlagReporter(const std::atomic<bool>& stop) : stop_(stop) {}
  void setProgress(int) override {}
  bool checkpoint() override { return stop_.load(std::memory_order_relaxed); }
  bool stopPending() override { return stop_.load(std::memory_order_relaxed); }

 private:
  const std::atomic<bool>& stop_;
};

const BetTable& FullSystem49() {
  static const BetTable table = [] {
    BetTable t;
    NullProgress quiet;
    GenerateFullSystem(49, 6, t, quiet);
    return t;
  }();
  return table;
}

void BM_StopDuringSetUp_6of49_n1(benchmark::State& state) {
  const BetTable& table = FullSystem49();
  const auto delay = std::chrono::milliseconds(state.range(0));
  std::vector<uint8_t> numbers(49);
  std::iota(numbers.begin(), numbers.end(), 1);
  EffectiveReductionOptions options;
  options.level = 1;
  options.cycles = true;
  RandomSource random;
  ReductionResult result;
  double latency = 0;
  for (auto _ : state) {
    std::atomic<bool> stop{false};
    FlagReporter reporter(stop);
    Clock::time_point requested;
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;
    std::thread button([&] {
      std::unique_lock lock(mutex);
      returned.wait_for(lock, delay, [&] { return done; });
      requested = Clock::now();
      stop.store(true, std::memory_order_relaxed);
    });
    result = ReduceSystem(
        ReductionInputs{table, table.count(), numbers, 49, 6, 1, options, true, random, reporter});
    const auto end = Clock::now();
    {
      std::lock_guard lock(mutex);
      done = true;
    }
    returned.notify_one();
    button.join();
    latency = std::chrono::duration<double>(end - requested).count();
    state.SetIterationTime(latency);
  }
  const double baseline = BaselineSeconds(table);
  state.counters["latency_ms"] = latency * 1000;
  state.counters["baseline_ms"] = baseline * 1000;
  state.counters["ratio"] = latency / baseline;
  state.counters["bets"] = result.count;
  state.counters["cycles"] = static_cast<double>(result.cycles);
  state.counters["stopped"] = result.stopped;
}

// Times every look for a stop through an unstopped set-up, up to the pass's first checkpoint
// (where it stops): the longest stretch without a look bounds how late a stop is seen.
class LookTimer final : public ProgressReporter {
 public:
  void setProgress(int) override {}
  bool checkpoint() override {
    times.push_back(Clock::now());
    return true;
  }
  bool stopPending() override {
    times.push_back(Clock::now());
    return false;
  }
  std::vector<Clock::time_point> times;
};

void BM_SetUpLongestStretch_6of49_n1(benchmark::State& state) {
  const BetTable& table = FullSystem49();
  std::vector<uint8_t> numbers(49);
  std::iota(numbers.begin(), numbers.end(), 1);
  EffectiveReductionOptions options;
  options.level = 1;
  options.cycles = true;
  RandomSource random;
  double longest = 0;
  double setUp = 0;
  size_t longestAfter = 0;
  size_t looks = 0;
  for (auto _ : state) {
    LookTimer timer;
    const auto start = Clock::now();
    ReduceSystem(ReductionInputs{table, table.count(), numbers, 49, 6, 1, options, true, random, timer});
    Clock::time_point previous = start;
    longest = 0;
    for (size_t i = 0; i < timer.times.size(); ++i) {
      const double gap = std::chrono::duration<double>(timer.times[i] - previous).count();
      if (gap > longest) {
        longest = gap;
        longestAfter = i;
      }
      previous = timer.times[i];
    }
    looks = timer.times.size();
    setUp = std::chrono::duration<double>(timer.times.back() - start).count();
    state.SetIterationTime(longest);
  }
  const double baseline = BaselineSeconds(table);
  state.counters["longest_ms"] = longest * 1000;
  state.counters["longest_after_look"] = static_cast<double>(longestAfter);
  state.counters["looks"] = static_cast<double>(looks);
  state.counters["set_up_ms"] = setUp * 1000;
  state.counters["baseline_ms"] = baseline * 1000;
  state.counters["ratio"] = longest / baseline;
}

BENCHMARK(BM_SetUpLongestStretch_6of49_n1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StopDuringSetUp_6of49_n1)
    ->DenseRange(0, 2000, 250)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brontevaskil

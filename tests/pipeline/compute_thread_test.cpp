// The computation driven from a worker thread, as the main window runs it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "pipeline/compute_system.h"

namespace brontevaskil {
namespace {

// A stop button's flag, read at every checkpoint.
class AtomicStop final : public ProgressReporter {
 public:
  explicit AtomicStop(std::atomic<bool>& stop) : stop_(stop) {}
  void setProgress(int) override {}
  bool checkpoint() override {
    checkpoints.fetch_add(1);
    // The relaxed load only needs to see the flag eventually. What the worker writes into the
    // result reaches the caller through join.
    return stop_.load(std::memory_order_relaxed);
  }
  // The run calls this once a reduction has a result; the stop test waits on it before pressing
  // stop.
  void setBestFound(int32_t, int64_t) override { bestFound.store(true); }
  std::atomic<int> checkpoints{0};
  std::atomic<bool> bestFound{false};

 private:
  std::atomic<bool>& stop_;
};

// Unlike the FirstNumbers of the other test file, k and the highest number keep the
// BaseCombination defaults.
BaseCombination FirstNumbers(int v) {
  BaseCombination base;
  for (int n = 1; n <= v; ++n) base.marked[n] = true;
  return base;
}

ComputeResult RunOnWorker(const BaseCombination& base, FilterSettings& filters,
                          const ReductionOptions& options, std::atomic<bool>& stop) {
  ComputeResult result;
  // Everything is captured by reference, and join returns only after the worker has written
  // result, so the copy returned is complete.
  std::thread worker([&] {
    RandomSource random;
    AtomicStop progress(stop);
    result = ComputeSystem({base, filters, options, nullptr, false, random, progress, {}});
  });
  worker.join();
  return result;
}

TEST(ComputeOnWorker, SameResultAsOnTheCallingThread) {
  ReductionOptions options;
  options.Tipo = 1;
  options.ActivarCiclos = 0;
  FilterSettings filters;
  ResetFilterSettings(filters);
  SetEnabled(filters, FilterId::PARESIMPARES, true);
  // Allowing two or three even numbers makes the filters remove bets before the reduction.
  filters.ParesActivos.flags[2] = filters.ParesActivos.flags[3] = 1;
  std::atomic<bool> stop{false};
  const ComputeResult onWorker = RunOnWorker(FirstNumbers(14), filters, options, stop);

  RandomSource random;
  NullProgress progress;
  const ComputeResult here =
      ComputeSystem({FirstNumbers(14), filters, options, nullptr, false, random, progress, {}});
  ASSERT_EQ(onWorker.ending, ComputeEnding::Done);
  EXPECT_GT(here.reducedCount, 0);
  // Equal tables and elimination counts show the worker thread changes nothing, each run starting
  // from a default RandomSource.
  EXPECT_EQ(onWorker.conditioned, here.conditioned);
  EXPECT_EQ(onWorker.reduced, here.reduced);
  EXPECT_EQ(onWorker.eliminations, here.eliminations);
}

TEST(ComputeOnWorker, StopFlagSetBeforehandEndsTheRunWithoutTables) {
  ReductionOptions options;
  FilterSettings filters;
  ResetFilterSettings(filters);
  SetEnabled(filters, FilterId::SUMAS, true);
  filters.sumas[0] = {100, 200};
  std::atomic<bool> stop{true};
  // The first checkpoint already asks for a stop: C(30,6) = 593,775 bets are counted but none are
  // kept.
  const ComputeResult r = RunOnWorker(FirstNumbers(30), filters, options, stop);
  EXPECT_EQ(r.ending, ComputeEnding::Stopped);
  EXPECT_EQ(r.initialCount, 593775);
  EXPECT_EQ(r.conditionedCount, 0);
  EXPECT_EQ(r.reducedCount, 0);
  EXPECT_TRUE(r.conditioned.empty());
  EXPECT_TRUE(r.reduced.empty());
}

TEST(ComputeOnWorker, StopDuringAReductionKeepsTheBestSoFar) {
  // cycles on in percentage mode: the passes go on until the stop button is pressed
  ReductionOptions options;
  options.Tipo = 1;
  FilterSettings filters;
  ResetFilterSettings(filters);
  std::atomic<bool> stop{false};
  ComputeResult result;
  AtomicStop progress(stop);
  std::thread worker([&] {
    RandomSource random;
    result = ComputeSystem({FirstNumbers(12), filters, options, nullptr, false, random, progress, {}});
  });
  // press stop once a first result exists
  for (int i = 0; i < 6000 && !progress.bestFound.load(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  stop.store(true);
  worker.join();
  // A stop during the reduction still ends as Done, keeping the best table found so far; twelve
  // numbers give C(12,6) = 924 conditioned bets.
  EXPECT_EQ(result.ending, ComputeEnding::Done);
  EXPECT_TRUE(result.reductionRan);
  EXPECT_TRUE(result.reductionStopped);
  EXPECT_EQ(result.conditionedCount, 924);
  EXPECT_GT(result.reducedCount, 0);
  EXPECT_EQ(result.reduced.count(), result.reducedCount);
}

}  // namespace
}  // namespace brontevaskil

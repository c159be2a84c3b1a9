#include "pipeline/stream_system.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <numeric>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "pipeline/stream_blocks.h"

namespace brontevaskil {

namespace {

// What a worker thread sees of the run: the stop the calling thread passes on.
class WorkerProgress final : public ProgressReporter {
 public:
  explicit WorkerProgress(const std::atomic<bool>& stop) : stop_(stop) {}
  void setProgress(int) override {}
  bool checkpoint() override { return stop_.load(std::memory_order_relaxed); }
  bool stopPending() override { return checkpoint(); }

 private:
  const std::atomic<bool>& stop_;
};

// The calling thread making a block while it has none to hand over: the run's own
// checkpoints, and a stop seen there passed on to the workers.
class CallerProgress final : public ProgressReporter {
 public:
  CallerProgress(ProgressReporter& outer, std::atomic<bool>& stop) : outer_(outer), stop_(stop) {}
  void setProgress(int) override {}
  bool checkpoint() override {
    if (!outer_.checkpoint()) return stop_.load(std::memory_order_relaxed);
    stop_.store(true, std::memory_order_relaxed);
    return true;
  }
  bool stopPending() override { return outer_.stopPending() || stop_.load(std::memory_order_relaxed); }

 private:
  ProgressReporter& outer_;
  std::atomic<bool>& stop_;
};

// What every way of running shares: the numbers, the filters as applied, the blocks.
struct StreamPlan {
  std::vector<uint8_t> numbers;
  int k = 0;
  FilterSettings filters;
  int32_t blockSize = 0;
  uint64_t total = 0;
  uint64_t blocks = 0;

  uint64_t first(uint64_t block) const { return block * static_cast<uint64_t>(blockSize); }
  int32_t count(uint64_t block) const {
    return static_cast<int32_t>(std::min<uint64_t>(blockSize, total - first(block)));
  }
};

// Takes a finished block into the result and hands its bets to the sink, in block order.
bool Deliver(const FilteredBlock& block, const StreamPlan& plan, BetSink& sink, StreamResult& result) {
  result.generated += static_cast<uint64_t>(block.generated);
  for (int i = 0; i < kFilterCount; ++i)
    result.eliminations[static_cast<size_t>(i)] += block.counts.counts[i];
  if (block.kept > 0 && !sink.write(block.passed.data(), block.kept, plan.k)) {
    result.ending = StreamEnding::Failed;
    result.error = sink.error();
    return false;
  }
  result.conditionedCount += static_cast<uint64_t>(block.kept);
  return true;
}

// Everything on the calling thread, the filters reporting through `progress` directly.
void RunInline(const StreamPlan& plan, const StreamRequest& request, StreamResult& result) {
  BlockFilter filter(plan.numbers, plan.k, plan.filters, plan.count(0));
  FilteredBlock block;
  const double total = static_cast<double>(plan.total);
  for (uint64_t i = 0; i < plan.blocks; ++i) {
    filter.run(plan.first(i), plan.count(i), request.progress, block);
    if (!block.error.empty()) {
      result.ending = StreamEnding::Failed;
      result.error = block.error;
      return;
    }
    if (block.stopped) {
      result.ending = StreamEnding::Stopped;
      return;
    }
    if (!Deliver(block, plan, request.sink, result)) return;
    request.progress.setProgress(static_cast<int>(100.0 * static_cast<double>(result.generated) / total));
  }
  result.ending = StreamEnding::Done;
}

// Worker threads each take the next block index and make that block; the calling thread
// waits for the blocks in index order. At most `window` blocks are taken and not yet handed
// over, which bounds the memory however far the workers run ahead of the sink.
class BlockPipeline {
 public:
  BlockPipeline(const StreamPlan& plan, int workers)
      : plan_(plan), window_(static_cast<uint64_t>(workers) + 2) {
    for (uint64_t i = 0; i < window_; ++i) spare_.push_back(std::make_unique<FilteredBlock>());
    slots_.resize(window_);
    for (int t = 0; t < workers; ++t) {
      try {
        workers_.emplace_back([this] { work(); });
      } catch (const std::system_error&) {
        break;  // fewer workers than asked: the ones started do the work
      }
    }
  }
  ~BlockPipeline() { stop(); }

  int started() const { return static_cast<int>(workers_.size()); }

  // Block `index`, once made; nullptr when `progress` asked for a stop meanwhile. Rather
  // than wait for it, the calling thread makes the next block itself when there is one to
  // make, so that all the cores make blocks while the sink has nothing to take.
  std::unique_ptr<FilteredBlock> take(uint64_t index, ProgressReporter& progress) {
    std::unique_ptr<FilteredBlock>& slot = slots_[index % window_];
    std::unique_lock lock(mutex_);
    while (slot == nullptr) {
      lock.unlock();
      if (progress.checkpoint()) return nullptr;
      lock.lock();
      if (slot != nullptr) break;
      if (!claimable()) {
        made_.wait_for(lock, std::chrono::milliseconds(20));
        continue;
      }
      auto [next, block] = claim();
      lock.unlock();
      CallerProgress callerProgress(progress, stop_);
      make(callerFilter_, next, *block, callerProgress);
      lock.lock();
      slots_[next % window_] = std::move(block);
      if (stop_.load(std::memory_order_relaxed)) return nullptr;
    }
    return std::move(slot);
  }

  // Gives a block handed over back for reuse; the next block index may then be taken.
  void release(std::unique_ptr<FilteredBlock> block) {
    {
      std::lock_guard lock(mutex_);
      spare_.push_back(std::move(block));
      ++nextToDeliver_;
    }
    free_.notify_all();
  }

  void stop() {
    stop_.store(true, std::memory_order_relaxed);
    {
      std::lock_guard lock(mutex_);  // no worker misses the flag between its check and its wait
    }
    free_.notify_all();
    for (std::thread& t : workers_) t.join();
    workers_.clear();
  }

 private:
  // Under the lock: whether a block index may be taken now.
  bool claimable() const {
    return !stop_.load(std::memory_order_relaxed) && nextToTake_ < plan_.blocks &&
           nextToTake_ < nextToDeliver_ + window_;
  }

  // Under the lock: the next block index, with a spare block to make it in.
  std::pair<uint64_t, std::unique_ptr<FilteredBlock>> claim() {
    std::unique_ptr<FilteredBlock> block = std::move(spare_.back());
    spare_.pop_back();
    return {nextToTake_++, std::move(block)};
  }

  void make(std::optional<BlockFilter>& filter, uint64_t index, FilteredBlock& block,
            ProgressReporter& progress) {
    try {
      if (!filter) filter.emplace(plan_.numbers, plan_.k, plan_.filters, plan_.count(0));
      filter->run(plan_.first(index), plan_.count(index), progress, block);
    } catch (const std::bad_alloc&) {
      block.error = "no hay memoria suficiente";
    } catch (const std::exception& e) {  // ends the run as a failure instead of the program
      block.error = e.what();
    }
  }

  void work() {
    WorkerProgress progress(stop_);
    std::optional<BlockFilter> filter;
    for (;;) {
      std::unique_lock lock(mutex_);
      free_.wait(lock, [this] {
        return claimable() || stop_.load(std::memory_order_relaxed) || nextToTake_ >= plan_.blocks;
      });
      if (!claimable()) return;  // stopped, or every block taken
      auto [index, block] = claim();
      lock.unlock();
      make(filter, index, *block, progress);
      lock.lock();
      slots_[index % window_] = std::move(block);
      lock.unlock();
      made_.notify_one();
    }
  }

  const StreamPlan& plan_;
  const uint64_t window_;
  std::mutex mutex_;
  std::condition_variable free_;  // a block index may be taken
  std::condition_variable made_;  // a block was made
  uint64_t nextToTake_ = 0;
  uint64_t nextToDeliver_ = 0;
  std::vector<std::unique_ptr<FilteredBlock>> slots_;  // block i at i % window_, once made
  std::vector<std::unique_ptr<FilteredBlock>> spare_;
  std::atomic<bool> stop_{false};
  std::optional<BlockFilter> callerFilter_;  // the calling thread's, made when first needed
  std::vector<std::thread> workers_;
};

// Blocks made on worker threads, handed to the sink in order on the calling thread. False
// when no worker thread could be started.
bool RunThreaded(const StreamPlan& plan, int workers, const StreamRequest& request, StreamResult& result) {
  BlockPipeline pipeline(plan, workers);
  if (pipeline.started() == 0) return false;
  for (FilterId id : kAllFilters) {
    if (IsEnabled(plan.filters, id)) {
      request.progress.setFilter(static_cast<int>(id));
      break;
    }
  }
  const double total = static_cast<double>(plan.total);
  for (uint64_t i = 0; i < plan.blocks; ++i) {
    if (request.progress.checkpoint()) {
      result.ending = StreamEnding::Stopped;
      return true;
    }
    std::unique_ptr<FilteredBlock> block = pipeline.take(i, request.progress);
    if (block == nullptr) {
      result.ending = StreamEnding::Stopped;
      return true;
    }
    if (!block->error.empty()) {
      result.ending = StreamEnding::Failed;
      result.error = block->error;
      return true;
    }
    if (!Deliver(*block, plan, request.sink, result)) return true;
    request.progress.setProgress(static_cast<int>(100.0 * static_cast<double>(result.generated) / total));
    pipeline.release(std::move(block));
  }
  result.ending = StreamEnding::Done;
  return true;
}

int WorkersFor(const StreamRequest& request) {
  if (request.workers >= 0) return request.workers;
  // the calling thread keeps a core for the sink, which is as busy as a worker
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 3);
}

}  // namespace

StreamResult StreamFilteredSystem(const StreamRequest& request) {
  StreamResult result;
  const int v = request.base.markedCount();
  const int k = request.base.k;
  if (k < kMinK || k > kMaxK || v < k) return result;
  result.initialCount = ExactCombinationCount(v, k);
  if (result.initialCount == 0) {
    result.ending = StreamEnding::Failed;
    result.error = "el sistema completo no cabe en 64 bits";
    return result;
  }

  StreamPlan plan;
  plan.numbers = request.base.numberList();
  plan.k = k;
  plan.filters = request.filters;
  // as a normal run does, and before any thread copies them
  if (k != 6)
    for (FilterId id : kAllFilters)
      if (RequiresSixNumbers(id)) SetEnabled(plan.filters, id, false);
  for (FilterId id : kAllFilters) result.filtersRun[FilterIndex(id)] = IsEnabled(plan.filters, id);
  plan.blockSize = std::max<int32_t>(BlockFilter::kGenerationYield, request.blockSize);
  plan.total = result.initialCount;
  const uint64_t size = static_cast<uint64_t>(plan.blockSize);
  plan.blocks = plan.total / size + (plan.total % size != 0 ? 1 : 0);

  const int workers =
      static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(WorkersFor(request)), plan.blocks));
  if (workers == 0 || !RunThreaded(plan, workers, request, result)) RunInline(plan, request, result);
  if (result.ending == StreamEnding::Done) request.progress.setProgress(100);
  return result;
}

}  // namespace brontevaskil

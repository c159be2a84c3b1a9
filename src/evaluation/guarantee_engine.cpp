#include "evaluation/guarantee_engine.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <numeric>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "evaluation/draw_scorer.h"
#include "evaluation/guarantee_tally.h"
#include "model/base_combination.h"
#include "model/memory_budget.h"

namespace brontevaskil {

namespace {

// Below this much work (draws × bets) starting threads costs more than it saves.
constexpr int64_t kThreadedWork = int64_t{1} << 24;
// Draws a worker takes at a time; small enough to share the work evenly.
constexpr int32_t kChunk = 8192;

// Puts a draw's numbers in ascending order, first, with the positions without a number
// (0 or out of range: they never match a bet) after them. Returns how many numbers it has.
int NormaliseDraw(uint8_t* draw, int width) {
  int length = 0;
  for (int p = 0; p < width; ++p)
    if (draw[p] >= 1 && draw[p] <= kMaxNumber) draw[length++] = draw[p];
  std::fill(draw + length, draw + width, 0);
  std::sort(draw, draw + length);
  return length;
}

int DrawLength(const uint8_t* draw, int width) {
  int length = 0;
  while (length < width && draw[length] != 0) ++length;
  return length;
}

// Orders the list so that neighbouring draws share their first numbers.
bool SortDraws(BetTable& draws) {
  const int w = draws.width();
  const int32_t n = draws.count();
  bool sorted = true;
  for (int32_t b = 1; b <= n; ++b) {
    NormaliseDraw(draws.bet(b), w);
    if (b > 1 && std::memcmp(draws.bet(b - 1), draws.bet(b), w) > 0) sorted = false;
  }
  if (sorted) return true;
  if (!FitsInMemory(static_cast<uint64_t>(n) * (sizeof(int32_t) + w))) return false;
  std::vector<int32_t> order(n);
  std::iota(order.begin(), order.end(), 1);
  std::sort(order.begin(), order.end(),
            [&](int32_t a, int32_t b) { return std::memcmp(draws.bet(a), draws.bet(b), w) < 0; });
  BetTable result(w, BetCoding::Number);
  if (!result.allocate(n, w)) return false;
  for (int32_t i = 0; i < n; ++i) std::memcpy(result.bet(i + 1), draws.bet(order[i]), w);
  draws.swap(result);
  return true;
}

// Counts the work since the last checkpoint and says when the next one is due.
class CheckpointClock {
 public:
  explicit CheckpointClock(int32_t betsPerDraw) : betsPerDraw_(betsPerDraw) {}
  bool due() {
    ++draws_;
    bets_ += betsPerDraw_;
    if (draws_ < kDrawsPerCheckpoint && bets_ < kBetsPerCheckpoint) return false;
    draws_ = 0;
    bets_ = 0;
    return true;
  }

 private:
  int32_t betsPerDraw_;
  int32_t draws_ = 0;
  int64_t bets_ = 0;
};

// Scores draws from..to-1 (0-based). `checkpoint(done)` is called when one is due with the
// draws scored since the previous call and returns true to stop. Returns false when stopped.
template <typename Checkpoint>
bool ScoreRange(const BetTable& draws, int32_t from, int32_t to, DrawScorer& scorer, GuaranteeTally& tally,
                CheckpointClock& clock, int32_t& sinceCheckpoint, Checkpoint&& checkpoint) {
  HitHistogram byHits;
  const int w = draws.width();
  for (int32_t i = from; i < to; ++i) {
    const uint8_t* draw = draws.bet(i + 1);
    scorer.score(draw, DrawLength(draw, w), byHits);
    tally.addDraw(byHits);
    ++sinceCheckpoint;
    if (clock.due()) {
      if (checkpoint(sinceCheckpoint)) return false;
      sinceCheckpoint = 0;
    }
  }
  return true;
}

int Percent(int64_t done, int64_t total) {
  return total > 0 ? static_cast<int>(done * 100 / total) : 100;
}

GuaranteeResult ScoreOnThisThread(const BetTable& draws, const BetIndex& index, int k,
                                  ProgressReporter& progress) {
  GuaranteeResult result;
  DrawScorer scorer(index);
  GuaranteeTally tally(k);
  CheckpointClock clock(index.betCount());
  const int32_t total = draws.count();
  int64_t done = 0;
  int32_t since = 0;
  const bool finished = ScoreRange(draws, 0, total, scorer, tally, clock, since, [&](int32_t scored) {
    done += scored;
    progress.setProgress(Percent(done, total));
    return progress.checkpoint();
  });
  if (!finished) {
    result.stopped = true;
    return result;
  }
  result.table = tally.finish(total);
  return result;
}

// Workers take chunks of draws in turn, each with its own scorer and tally; the calling
// thread alone talks to `progress`, woken whenever a worker passes a checkpoint.
GuaranteeResult ScoreOnWorkers(const BetTable& draws, const BetIndex& index, int k, int threads,
                               ProgressReporter& progress) {
  const int32_t total = draws.count();
  std::atomic<int64_t> nextChunk{0};  // 64 bits: workers keep asking past a total near 2^31
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable wake;
  int64_t done = 0;
  int pendingCheckpoints = 0;
  int running = threads;
  std::vector<GuaranteeTally> tallies(threads, GuaranteeTally(k));

  const auto work = [&](int worker) {
    DrawScorer scorer(index);
    // Counted apart from the other workers' (no shared cache lines), handed over at the end.
    GuaranteeTally tally(k);
    CheckpointClock clock(index.betCount());
    int32_t since = 0;
    const auto checkpoint = [&](int32_t scored) {
      {
        std::lock_guard lock(mutex);
        done += scored;
        ++pendingCheckpoints;
      }
      wake.notify_one();
      return stop.load(std::memory_order_relaxed);
    };
    for (;;) {
      const int64_t from = nextChunk.fetch_add(kChunk);
      if (from >= total || stop.load(std::memory_order_relaxed)) break;
      scorer.reset();
      const auto first = static_cast<int32_t>(from);
      const auto last = static_cast<int32_t>(std::min<int64_t>(total, from + kChunk));
      if (!ScoreRange(draws, first, last, scorer, tally, clock, since, checkpoint)) break;
    }
    {
      std::lock_guard lock(mutex);
      tallies[worker] = tally;
      --running;
    }
    wake.notify_one();
  };

  std::vector<std::thread> pool;
  pool.reserve(threads);
  try {
    for (int t = 0; t < threads; ++t) pool.emplace_back(work, t);
  } catch (const std::system_error&) {
    // The system refused another thread: the workers already running share all the chunks.
    std::lock_guard lock(mutex);
    running -= threads - static_cast<int>(pool.size());
  }
  if (pool.empty()) return ScoreOnThisThread(draws, index, k, progress);
  bool stopped = false;
  for (;;) {
    std::unique_lock lock(mutex);
    wake.wait(lock, [&] { return pendingCheckpoints > 0 || running == 0; });
    const bool checkpointDue = pendingCheckpoints > 0;
    const bool allDone = running == 0;
    pendingCheckpoints = 0;
    const int64_t doneNow = done;
    lock.unlock();
    if (checkpointDue && !stopped) {
      progress.setProgress(Percent(doneNow, total));
      if (progress.checkpoint()) {
        stopped = true;
        stop.store(true);
      }
    }
    if (allDone) break;
  }
  for (auto& t : pool) t.join();

  GuaranteeResult result;
  if (stopped) {
    result.stopped = true;
    return result;
  }
  for (int t = 1; t < threads; ++t) tallies[0].merge(tallies[t]);
  result.table = tallies[0].finish(total);
  return result;
}

int ChooseThreads(const GuaranteeOptions& options, int32_t draws, int32_t bets) {
  if (options.threads > 0) return options.threads;
  if (static_cast<int64_t>(draws) * std::max<int32_t>(bets, 1) < kThreadedWork) return 1;
  const int32_t chunks = (draws + kChunk - 1) / kChunk;
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return std::max(1, std::min<int>(cores, chunks));
}

GuaranteeResult Score(BetTable& draws, bool ordered, const BetTable& evaluated, int k,
                      ProgressReporter& progress, const GuaranteeOptions& options) {
  GuaranteeResult result;
  if (k < kMinK || k > kMaxK || draws.width() > kMaxK) {
    result.error = Message::fixed(MessageIcon::Error,
                                  "ERROR: " + std::to_string(k) + " números por apuesta no es válido");
    return result;
  }
  if (!ordered && !SortDraws(draws)) {
    result.error =
        Message::fixed(MessageIcon::Error, "ERROR: Memoria insuficiente para ordenar las combinaciones");
    return result;
  }
  BetIndex index;
  std::string error;
  if (!index.build(evaluated, k, &error)) {
    result.error = Message::fixed(MessageIcon::Error, "ERROR: " + error);
    return result;
  }
  const int threads = ChooseThreads(options, draws.count(), evaluated.count());
  if (threads <= 1) return ScoreOnThisThread(draws, index, k, progress);
  return ScoreOnWorkers(draws, index, k, threads, progress);
}

}  // namespace

GuaranteeResult ScoreCandidateDraws(BetTable& draws, const BetTable& evaluated, int k,
                                    ProgressReporter& progress, const GuaranteeOptions& options) {
  return Score(draws, false, evaluated, k, progress, options);
}

GuaranteeResult CalculateGuarantees(const GuaranteeBasis& basis, const BetTable& evaluated, int k,
                                    ProgressReporter& progress, const GuaranteeOptions& options) {
  CandidateDraws candidates = BuildCandidateDraws(basis, k, progress);
  GuaranteeResult result;
  if (!candidates.error.empty()) {
    result.error = std::move(candidates.error);
    return result;
  }
  if (candidates.stopped) {
    result.stopped = true;
    return result;
  }
  return Score(candidates.draws, candidates.ordered, evaluated, k, progress, options);
}

}  // namespace brontevaskil

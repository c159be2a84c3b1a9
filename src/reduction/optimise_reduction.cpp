#include "reduction/optimise_reduction.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

#include "model/memory_budget.h"
#include "reduction/cover_search.h"
#include "reduction/fixed_size_search.h"
#include "reduction/greedy_start.h"
#include "reduction/lower_bound.h"
#include "reduction/partition_start.h"
#include "reduction/split_search.h"
#include "reduction/triple_split_start.h"

namespace brontevaskil {

namespace {

using reduction_detail::AnnealingSearch;
using reduction_detail::ColexRank;
using reduction_detail::CoverProblem;
using reduction_detail::CoverRows;
using reduction_detail::FillInStretches;
using reduction_detail::ForEachInStretches;
using reduction_detail::GreedyStart;
using reduction_detail::KeyIndex;
using reduction_detail::KeyIndexBuild;
using reduction_detail::KeyIndexKind;
using reduction_detail::Mask128;
using reduction_detail::MaskOfBet;

// Bets chosen or dropped in the first step between two looks for a stop.
constexpr size_t kBetsPerLook = 4;

// Beyond this many bets around a bet, a search over the whole system makes a few moves a
// second: a start put together is then the result.
constexpr uint64_t kMostNeighboursSearched = uint64_t{1} << 20;

// The share of the time left after the first step in which the pieces of a start put together
// from small covers are searched for; the searches over the whole system go on from it for the
// rest. Beyond this many bets around a bet those searches make too few moves to lower the
// start (49 numbers at n-3, 260,000 bets around each), while on 20 numbers (8,730) they take
// it from 13 bets to 12: the pieces then get nearly all of the time.
constexpr double kShareOfPieces = 0.5;
constexpr double kShareOfPiecesWhenSlow = 0.9;
constexpr uint64_t kSlowNeighbourhood = uint64_t{1} << 16;

// Moves between two looks at the clock, the stop request and the progress display: a move
// judged from rows costs a few hundred word operations; otherwise a move may walk the
// neighbourhoods of its two bets, where on large systems nearly every bet walked misses the
// cache, so that looks come every 2^17 bets of neighbourhood (tens of ms on 6/49 at n-2).
int64_t MovesPerLook(bool rows, int v, int k, int swaps) {
  if (rows) return 1024;
  const auto around = static_cast<int64_t>(reduction_detail::NeighbourhoodSize(v, k, swaps));
  return std::max<int64_t>(1, (int64_t{1} << 17) / around);
}

// Picks of the start built from nothing between two looks. A pick weighs every neighbour of
// a few bets, each from `words` words of rows, or from a few dozen counts (about 40 ms a pick
// on 6/49 at n-2).
int64_t PicksPerLook(int64_t words, int v, int k, int swaps) {
  const auto around = static_cast<int64_t>(reduction_detail::NeighbourhoodSize(v, k, swaps));
  const int64_t cost = GreedyStart<uint64_t>::kTargets * around * std::max<int64_t>(words, 32);
  return std::max<int64_t>(1, (int64_t{1} << 20) / cost);
}

// What the helper thread asks about a stop: the shared flag, never the host.
class StopFlag final : public ProgressReporter {
 public:
  explicit StopFlag(const std::atomic<bool>& stop) : stop_(stop) {}
  void setProgress(int) override {}
  void setCaption(const std::string&) override {}
  bool checkpoint() override { return stop_.load(); }
  bool stopPending() override { return stop_.load(); }

 private:
  const std::atomic<bool>& stop_;
};

// Lowers `shown` to `now` unless another thread showed less.
void Lower(std::atomic<int32_t>& shown, int32_t now) {
  int32_t was = shown.load(std::memory_order_relaxed);
  while (now < was && !shown.compare_exchange_weak(was, now)) {
  }
}

Message NotRun(const std::string& why) {
  return Message::fixed(MessageIcon::Error, "ERROR: No se puede optimizar la reducción: " + why);
}

// The reduced table, unchanged, as the result.
OptimiseResult Unchanged(const OptimiseInputs& in, Message why = {}) {
  OptimiseResult result;
  result.optimised = in.reduced;
  result.count = in.reduced.count();
  result.before = result.afterRedundant = result.count;
  result.error = std::move(why);
  return result;
}

// A stop during the first step: the reduced table, unchanged, is the best table so far.
OptimiseResult Stopped(const OptimiseInputs& in) {
  OptimiseResult result = Unchanged(in);
  result.stopped = true;
  return result;
}

// The chosen keys as a number-coded table, in the order of the conditioned table.
BetTable TableOfKeys(const OptimiseInputs& in, const CoverProblem& problem,
                     const std::vector<int32_t>& keys) {
  std::vector<int32_t> bets;
  for (const int32_t key : keys) bets.push_back(problem.betOfKey[key]);
  std::sort(bets.begin(), bets.end());
  BetTable table(in.k, BetCoding::Number);
  table.reserve(static_cast<int32_t>(bets.size()));
  for (const int32_t b : bets) {
    uint8_t numbers[16];
    for (int i = 0; i < in.k; ++i) numbers[i] = in.numberList[in.conditioned.bet(b)[i] - 1];
    table.append(numbers);
  }
  return table;
}

// The keys of the reduced bets, or an empty list when one is not a conditioned bet.
template <typename Mask>
std::vector<int32_t> KeysOfReduced(const OptimiseInputs& in, const KeyIndex& index) {
  uint8_t positionOf[256] = {};
  for (size_t p = 0; p < in.numberList.size(); ++p)
    positionOf[in.numberList[p]] = static_cast<uint8_t>(p + 1);
  std::vector<int32_t> keys;
  for (int32_t r = 1; r <= in.reduced.count(); ++r) {
    uint8_t positions[16];
    int previous = 0;
    for (int i = 0; i < in.k; ++i) {
      positions[i] = positionOf[in.reduced.bet(r)[i]];
      if (positions[i] <= previous) return {};
      previous = positions[i];
    }
    const int32_t key = index.find(ColexRank(MaskOfBet<Mask>(positions, in.k)));
    if (key == KeyIndex::kAbsent) return {};
    keys.push_back(key);
  }
  return keys;
}

// Bets of a start put together (positions 0..v−1) as a number-coded table.
BetTable TableOfPositions(const OptimiseInputs& in, std::vector<std::vector<int>> bets) {
  for (std::vector<int>& bet : bets) std::sort(bet.begin(), bet.end());
  std::sort(bets.begin(), bets.end());
  BetTable table(in.k, BetCoding::Number);
  table.reserve(static_cast<int32_t>(bets.size()));
  for (const std::vector<int>& bet : bets) {
    uint8_t numbers[16];
    for (int i = 0; i < in.k; ++i)
      numbers[i] = in.numberList[static_cast<size_t>(bet[static_cast<size_t>(i)])];
    table.append(numbers);
  }
  return table;
}

// The keys of a built start's bets (positions 0..v−1), without repeats, or an empty list when
// the filters removed one of them.
template <typename Mask>
std::vector<int32_t> KeysOfStart(const KeyIndex& index, const std::vector<std::vector<int>>& bets) {
  std::vector<int32_t> keys;
  for (const std::vector<int>& bet : bets) {
    Mask m = 0;
    for (const int p : bet) m |= Mask{1} << p;
    const int32_t key = index.find(ColexRank(m));
    if (key == KeyIndex::kAbsent) return {};
    keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

// Makes `state` hold `keys` without their redundant bets. False on a stop.
template <typename Mask>
bool Hold(AnnealingSearch<Mask>& state, const std::vector<int32_t>& keys, ProgressReporter& progress) {
  if (!state.start(progress)) return false;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i % kBetsPerLook == 0 && progress.stopPending()) return false;
    state.choose(keys[i]);
  }
  return state.dropRedundant(progress);
}

template <typename Mask>
OptimiseResult Optimise(const OptimiseInputs& in) {
  // the time asked for counts from here: the first step is part of it
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto Elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  const Clock::time_point deadline =
      in.seconds > 0
          ? start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(in.seconds))
          : Clock::time_point::max();
  OptimiseResult result = Unchanged(in);
  KeyIndex index;
  switch (index.build<Mask>(in.conditioned, in.count, in.v, in.k, KeyIndexKind::Automatic, in.progress)) {
    case KeyIndexBuild::OutOfMemory:
      return Unchanged(in, NotRun("no hay memoria suficiente"));
    case KeyIndexBuild::Stopped:
      return Stopped(in);
    case KeyIndexBuild::Built:
      break;
  }
  const std::vector<int32_t> reducedKeys = KeysOfReduced<Mask>(in, index);
  if (reducedKeys.empty())
    return Unchanged(in, NotRun("la reducción tiene apuestas que no están condicionadas"));

  const int swaps = std::clamp<int>(in.level, 0, std::min(4, in.k - 1));
  if (reduction_detail::PartitionStartFits(in.v, in.k, swaps) &&
      reduction_detail::NeighbourhoodSize(in.v, in.k, swaps) > kMostNeighboursSearched) {
    // A move there walks millions of bets (2.1 M at 6/49 n-4): no search improves on the start
    // in the time a player gives, so it is the result when it beats the reduction.
    const std::vector<std::vector<int>> bets = reduction_detail::BuildPartitionStart(
        in.v, in.k, swaps, in.seed, [&] { return in.progress.stopPending(); });
    if (in.progress.stopPending()) return Stopped(in);
    const std::vector<int32_t> keys = KeysOfStart<Mask>(index, bets);
    if (!keys.empty() && keys.size() == bets.size() && keys.size() < reducedKeys.size()) {
      result.optimised = TableOfPositions(in, bets);
      result.count = result.built = result.optimised.count();
      in.progress.setBetCount(result.count);
      return result;
    }
  }
  // per key and search: four counts, the uncovered list and a few bits; a bet per key; and
  // the counts per subset of numbers while a start is built
  const auto keys = static_cast<uint64_t>(index.keySpace());
  if (!FitsInMemory(keys * 4 + 2 * keys * (6 * 4 + 3) +
                    reduction_detail::CoverCounts<Mask>::ExactGainsBytes(in.v, in.k, swaps)))
    return Unchanged(in, NotRun("no hay memoria suficiente"));
  CoverProblem problem{index, {}, in.conditioned, in.v, in.k, swaps, in.count, 0};
  // the first copy of each bet carries its key
  if (!FillInStretches(problem.betOfKey, static_cast<size_t>(index.keySpace()), 0, in.progress) ||
      !ForEachInStretches(0, in.count, in.progress, [&](int64_t i) {
        const auto b = static_cast<int32_t>(in.count - i);
        problem.betOfKey[index.keyOfBet(b)] = b;
      }))
    return Stopped(in);
  CoverRows rows;
  if (CoverRows::Affordable(index.keySpace())) {
    auto maskOf = [&](int32_t key) {
      return MaskOfBet<Mask>(in.conditioned.bet(problem.betOfKey[key]), in.k);
    };
    if (!rows.build<Mask>(index, in.v, swaps, maskOf, in.progress)) return Stopped(in);
    problem.rows = &rows;
  }

  AnnealingSearch<Mask> first(problem, in.seed);
  if (!first.start(in.progress)) return Stopped(in);
  for (size_t i = 0; i < reducedKeys.size(); ++i) {
    if (i % kBetsPerLook == 0 && in.progress.stopPending()) return Stopped(in);
    first.choose(reducedKeys[i]);
  }
  // What must stay covered: what the reduction covered, or the percentage asked for when that
  // is less.
  const int64_t coveredBefore = first.coveredWeight();
  int64_t required = coveredBefore;
  const int pct = in.options.percentage <= 0 || in.options.percentage > 100 ? 100 : in.options.percentage;
  if (!in.options.betsMode) required = std::min(required, (int64_t{pct} * in.count + 99) / 100);
  problem.allowed = in.count - required;

  if (!first.dropRedundant(in.progress)) return Stopped(in);
  std::vector<int32_t> best = first.chosen();
  result.afterRedundant = static_cast<int32_t>(best.size());
  in.progress.setBetCount(result.afterRedundant);

  // Starts put together rather than searched for, when the level allows one and the filters
  // left every bet of it: the searches go on from one when it is smaller. Makes `first` hold
  // `built` then; false on a stop seen through `looks`.
  const auto goOnFrom = [&](const std::vector<int32_t>& built, ProgressReporter& looks) {
    if (built.empty() || built.size() >= best.size()) return true;
    if (!Hold(first, built, looks)) return false;
    // it covers every bet of K numbers, so every conditioned bet; checked all the same
    if (first.goodEnough() && first.chosen().size() < best.size()) {
      best = first.chosen();
      result.built = static_cast<int32_t>(best.size());
      in.progress.setBetCount(result.built);
      return true;
    }
    return Hold(first, best, looks);
  };
  if (reduction_detail::PartitionStartFits(in.v, in.k, swaps)) {
    const std::vector<int32_t> built =
        KeysOfStart<Mask>(index, reduction_detail::BuildPartitionStart(
                                     in.v, in.k, swaps, in.seed, [&] { return in.progress.stopPending(); }));
    if (in.progress.stopPending() || !goOnFrom(built, in.progress)) return Stopped(in);
  }
  const bool searching = in.seconds > 0 || in.moves > 0;
  if (searching && reduction_detail::TripleSplitStartFits(in.v, in.k, swaps)) {
    // its covers are searched for during a share of the time left now (the first step may have
    // taken much of it on large systems), or for the moves asked for
    const double share = reduction_detail::NeighbourhoodSize(in.v, in.k, swaps) > kSlowNeighbourhood
                             ? kShareOfPiecesWhenSlow
                             : kShareOfPieces;
    const Clock::time_point piecesEnd =
        in.seconds > 0 ? Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>((in.seconds - Elapsed()) * share))
                       : Clock::time_point::max();
    const auto stopRequested = [&] {
      if (Clock::now() >= piecesEnd) return true;
      if (in.seconds > 0)
        in.progress.setProgress(std::min(100, static_cast<int>(100 * Elapsed() / in.seconds)));
      result.stopped = result.stopped || in.progress.checkpoint();
      return result.stopped;
    };
    const reduction_detail::TripleSplitStart split =
        reduction_detail::BuildTripleSplitStart(in.v, in.seed, in.moves, best.size(), stopRequested);
    result.moves += split.moves;
    // after a stop the start is still taken: it is a whole cover
    NullProgress unstoppable;
    if (!goOnFrom(KeysOfStart<Mask>(index, split.bets), result.stopped ? unstoppable : in.progress))
      return Stopped(in);
  }
  // No system that covers everything has fewer bets: the searches end there.
  const size_t fewest =
      required < in.count
          ? 1
          : static_cast<size_t>(std::max<int64_t>(1, CoverLowerBound({.v = in.v,
                                                                      .k = in.k,
                                                                      .level = swaps,
                                                                      .percentage = 100,
                                                                      .count = in.count,
                                                                      .distinct = index.distinctCount()})));

  // Fixed-size search: a full system of a few numbers at one or two misses, covered
  // entirely, is searched for as a whole (fixed_size_search.h) for the time or moves asked
  // for; the searches below go on from its cover.
  if (searching && required == in.count && reduction_detail::FixedSizeSearchFits(in.v, in.k, swaps) &&
      static_cast<uint64_t>(in.count) == kBinomial.value[in.v][in.k] &&
      static_cast<uint64_t>(index.distinctCount()) == kBinomial.value[in.v][in.k]) {
    const auto stopRequested = [&] {
      if (Clock::now() >= deadline) return true;
      if (in.seconds > 0)
        in.progress.setProgress(std::min(100, static_cast<int>(100 * Elapsed() / in.seconds)));
      result.stopped = result.stopped || in.progress.checkpoint();
      return result.stopped;
    };
    const reduction_detail::FixedSizeOutcome found = reduction_detail::FixedSizeSearch(
        in.v, in.k, swaps, in.seed, in.moves, fewest, stopRequested,
        [&](size_t bets) { in.progress.setBetCount(static_cast<int32_t>(std::min(bets, best.size()))); });
    result.moves += found.moves;
    // after a stop the cover is still taken: it is whole
    NullProgress unstoppable;
    if (!goOnFrom(KeysOfStart<Mask>(index, found.bets), result.stopped ? unstoppable : in.progress))
      return Stopped(in);
  }
  // End of the fixed-size search.

  bool splitStands = false;
  if (searching && reduction_detail::SplitSearchFits(problem)) {
    const auto stopRequested = [&] {
      if (in.seconds > 0)
        in.progress.setProgress(std::min(100, static_cast<int>(100 * Elapsed() / in.seconds)));
      return in.progress.checkpoint();
    };
    const auto onSmaller = [&](size_t bets) {
      in.progress.setBetCount(static_cast<int32_t>(std::min(bets, best.size())));
    };
    reduction_detail::SplitOutcome split = reduction_detail::SplitSearch<Mask>(
        problem, in.seed, in.moves, deadline, stopRequested, onSmaller, in.progress);
    result.moves = split.moves;
    result.stopped = split.stopped;
    result.built = static_cast<int32_t>(split.keys.size());
    splitStands = !split.keys.empty() && split.keys.size() < best.size();
    if (splitStands) best.swap(split.keys);
  }
  if (searching && !splitStands && !result.stopped) {
    std::atomic<bool> stop{false};
    std::atomic<bool> helperDone{false};
    std::atomic<int32_t> bestSoFar{static_cast<int32_t>(best.size())};
    const int64_t movesPerLook = MovesPerLook(problem.rows != nullptr, in.v, in.k, swaps);
    const int64_t picksPerLook =
        PicksPerLook(problem.rows != nullptr ? static_cast<int64_t>(rows.words()) : 0, in.v, in.k, swaps);
    const bool fromScratch = GreedyStart<Mask>::Affordable(problem);
    auto takeStop = [&] {
      stop.store(true);
      result.stopped = true;
    };
    // Builds a start from nothing in `state` (`built`: its bets) and makes it the state to
    // search from when it is smaller than `own`, the reduction's cover; otherwise the state
    // goes back to that cover. Returns false when there is nothing to search from: out of
    // time, or stopped (a stop seen through `looks` is everyone's stop).
    auto buildStart = [&](bool reporting, AnnealingSearch<Mask>& state, uint64_t seed,
                          ProgressReporter& looks, std::vector<int32_t>& own, int32_t& built) {
      const auto stopped = [&] {
        if (reporting) takeStop();
        return false;
      };
      if (!state.start(looks) || !state.trackExactGains(looks)) return stopped();
      GreedyStart<Mask> greedy(problem, state, seed);
      for (int64_t picks = 1; !greedy.done(); ++picks) {
        if (stop.load(std::memory_order_relaxed) || Clock::now() >= deadline) return false;
        greedy.pick();
        if (reporting && picks % picksPerLook == 0) {
          if (in.seconds > 0)
            in.progress.setProgress(std::min(100, static_cast<int>(100 * Elapsed() / in.seconds)));
          if (in.progress.checkpoint()) return stopped();
        }
      }
      state.stopExactGains();
      if (!state.dropRedundant(looks)) return stopped();
      built = static_cast<int32_t>(state.chosen().size());
      if (state.chosen().size() < own.size()) {
        own = state.chosen();
        Lower(bestSoFar, built);
        return true;
      }
      if (!state.start(looks)) return stopped();
      for (size_t i = 0; i < own.size(); ++i) {
        if (i % kBetsPerLook == 0 && looks.stopPending()) return stopped();
        state.choose(own[i]);
      }
      return true;
    };
    // Runs one search to its budget; `own` ends as the smallest good enough cover it met.
    // `looks` answers stop requests; only the calling thread talks to the reporter.
    auto search = [&](bool reporting, bool fromNothing, AnnealingSearch<Mask>& state, uint64_t seed,
                      ProgressReporter& looks, std::vector<int32_t>& own, int64_t& made, int32_t& built) {
      own = best;
      auto look = [&] {
        if (!reporting) return;
        in.progress.setBetCount(bestSoFar.load(std::memory_order_relaxed));
        const double share =
            in.moves > 0 ? static_cast<double>(made) / static_cast<double>(in.moves) : Elapsed() / in.seconds;
        in.progress.setProgress(std::min(100, static_cast<int>(share * 100)));
        if (in.progress.checkpoint()) takeStop();
      };
      if (fromNothing) {
        if (!buildStart(reporting, state, seed, looks, own, built)) return;
        look();
      }
      state.reseed(seed);
      while (own.size() > fewest && !stop.load(std::memory_order_relaxed)) {
        if (state.goodEnough()) {
          if (state.chosen().size() < own.size()) own = state.chosen();
          Lower(bestSoFar, static_cast<int32_t>(own.size()));
          if (own.size() <= fewest) break;
          state.dropCheapest();
          continue;
        }
        if (in.moves > 0 && made >= in.moves) break;
        state.move();
        ++made;
        if (made % movesPerLook != 0) continue;
        if (Clock::now() >= deadline) break;
        look();
      }
    };
    // Two searches side by side (both cores), each with its own seed, the first from the
    // redundancy-free cover, the second from a start built from nothing when that is
    // affordable and turns out smaller (otherwise from the same cover). Building the start
    // takes about two minutes on 6/49 at n-2: with a shorter time the first search still makes
    // the table smaller. For a given seed and move budget each ends the same way.
    AnnealingSearch<Mask> second(problem, in.seed + 1);
    if (!fromScratch && !stop.load() && !second.copyFrom(first, in.progress)) takeStop();
    StopFlag helperLooks(stop);
    std::vector<int32_t> found[2];
    int64_t made[2] = {0, 0};
    int32_t built[2] = {0, 0};
    std::thread helper;
    try {
      helper = std::thread([&] {
        search(false, fromScratch, second, in.seed + 1, helperLooks, found[1], made[1], built[1]);
        helperDone.store(true);
      });
    } catch (const std::system_error&) {
      // no second thread to be had: the second search runs first on this one, same result
      search(true, fromScratch, second, in.seed + 1, in.progress, found[1], made[1], built[1]);
      helperDone.store(true);
    }
    search(true, false, first, in.seed, in.progress, found[0], made[0], built[0]);
    // the helper may still be searching: the stop button must still work
    while (!helperDone.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!stop.load() && in.progress.checkpoint()) takeStop();
    }
    if (helper.joinable()) helper.join();
    for (int s = 0; s < 2; ++s) {
      result.moves += made[s];
      if (built[s] > 0 && (result.built == 0 || built[s] < result.built)) result.built = built[s];
      if (found[s].size() < best.size()) best = found[s];
    }
  }

  BetTable table = TableOfKeys(in, problem, best);
  result.optimised.swap(table);
  result.count = result.optimised.count();
  in.progress.setBetCount(result.count);
  return result;
}

}  // namespace

OptimiseResult OptimiseReduction(const OptimiseInputs& in) {
  if (in.options.exact || in.reduced.count() == 0 || in.count == 0) return Unchanged(in);
  if (in.k < kMinK || in.k > kMaxK || in.v < in.k || in.v > 128 ||
      static_cast<size_t>(in.v) != in.numberList.size() || in.count > in.conditioned.count() ||
      in.conditioned.width() != in.k || in.reduced.width() != in.k)
    return Unchanged(in, NotRun("la base no corresponde a las tablas"));
  bool valid = true;
  const bool checked = ForEachInStretches(1, int64_t{in.count} + 1, in.progress, [&](int64_t b) {
    int previous = 0;
    for (int p = 0; p < in.k; ++p) {
      const int position = in.conditioned.bet(static_cast<int32_t>(b))[p];
      valid = valid && position > previous && position <= in.v;
      previous = position;
    }
  });
  if (!checked) return Stopped(in);
  if (!valid) return Unchanged(in, NotRun("una apuesta condicionada no es válida"));
  return in.v <= 64 ? Optimise<uint64_t>(in) : Optimise<Mask128>(in);
}

}  // namespace brontevaskil

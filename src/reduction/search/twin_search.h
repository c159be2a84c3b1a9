// The last step of the optimising pass: two annealing searches side by side (both cores), each
// with its own seed, the first from the best cover so far, the second from a start built from
// nothing when that is affordable and turns out smaller (otherwise from the same cover).
// Building that start takes about two minutes on 6/49 at n-2: with a shorter time the first
// search still makes the table smaller. For a given seed and move budget each ends the same
// way. Internal to OptimiseReduction.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "model/progress_reporter.h"
#include "reduction/core/beside_helper.h"
#include "reduction/search/annealing_search.h"
#include "reduction/search/greedy_start.h"
#include "reduction/search/search_budget.h"

namespace brontevaskil::reduction_detail {

struct TwinOutcome {
  int64_t moves = 0;  // of both searches
  int32_t built = 0;  // bets of the smallest start built from nothing (0: none)
  bool stopped = false;
};

namespace twin_search {

// Bets chosen again between two looks for a stop.
inline constexpr size_t kBetsPerLook = 4;

// Moves between two looks at the clock, the stop request and the progress display: a move
// judged from rows costs a few hundred word operations; otherwise a move may walk the
// neighbourhoods of its two bets, where on large systems nearly every bet walked misses the
// cache, so that looks come every 2^17 bets of neighbourhood (tens of ms on 6/49 at n-2).
inline int64_t MovesPerLook(bool rows, int v, int k, int swaps) {
  if (rows) return 1024;
  const auto around = static_cast<int64_t>(NeighbourhoodSize(v, k, swaps));
  return std::max<int64_t>(1, (int64_t{1} << 17) / around);
}

// Picks of the start built from nothing between two looks. A pick weighs every neighbour of
// a few bets, each from `words` words of rows, or from a few dozen counts (about 40 ms a pick
// on 6/49 at n-2).
template <typename Mask>
int64_t PicksPerLook(int64_t words, int v, int k, int swaps) {
  const auto around = static_cast<int64_t>(NeighbourhoodSize(v, k, swaps));
  const int64_t cost = GreedyStart<Mask>::kTargets * around * std::max<int64_t>(words, 32);
  return std::max<int64_t>(1, (int64_t{1} << 20) / cost);
}

// What the helper thread asks about a stop: the shared flag, never the host.
class StopFlag final : public ProgressReporter {
 public:
  explicit StopFlag(const std::atomic<bool>& stop) : stop_(stop) {}
  void setProgress(int) override {}
  bool checkpoint() override { return stop_.load(); }
  bool stopPending() override { return stop_.load(); }

 private:
  const std::atomic<bool>& stop_;
};

}  // namespace twin_search

template <typename Mask>
class TwinSearch {
 public:
  // `first` holds the best cover so far; `fewest`: no cover has fewer bets.
  TwinSearch(const CoverProblem& problem, AnnealingSearch<Mask>& first, ProgressReporter& progress,
             const SearchBudget& budget, size_t fewest)
      : p_(problem), first_(first), progress_(progress), budget_(budget), fewest_(fewest) {}

  // `best`: the cover to go on from, made the smallest good enough cover met.
  TwinOutcome run(std::vector<int32_t>& best, uint64_t seed) {
    best_ = &best;
    bestSoFar_.store(static_cast<int32_t>(best.size()));
    const bool fromScratch = GreedyStart<Mask>::Affordable(p_);
    AnnealingSearch<Mask> second(p_, seed + 1);
    if (!fromScratch && !stop_.load() && !second.copyFrom(first_, progress_)) takeStop();
    twin_search::StopFlag helperLooks(stop_);
    Side sides[2];
    RunBesideHelper(
        [&](bool onItsOwnThread) {
          // on this thread when alone: it then reports like the first
          search(!onItsOwnThread, fromScratch, second, seed + 1,
                 onItsOwnThread ? static_cast<ProgressReporter&>(helperLooks) : progress_, sides[1]);
        },
        [&] { search(true, false, first_, seed, progress_, sides[0]); },
        [&] {
          if (!stop_.load() && progress_.checkpoint()) takeStop();
        });
    for (const Side& side : sides) {
      outcome_.moves += side.made;
      if (side.built > 0 && (outcome_.built == 0 || side.built < outcome_.built)) outcome_.built = side.built;
      if (side.found.size() < best.size()) best = side.found;
    }
    return outcome_;
  }

 private:
  struct Side {
    std::vector<int32_t> found;  // the smallest good enough cover it met
    int64_t made = 0;            // moves
    int32_t built = 0;           // bets of its start built from nothing
  };

  void takeStop() {
    stop_.store(true);
    outcome_.stopped = true;
  }

  // Lowers the count shown unless the other search showed less.
  void lowerShown(int32_t now) {
    int32_t was = bestSoFar_.load(std::memory_order_relaxed);
    while (now < was && !bestSoFar_.compare_exchange_weak(was, now)) {
    }
  }

  // The display and the stop request, from the reporting search only.
  void look(bool reporting, int64_t made) {
    if (!reporting) return;
    progress_.setBetCount(bestSoFar_.load(std::memory_order_relaxed));
    const double share = budget_.moves > 0 ? static_cast<double>(made) / static_cast<double>(budget_.moves)
                                           : budget_.elapsed() / budget_.seconds;
    progress_.setProgress(std::min(100, static_cast<int>(share * 100)));
    if (progress_.checkpoint()) takeStop();
  }

  // Builds a start from nothing in `state` and makes it the state to search from when it is
  // smaller than `side.found`, the cover so far; otherwise the state goes back to that cover.
  // False when there is nothing to search from: out of time, or stopped (a stop seen through
  // `looks` is everyone's stop).
  bool buildStart(bool reporting, AnnealingSearch<Mask>& state, uint64_t seed, ProgressReporter& looks,
                  Side& side) {
    const auto stopped = [&] {
      if (reporting) takeStop();
      return false;
    };
    if (!state.start(looks) || !state.trackExactGains(looks)) return stopped();
    const int64_t picksPerLook = twin_search::PicksPerLook<Mask>(
        p_.rows != nullptr ? static_cast<int64_t>(p_.rows->words()) : 0, p_.v, p_.k, p_.swaps);
    GreedyStart<Mask> greedy(p_, state, seed);
    for (int64_t picks = 1; !greedy.done(); ++picks) {
      if (stop_.load(std::memory_order_relaxed) || SearchBudget::Clock::now() >= budget_.deadline)
        return false;
      greedy.pick();
      if (reporting && picks % picksPerLook == 0) {
        if (budget_.seconds > 0) progress_.setProgress(budget_.percentOfTime());
        if (progress_.checkpoint()) return stopped();
      }
    }
    state.stopExactGains();
    if (!state.dropRedundant(looks)) return stopped();
    side.built = static_cast<int32_t>(state.chosen().size());
    if (state.chosen().size() < side.found.size()) {
      side.found = state.chosen();
      lowerShown(side.built);
      return true;
    }
    if (!state.start(looks)) return stopped();
    for (size_t i = 0; i < side.found.size(); ++i) {
      if (i % twin_search::kBetsPerLook == 0 && looks.stopPending()) return stopped();
      state.choose(side.found[i]);
    }
    return true;
  }

  // Runs one search to its budget. `looks` answers stop requests; only the reporting search
  // talks to the host.
  void search(bool reporting, bool fromNothing, AnnealingSearch<Mask>& state, uint64_t seed,
              ProgressReporter& looks, Side& side) {
    side.found = *best_;
    if (fromNothing) {
      if (!buildStart(reporting, state, seed, looks, side)) return;
      look(reporting, side.made);
    }
    const int64_t movesPerLook = twin_search::MovesPerLook(p_.rows != nullptr, p_.v, p_.k, p_.swaps);
    state.reseed(seed);
    while (side.found.size() > fewest_ && !stop_.load(std::memory_order_relaxed)) {
      if (state.goodEnough()) {
        if (state.chosen().size() < side.found.size()) side.found = state.chosen();
        lowerShown(static_cast<int32_t>(side.found.size()));
        if (side.found.size() <= fewest_) break;
        state.dropCheapest();
        continue;
      }
      if (budget_.moves > 0 && side.made >= budget_.moves) break;
      state.move();
      ++side.made;
      if (side.made % movesPerLook != 0) continue;
      if (SearchBudget::Clock::now() >= budget_.deadline) break;
      look(reporting, side.made);
    }
  }

  const CoverProblem& p_;
  AnnealingSearch<Mask>& first_;
  ProgressReporter& progress_;
  const SearchBudget budget_;
  const size_t fewest_;
  const std::vector<int32_t>* best_ = nullptr;
  std::atomic<bool> stop_{false};
  std::atomic<int32_t> bestSoFar_{0};
  TwinOutcome outcome_;
};

}  // namespace brontevaskil::reduction_detail

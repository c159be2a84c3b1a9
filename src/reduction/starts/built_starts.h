// The starts of the optimising pass found apart from the conditioned table: put together
// (reduction/starts/: the pair-cover partition at two matches of K, the A/B split at n-3),
// searched for as whole orbits of a group (search/orbit_search.h) or over the whole system at
// a fixed size (search/fixed_size_search.h), the latter from the orbits' system. One is taken
// when the filters left every bet of it and it is smaller than the cover so far; the searches
// then go on from it. Internal to OptimiseReduction.
#pragma once

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <vector>

#include "model/progress_reporter.h"
#include "reduction/search/annealing_search.h"
#include "reduction/search/cover_keys.h"
#include "reduction/search/fixed_size_search.h"
#include "reduction/search/greedy_start.h"
#include "reduction/search/orbit_search.h"
#include "reduction/search/search_budget.h"
#include "reduction/search/twin_search.h"
#include "reduction/starts/partition_start.h"
#include "reduction/starts/triple_split_start.h"

namespace brontevaskil::reduction_detail {

struct BuiltStartsRequest {
  int v;
  int k;
  int swaps;
  uint64_t seed;
  SearchBudget budget;
};

template <typename Mask>
class BuiltStarts {
 public:
  // The share of the time left in which the pieces of the split start are searched for; the
  // searches over the whole system go on from it for the rest. Beyond this many bets around a
  // bet those searches make too few moves to lower the start (49 numbers at n-3, 260,000 bets
  // around each), while on 20 numbers (8,730) they take it from 13 bets to 12: the pieces then
  // get nearly all of the time.
  static constexpr double kShareOfPieces = 0.5;
  static constexpr double kShareOfPiecesWhenSlow = 0.9;
  static constexpr uint64_t kSlowNeighbourhood = uint64_t{1} << 16;

  // `state` holds `best`, the smallest cover so far, and is left holding it.
  BuiltStarts(const BuiltStartsRequest& request, const KeyIndex& index, AnnealingSearch<Mask>& state,
              std::vector<int32_t>& best, ProgressReporter& progress)
      : r_(request), index_(index), state_(state), best_(best), progress_(progress) {}

  int32_t built = 0;     // bets of the start taken (0: none)
  int64_t moves = 0;     // of the searches for the split start's pieces and the fixed-size search
  bool stopped = false;  // a stop came during one of those searches

  // The partition's bets, positions 0..v−1: the same for the same seed.
  std::vector<std::vector<int>> partition() const {
    return BuildPartitionStart(r_.v, r_.k, r_.swaps, r_.seed, [&] { return progress_.stopPending(); });
  }

  // Both starts where the level allows them. False on a stop before a cover is whole.
  bool tryAll() { return tryPartition() && trySplit(); }

  // A system known to hold the guarantee on the whole full system (`bets`, positions 0..v−1):
  // its conditioned bets and the fewest bets that restore the guarantee over the conditioned
  // bets, picked greedily (greedy_start.h), without the redundant ones; the cover to go on from
  // when smaller. False on a stop before a cover is whole.
  bool tryKnown(const CoverProblem& problem, const std::vector<std::vector<int>>& bets) {
    const std::vector<int32_t> keys = KeysOfConditioned<Mask>(index_, bets);
    if (keys.empty() || keys.size() >= best_.size()) return true;
    if (!state_.start(progress_)) return false;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (i % twin_search::kBetsPerLook == 0 && progress_.stopPending()) return false;
      state_.choose(keys[i]);
    }
    if (!state_.goodEnough() && GreedyStart<Mask>::Affordable(problem)) {
      if (!state_.trackExactGains(progress_)) return false;
      GreedyStart<Mask> greedy(problem, state_, r_.seed);
      for (size_t picks = 1; !greedy.done() && state_.chosen().size() < best_.size(); ++picks) {
        if (picks % twin_search::kBetsPerLook == 0 && progress_.stopPending()) return false;
        greedy.pick();
      }
      state_.stopExactGains();
    }
    // where picks would cost too much, an uncovered bet itself restores its own cover
    while (!state_.goodEnough() && state_.chosen().size() < best_.size()) {
      if (progress_.stopPending()) return false;
      state_.choose(state_.counts().uncovered().front());
    }
    if (!state_.dropRedundant(progress_)) return false;
    if (state_.goodEnough() && state_.chosen().size() < best_.size()) {
      best_ = state_.chosen();
      built = static_cast<int32_t>(best_.size());
      progress_.setBetCount(built);
      // on a full system it is the known system itself: the fixed-size search goes on from it
      if (keys.size() == bets.size() && keys.size() == best_.size()) {
        knownWhole_ = true;
        for (const std::vector<int>& bet : bets) {
          uint32_t m = 0;
          for (const int p : bet) m |= p < 32 ? uint32_t{1} << p : 0;
          fixedSizeStart_.push_back(m);
        }
      }
      return true;
    }
    return hold(best_, progress_);
  }

  // A full system covered entirely (`full`) of up to 30 numbers is searched for as whole orbits
  // of a group, during a share of the time left or for the moves asked for, until `fewest`
  // bets at the least; the searches over single bets go on from its system (the symmetry
  // released). False on a stop before a cover is whole.
  bool tryOrbits(bool full, size_t fewest) {
    const SearchBudget& b = r_.budget;
    if (!full || knownWhole_ || (b.seconds <= 0 && b.moves <= 0) || !OrbitSearchFits(r_.v, r_.k, r_.swaps))
      return true;
    const auto left = std::chrono::duration<double>((b.seconds - b.elapsed()) * kShareOfOrbits);
    const auto orbitsEnd = b.seconds > 0 ? SearchBudget::Clock::now() +
                                               std::chrono::duration_cast<SearchBudget::Clock::duration>(left)
                                         : SearchBudget::Clock::time_point::max();
    const auto stopRequested = [&] {
      if (b.seconds > 0) progress_.setProgress(b.percentOfTime());
      stopped = stopped || progress_.checkpoint();
      return stopped;
    };
    // groups of more elements than numbers make orbits too large for a system of a few of
    // them (bench/NOTES.md)
    OrbitSearchRequest request;
    request.v = r_.v;
    request.k = r_.k;
    request.swaps = r_.swaps;
    request.seed = r_.seed;
    request.moves = b.moves;
    request.fewest = fewest;
    request.mostOrder = static_cast<size_t>(r_.v);
    const OrbitSearchOutcome found = OrbitSearch(request, orbitsEnd, stopRequested, [&](size_t bets) {
      progress_.setBetCount(static_cast<int32_t>(std::min(bets, best_.size())));
    });
    moves += found.moves;
    fixedSizeStart_ = found.bets;
    std::vector<std::vector<int>> bets;
    for (const uint32_t bet : found.bets) {
      bets.emplace_back();
      for (uint32_t m = bet; m != 0; m &= m - 1) bets.back().push_back(std::countr_zero(m));
    }
    // after a stop the system is still taken: it is whole
    NullProgress unstoppable;
    return goOnFrom(KeysOfStart<Mask>(index_, bets), stopped ? unstoppable : progress_);
  }

  // A full system of a few numbers at one or two misses, covered entirely (`full`), is searched
  // for as a whole at a fixed number of bets, from the orbits' system when there is one, until
  // `fewest` bets at the least. False on a stop before a cover is whole.
  bool tryFixedSize(bool full, size_t fewest) {
    const SearchBudget& b = r_.budget;
    if (!full || (b.seconds <= 0 && b.moves <= 0) || !FixedSizeSearchFits(r_.v, r_.k, r_.swaps)) return true;
    const auto stopRequested = [&] {
      if (SearchBudget::Clock::now() >= b.deadline) return true;
      if (b.seconds > 0) progress_.setProgress(b.percentOfTime());
      stopped = stopped || progress_.checkpoint();
      return stopped;
    };
    const FixedSizeOutcome found = FixedSizeSearch(
        r_.v, r_.k, r_.swaps, r_.seed, b.moves, fewest, stopRequested,
        [&](size_t bets) { progress_.setBetCount(static_cast<int32_t>(std::min(bets, best_.size()))); },
        fixedSizeStart_);
    moves += found.moves;
    // after a stop the cover is still taken: it is whole
    NullProgress unstoppable;
    return goOnFrom(KeysOfStart<Mask>(index_, found.bets), stopped ? unstoppable : progress_);
  }

  // Makes `keys`, a whole cover, the cover to go on from when it is smaller. False on a stop
  // seen through `looks`.
  bool goOnFrom(const std::vector<int32_t>& keys, ProgressReporter& looks) {
    if (keys.empty() || keys.size() >= best_.size()) return true;
    if (!hold(keys, looks)) return false;
    // it covers every bet of K numbers, so every conditioned bet; checked all the same
    if (state_.goodEnough() && state_.chosen().size() < best_.size()) {
      best_ = state_.chosen();
      built = static_cast<int32_t>(best_.size());
      progress_.setBetCount(built);
      return true;
    }
    return hold(best_, looks);
  }

 private:
  bool tryPartition() {
    if (!PartitionStartFits(r_.v, r_.k, r_.swaps)) return true;
    const std::vector<int32_t> keys = KeysOfStart<Mask>(index_, partition());
    return !progress_.stopPending() && goOnFrom(keys, progress_);
  }

  // Its covers are searched for during a share of the time left now (the first step may have
  // taken much of it on large systems), or for the moves asked for.
  bool trySplit() {
    const SearchBudget& b = r_.budget;
    if ((b.seconds <= 0 && b.moves <= 0) || !TripleSplitStartFits(r_.v, r_.k, r_.swaps)) return true;
    const double share = NeighbourhoodSize(r_.v, r_.k, r_.swaps) > kSlowNeighbourhood ? kShareOfPiecesWhenSlow
                                                                                      : kShareOfPieces;
    const auto left = std::chrono::duration<double>((b.seconds - b.elapsed()) * share);
    const auto piecesEnd = b.seconds > 0 ? SearchBudget::Clock::now() +
                                               std::chrono::duration_cast<SearchBudget::Clock::duration>(left)
                                         : SearchBudget::Clock::time_point::max();
    const auto stopRequested = [&] {
      if (SearchBudget::Clock::now() >= piecesEnd) return true;
      if (b.seconds > 0) progress_.setProgress(b.percentOfTime());
      stopped = stopped || progress_.checkpoint();
      return stopped;
    };
    const TripleSplitStart split = BuildTripleSplitStart(r_.v, r_.seed, b.moves, best_.size(), stopRequested);
    moves += split.moves;
    // after a stop the start is still taken: it is a whole cover
    NullProgress unstoppable;
    return goOnFrom(KeysOfStart<Mask>(index_, split.bets), stopped ? unstoppable : progress_);
  }

  // Makes the state hold `keys` without their redundant bets. False on a stop.
  bool hold(const std::vector<int32_t>& keys, ProgressReporter& looks) {
    if (!state_.start(looks)) return false;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (i % twin_search::kBetsPerLook == 0 && looks.stopPending()) return false;
      state_.choose(keys[i]);
    }
    return state_.dropRedundant(looks);
  }

  // The orbit search's share of the time left; the searches over single bets have the rest.
  static constexpr double kShareOfOrbits = 0.5;

  // the start of the fixed-size search, masks of positions: the known system or the orbit
  // search's system
  std::vector<uint32_t> fixedSizeStart_;
  bool knownWhole_ = false;  // the known system, whole, is the cover so far
  const BuiltStartsRequest r_;
  const KeyIndex& index_;
  AnnealingSearch<Mask>& state_;
  std::vector<int32_t>& best_;
  ProgressReporter& progress_;
};

}  // namespace brontevaskil::reduction_detail

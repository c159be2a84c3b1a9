// The optimising pass on full systems of six-number bets at n-2: instead of trading bets of
// the whole system, it searches for the small covers the split start is made of
// (split_start.h). On 6/49 that start holds 4,265 bets after five minutes, where searches
// over the whole system level off near 5,100. Internal to OptimiseReduction.
#pragma once

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/progress_reporter.h"
#include "reduction/core/set_up_stop.h"
#include "reduction/search/cover_counts.h"
#include "reduction/starts/split_start.h"

namespace brontevaskil::reduction_detail {

// Whether the pass searches this way: a full system (every bet of six of the v numbers
// conditioned, once) at n-2 (two swaps).
inline bool SplitSearchFits(const CoverProblem& p) {
  return p.k == 6 && p.swaps == 2 && p.v >= kSplitStartMinNumbers && p.v <= kSplitStartMaxNumbers &&
         static_cast<uint64_t>(p.total) == kBinomial.value[p.v][6] &&
         static_cast<uint64_t>(p.index.distinctCount()) == kBinomial.value[p.v][6];
}

struct SplitOutcome {
  std::vector<int32_t> keys;  // the start's bets, completed, without redundant bets
  bool stopped = false;       // a stop request ended the search; keys is empty
  int64_t moves = 0;
};

// Neighbours visited per second when the start is turned into keys, counted low: the search
// ends early enough for that to fit in the time asked for (about 2 s on 6/49).
inline constexpr double kNeighboursPerSecond = 30e6;

// `moves` per side (0: until `deadline`); `stopRequested` is the host's stop, asked on the
// calling thread every few milliseconds; `onSmaller` hears of the bets of each smaller start.
template <typename Mask>
SplitOutcome SplitSearch(const CoverProblem& p, uint64_t seed, int64_t moves,
                         std::chrono::steady_clock::time_point deadline,
                         const std::function<bool()>& stopRequested,
                         const std::function<void(size_t)>& onSmaller, ProgressReporter& progress) {
  using Clock = std::chrono::steady_clock;
  SplitOutcome outcome;
  const auto around = static_cast<double>(NeighbourhoodSize(p.v, p.k, p.swaps));
  size_t bets = 0;
  const auto endNow = [&] {
    // the start must still be turned into keys: twice over each bet's neighbours
    const auto keep =
        std::chrono::duration<double>(2 * around * static_cast<double>(bets) / kNeighboursPerSecond);
    if (Clock::now() + std::chrono::duration_cast<Clock::duration>(keep) >= deadline) return true;
    outcome.stopped = outcome.stopped || stopRequested();
    return outcome.stopped;
  };
  SplitStart start = BuildSplitStart(p.v, seed, moves, endNow, [&](size_t now) {
    bets = now;
    onSmaller(now);
  });
  outcome.moves = start.moves;
  if (outcome.stopped) return outcome;

  std::vector<int32_t>& keys = outcome.keys;
  const auto stopped = [&] {
    outcome.stopped = true;
    keys.clear();
    return outcome;
  };
  // how many chosen bets lie within the level of each bet (full system: key = rank)
  std::vector<uint16_t> times;
  if (!FillInStretches(times, static_cast<size_t>(p.index.keySpace()), uint16_t{0}, progress))
    return stopped();
  auto mark = [&](Mask m) {
    ForEachNeighbour(m, p.v, p.swaps,
                     [&](Mask w) { ++times[static_cast<size_t>(p.index.find(ColexRank(w)))]; });
  };
  std::sort(start.bets.begin(), start.bets.end());
  start.bets.erase(std::unique(start.bets.begin(), start.bets.end()), start.bets.end());
  for (size_t i = 0; i < start.bets.size(); ++i) {
    if (i % 8 == 0 && progress.stopPending()) return stopped();
    Mask m = 0;
    for (uint64_t b = start.bets[i]; b != 0; b &= b - 1) m |= Mask{1} << std::countr_zero(b);
    keys.push_back(p.index.find(ColexRank(m)));
    mark(m);
  }
  // the few draws the start may leave (six numbers on one side), each covered by itself
  for (int32_t key = 0; key < p.index.keySpace(); ++key) {
    if (StopDuringSetUp(progress, key)) return stopped();
    if (times[static_cast<size_t>(key)] != 0) continue;
    keys.push_back(key);
    mark(MaskOfBet<Mask>(p.conditioned.bet(p.betOfKey[static_cast<size_t>(key)]), p.k));
  }
  // bets whose every neighbour another bet covers too, latest first
  for (size_t i = keys.size(); i-- > 0;) {
    if (i % 8 == 0 && progress.stopPending()) return stopped();
    const Mask m = MaskOfBet<Mask>(p.conditioned.bet(p.betOfKey[static_cast<size_t>(keys[i])]), p.k);
    bool redundant = true;
    ForEachNeighbour(m, p.v, p.swaps, [&](Mask w) {
      redundant = redundant && times[static_cast<size_t>(p.index.find(ColexRank(w)))] >= 2;
    });
    if (!redundant) continue;
    ForEachNeighbour(m, p.v, p.swaps,
                     [&](Mask w) { --times[static_cast<size_t>(p.index.find(ColexRank(w)))]; });
    keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return outcome;
}

}  // namespace brontevaskil::reduction_detail

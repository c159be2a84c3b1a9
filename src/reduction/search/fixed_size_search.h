// The optimising pass on full systems of a few numbers at one or two misses: a search over
// the bets of the whole system at a fixed number of bets, cost the draws left uncovered,
// moves that change one number of a bet, one bet fewer after each full cover (the annealer
// of small_covering.h with a draw as the required subset). Two seeds run side by side, one on
// each core. Within a minute (about 40 CPU-seconds) it reaches 38 bets on 12 numbers and 61 on
// 13 at n-1. Internal to the reduction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace brontevaskil::reduction_detail {

// Whether the search is made for v numbers, K per bet, `swaps` numbers of a draw missed.
bool FixedSizeSearchFits(int v, int k, int swaps);

struct FixedSizeOutcome {
  std::vector<std::vector<int>> bets;  // positions 0..v−1, a full cover; empty when not run
  int64_t moves = 0;                   // moves of both searches together
};

// `moves` per search (0: until `stopRequested`, asked every few thousand moves on the calling
// thread, answers true); both searches also end when one reaches `fewest` bets. `onSmaller`
// hears, on the calling thread, of the bets of each smaller cover. Both searches begin with
// the bets of `start` (masks of positions 0..v−1, a full cover found apart, or none). The
// smaller of the two covers; the same for the same seed, moves and start.
FixedSizeOutcome FixedSizeSearch(int v, int k, int swaps, uint64_t seed, int64_t moves, size_t fewest,
                                 const std::function<bool()>& stopRequested,
                                 const std::function<void(size_t)>& onSmaller,
                                 const std::vector<uint32_t>& start = {});

}  // namespace brontevaskil::reduction_detail

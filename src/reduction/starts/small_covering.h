// Coverings of a few points: blocks of k of the points 0..v−1 such that every required
// subset of t points lies inside some block. The split start of the optimising pass
// (split_start.h) is made of such pieces. Internal to the reduction.
//
// A greedy cover first, then simulated annealing as for covering designs: with b blocks it
// swaps a point of a block for a point of an uncovered subset, worse swaps accepted now and
// then, and each time every required subset is covered it records the blocks and gives up
// the block whose loss uncovers least. The result is the smallest full cover met, always a
// full cover, and the same for the same request when the moves asked for end it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace brontevaskil::reduction_detail {

struct SmallCoveringRequest {
  int v = 0;  // points, at most 32
  int k = 0;  // points per block, t < k ≤ v
  int t = 0;  // points per covered subset, at least 1
  // A t-subset that holds all the points of one of these masks needs no cover.
  std::vector<uint32_t> exempt;
  uint64_t seed = 1;
  int64_t moves = 0;  // annealing moves after the greedy cover; 0: until stopped
};

struct SmallCovering {
  std::vector<uint32_t> blocks;  // masks of points; empty only for a request out of range
  int64_t moves = 0;             // annealing moves made
};

// The smallest full cover met. The annealing ends after the moves asked for or when
// `stopRequested`, asked every few thousand moves, answers true; `onSmaller` hears of each
// smaller full cover (its blocks). Both are called on the calling thread.
SmallCovering FindSmallCovering(const SmallCoveringRequest& request,
                                const std::function<bool()>& stopRequested,
                                const std::function<void(size_t)>& onSmaller = {});

}  // namespace brontevaskil::reduction_detail

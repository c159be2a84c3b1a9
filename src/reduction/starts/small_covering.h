// Coverings of a few points: blocks of k of the points 0..v−1 such that every required
// subset of p points shares at least t points with some block (with p = t: lies inside
// one). The starts put together by the optimising pass (split_start.h,
// triple_split_start.h) are made of such pieces. Internal to the reduction.
//
// A greedy cover first (from the blocks given, if any), then simulated annealing as for
// covering designs: with b blocks it swaps a point of a block for a point of an uncovered
// subset, worse swaps accepted now and then, and each time every required subset is
// covered it records the blocks and gives up the block whose loss uncovers least. The
// result is the smallest full cover met, always a full cover, and the same for the same
// request when the moves asked for end it.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace brontevaskil::reduction_detail {

// The annealing's temperatures: each cycle cools from `start` to `end` over
// `cyclePerChange` moves per one-point change of the blocks, then starts hot again. The
// defaults suit pieces of a few dozen numbers; whole systems of six shared in five
// (fixed_size_search.h) want hotter, far longer cycles (bench/NOTES.md).
struct Cooling {
  double start = 0.3;
  double end = 0.1;
  int64_t cyclePerChange = 1;
};

struct SmallCoveringRequest {
  SmallCoveringRequest() = default;
  // The fields in order; those left out keep their defaults.
  SmallCoveringRequest(int v, int k, int t, std::vector<uint32_t> exempt = {}, uint64_t seed = 1,
                       int64_t moves = 0, int p = 0, Cooling cooling = {})
      : v(v), k(k), t(t), exempt(std::move(exempt)), seed(seed), moves(moves), p(p), cooling(cooling) {}

  int v = 0;  // points, at most 32
  int k = 0;  // points per block, t < k ≤ v
  int t = 0;  // points a required subset shares with its block, at least 1
  // A required subset that holds all the points of one of these masks needs no cover.
  std::vector<uint32_t> exempt;
  uint64_t seed = 1;
  int64_t moves = 0;  // annealing moves after the greedy cover; 0: until stopped
  int p = 0;          // points per required subset, t ≤ p ≤ k (0: t); at most 4 M subsets
  Cooling cooling;
  // Blocks the greedy cover begins with, when a construction comes near a cover; those not
  // of k of the v points are left out.
  std::vector<uint32_t> start;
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

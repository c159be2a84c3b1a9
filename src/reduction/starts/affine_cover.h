// A near cover of "three of every four" on 27 points, built from the affine space over the
// field of three elements: the points are the triples (x, y, z) of 0, 1, 2, and six base
// blocks are moved by the 27 translations (adding a fixed triple, each coordinate modulo 3).
// Four of the base blocks are two parallel lines, which three translations leave in place, so
// they give 9 blocks each; the other two give 27 each: 90 blocks. They leave 54 of the 17,550
// fours without three of their points in a block; a search from these blocks covers those
// and then needs fewer blocks than one from a greedy cover (on 27 points: 93 in seconds,
// 89 within minutes, where a greedy start stayed above 95). The base blocks came from a
// search over the orbits of the translations. Internal to the reduction.
#pragma once

#include <cstdint>
#include <vector>

namespace brontevaskil::reduction_detail {

inline constexpr int kAffinePoints = 27;

// The 90 blocks as masks of the points 0..26 (point 9x + 3y + z), moved onto the points
// 0..b−1 for 6 < b ≤ 27: a point b or above becomes the smallest of 0..b−1 not yet in its
// block, and blocks met twice are kept once (a four of the b points shares with a block at
// least what it did). Empty for any other b.
std::vector<uint32_t> AffineNearCoverOfFours(int b);

}  // namespace brontevaskil::reduction_detail

// The Steiner system S(3,6,22): 77 blocks of six of 22 points holding every triple of the
// points exactly once, the smallest possible cover of the triples of 22 numbers by bets of
// six. It comes from the extended binary Golay code: its 759 words of weight 8 are the blocks
// of S(5,8,24), and those through two fixed points, without them, are S(3,6,22).
// Internal to the reduction.
#pragma once

#include <cstdint>
#include <vector>

namespace brontevaskil::reduction_detail {

inline constexpr int kSteinerPoints = 22;

// The 77 blocks as masks of the points 0..21.
std::vector<uint32_t> SteinerSystem3622();

}  // namespace brontevaskil::reduction_detail

// The independent check of a library system: a plain count over every draw, with each draw
// and each bet a 64-bit mask of its numbers. It shares nothing with the searches that find
// the systems, so a fault there cannot hide here.
#pragma once

#include <cstdint>
#include <vector>

namespace brontevaskil {

// How many draws of `draw` numbers out of 1..v share fewer than `match` numbers with every
// bet (count bets of k numbers 1..v, one after another). 0: the system holds its guarantee.
// v ≤ 64; every C(v, draw) draw is visited (6 of 49 numbers: about a second).
int64_t CountUncoveredDraws(int v, int k, int draw, int match, const std::vector<uint8_t>& bets,
                            int32_t count);

}  // namespace brontevaskil

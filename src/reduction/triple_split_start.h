// A start for the optimising pass on six-number bets at n-3 (three of any six drawn numbers
// on one bet), put together from two small covers instead of searched for bet by bet.
// Internal to the reduction.
//
// The numbers are cut into A and B. A draw of six has three numbers in A or four in B.
//   - Bets of A hold every triple of A: the Steiner system S(3,6,22) when A has 22 numbers
//     (steiner_system.h), otherwise a searched cover (small_covering.h).
//   - Bets of B share three numbers with every four of B (a searched cover).
// On 24 numbers that gives 21 bets (A = 12: 15 + 6), on 30 numbers about 50, on 49 about 170
// (22 + 27: 77 + about 93).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace brontevaskil::reduction_detail {

// Whether the start is built for v numbers, K per bet, at `level`.
bool TripleSplitStartFits(int v, int k, int level);

struct TripleSplitStart {
  std::vector<std::vector<int>> bets;  // positions 0..v−1, six each; empty when stopped first
  int64_t moves = 0;                   // moves of the searches for the covers
};

// The covers of a few ways to cut the numbers are tried with a few moves each; those of the
// best cut are then searched for `moves` moves each (0: until `stopRequested`, asked every few
// thousand moves, answers true), unless the tried start is a fifth or more above `toBeat`
// bets, which a longer search does not bring it under. The same for the same inputs.
TripleSplitStart BuildTripleSplitStart(int v, uint64_t seed, int64_t moves, size_t toBeat,
                                       const std::function<bool()>& stopRequested);

}  // namespace brontevaskil::reduction_detail

// A start for the optimising pass on six-number bets at n-3 (three of any six drawn numbers
// on one bet), put together from two small covers instead of searched for bet by bet.
// Internal to the reduction.
//
// The numbers are cut into A and B. A draw of six has three numbers in A or four in B.
//   - Bets of A hold every triple of A: the Steiner system S(3,6,22) when A has 22 numbers
//     (steiner_system.h), otherwise a searched cover (small_covering.h).
//   - B is cut into three parts B0, B1, B2. Every four numbers of B hold a triple that lies in
//     one part, or has two numbers in a part Bi and one in the next, B(i+1 mod 3) (count the
//     four by part: 4, 3+1, 2+2, 2+1+1 all hold one). Bets of B hold every such triple
//     (a searched cover of just those triples). When B has 23 to 27 numbers, the Steiner
//     system on 22 of them and a few more bets (steiner_system.h) hold a triple of every four
//     too; those few bets are then searched for (fewer). When A is the Steiner system and B
//     has 25 to 27 numbers, B's fours are also searched from the affine near cover
//     (affine_cover.h). The smallest cover of B is taken.
// On 24 numbers that gives 21 bets (A = 12: 15 + 6), on 30 numbers 42 (12 + 18: 15 + 27), on
// 49 171 when the cuts are compared and 166 searched (22 + 27: 77 + 94, then 89).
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

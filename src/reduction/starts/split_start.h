// A start for the optimising pass on full systems of six-number bets at n-2 (four of any six
// drawn numbers on one bet), put together from covers of a few numbers instead of searched
// for bet by bet. Internal to the reduction.
//
// The numbers are cut into two sides X and Y, and each side into two halves. P_X holds triples
// of X such that every pair inside a half lies in one of them (a pair cover of each half), and
// P_Y likewise. The start is
//   - every union of a triple of P_X with a triple of P_Y, and
//   - on each side, sixes of that side's numbers holding every four of them that hold no
//     triple of the side's P (small_covering.h).
// Why it covers a draw:
//   - three numbers on each side: on each side two of them share a half, so some product bet
//     matches two plus two;
//   - four or five on X: when they hold a triple of P_X, that triple with a triple of P_Y
//     holding one of the draw's Y numbers matches three plus one; otherwise every four of them
//     lies in one of X's sixes; likewise with Y;
//   - six on one side: covered by that side's sixes unless each of their fours holds a triple
//     of P. Such rare draws are left for the caller to cover.
// On 6/49 the sides' sixes searched for five minutes give 4,265 bets, where a greedy cover
// of the whole system takes about 5,100 and the reduction 8,563.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace brontevaskil::reduction_detail {

// Numbers for which the start is built: from here on it beats the greedy start.
inline constexpr int kSplitStartMinNumbers = 30;
inline constexpr int kSplitStartMaxNumbers = 64;

struct SplitStart {
  std::vector<uint64_t> bets;  // masks of the numbers 0..v−1
  int64_t moves = 0;           // moves of the searches for the sixes of both sides
};

// Builds the start for v numbers (in the range above): the same for the same v, seed and
// moves. The sixes of each side are searched for on a thread of their own, each for
// `movesPerSide` moves (0: until stopped) or until `stopRequested` answers true; the smallest
// covers met make the start. `onSmaller` hears of the bets of each smaller start. Both are
// called on the calling thread only, every few milliseconds. Empty when out of range.
SplitStart BuildSplitStart(int v, uint64_t seed, int64_t movesPerSide,
                           const std::function<bool()>& stopRequested,
                           const std::function<void(size_t)>& onSmaller = {});

}  // namespace brontevaskil::reduction_detail

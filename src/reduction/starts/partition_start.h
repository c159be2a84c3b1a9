// A start for the optimising pass when a draw needs only two of its numbers on a bet (six of
// six at n-4, five at n-3, four at n-2, three at n-1), put together rather than searched for:
// the numbers are cut into K − 1 groups as equal as can be and, in each group, K-number bets
// hold every pair of the group's numbers (small_covering.h). A draw of K numbers has two in
// one group, which a bet of that group holds. On 6/49 (groups of 10, 10, 10, 10, 9) that is
// 4 + 4 + 4 + 4 + 3 = 19 bets, the smallest known, where the searches stall in the thirties.
// Internal to the reduction.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace brontevaskil::reduction_detail {

// Whether the start is built for v numbers, K per bet, at `level`: two matches, and groups
// small enough for the pair covers.
bool PartitionStartFits(int v, int k, int level);

// The bets as lists of positions 0..v−1, K each; the same for the same inputs. Empty when it
// does not fit or `stopRequested`, asked between the pair covers, answers true.
std::vector<std::vector<int>> BuildPartitionStart(int v, int k, int level, uint64_t seed,
                                                  const std::function<bool()>& stopRequested);

}  // namespace brontevaskil::reduction_detail

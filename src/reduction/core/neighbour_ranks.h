// The colexicographic ranks of the bets around a bet, without building each neighbour: for
// one swap, removing the a-th number and adding an outside position q shifts the index of
// the numbers between them by one, so every neighbour's rank is a precomputed sum for the
// removed number plus one binomial for q. Greedy covering spends nearly all its time here.
#pragma once

#include <cstdint>

#include "reduction/core/bet_mask.h"

namespace brontevaskil::reduction_detail {

// Calls f(rank) for the rank of every k-subset of the v positions within `swaps` swaps of
// m, m itself first. Same set as ForEachNeighbour followed by ColexRank, in another order.
template <typename Mask, typename F>
void ForEachNeighbourRank(Mask m, int v, int swaps, F&& f) {
  if (swaps >= 2) {
    ForEachNeighbour(m, v, swaps, [&](Mask w) { f(ColexRank(w)); });
    return;
  }
  const auto& C = kBinomial.value;
  int inside[BinomialTable::kMaxR];
  int k = 0;
  for (Mask x = m; x != 0; x &= x - 1) inside[k++] = LowestBit(x);
  uint64_t own[BinomialTable::kMaxR];   // C(p_i, i+1): the i-th number where it stands
  uint64_t up[BinomialTable::kMaxR];    // C(p_i, i+2): one place higher
  uint64_t down[BinomialTable::kMaxR];  // C(p_i, i): one place lower
  uint64_t rank = 0;
  for (int i = 0; i < k; ++i) {
    own[i] = C[inside[i]][i + 1];
    up[i] = i + 2 <= BinomialTable::kMaxR ? C[inside[i]][i + 2] : 0;
    down[i] = C[inside[i]][i];
    rank += own[i];
  }
  f(rank);
  if (swaps == 0 || k == v) return;

  // Outside positions q ascending, with how many numbers of m lie below each and the two
  // binomials q can meet: index c+1 when the removed number lies above q, c when below.
  uint64_t stay[128];
  uint64_t slide[128];
  int below[128];
  int nOut = 0;
  for (int q = 0, c = 0; q < v; ++q) {
    if (c < k && inside[c] == q) {
      ++c;
      continue;
    }
    below[nOut] = c;
    // above every number of m (c == k) q never stays below a removed one; at k = 12 the
    // binomial would lie outside the table
    stay[nOut] = c + 1 <= BinomialTable::kMaxR ? C[q][c + 1] : 0;
    slide[nOut] = C[q][c];
    ++nOut;
  }

  uint64_t rest[BinomialTable::kMaxR + 1];  // rank of m without the a-th number, q taking index j
  for (int a = 0; a < k; ++a) {
    // j = 0: every number below a moves up one place, every number above a keeps its own
    uint64_t sum = 0;
    for (int i = 0; i < a; ++i) sum += up[i];
    for (int i = a + 1; i < k; ++i) sum += own[i];
    rest[0] = sum;
    for (int j = 0; j < k - 1; ++j) {
      sum += j < a ? own[j] - up[j] : down[j + 1] - own[j + 1];
      rest[j + 1] = sum;
    }
    int o = 0;
    for (; o < nOut && below[o] <= a; ++o) f(rest[below[o]] + stay[o]);  // q below the removed number
    for (; o < nOut; ++o) f(rest[below[o] - 1] + slide[o]);  // q above it: one number fewer below q
  }
}

}  // namespace brontevaskil::reduction_detail

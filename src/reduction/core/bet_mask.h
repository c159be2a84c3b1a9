// A bet as a bit mask of its positions in the number list (bit p-1 for position p), and the
// walk over the bets within a number of swaps of it. 64 bits serve bases of up to 64
// numbers; larger bases (up to 90) use 128 bits.
#pragma once

#include <cstdint>

#include "model/combinatorics.h"

namespace brontevaskil::reduction_detail {

// Masks, their bit counts and ranks are the model's, shared with the evaluation.
using ::brontevaskil::BinomialTable;
using ::brontevaskil::ColexRank;
using ::brontevaskil::kBinomial;
using ::brontevaskil::LowestBit;
using ::brontevaskil::Mask128;
using ::brontevaskil::PopCount;

// Positions 1..v, k of them, ascending: the caller has checked them.
template <typename Mask>
Mask MaskOfBet(const uint8_t* positions, int k) {
  Mask m = 0;
  for (int i = 0; i < k; ++i) m |= Mask{1} << (positions[i] - 1);
  return m;
}

// How many bets lie within `swaps` swaps of a bet (itself included): Σ C(k,r)·C(v−k,r).
inline uint64_t NeighbourhoodSize(int v, int k, int swaps) {
  uint64_t total = 0;
  for (int r = 0; r <= swaps && r <= k && r <= v - k; ++r)
    total += kBinomial.value[k][r] * kBinomial.value[v - k][r];
  return total;
}

namespace neighbour_walk {
// Calls f(acc ^ bits[i1] ^ … ^ bits[ir]) for every r-subset i1 < … < ir of bits[start..n).
template <typename Mask, typename F>
void XorSubsets(const Mask* bits, int n, int r, int start, Mask acc, F& f) {
  if (r == 0) {
    f(acc);
    return;
  }
  for (int i = start; i <= n - r; ++i) XorSubsets(bits, n, r - 1, i + 1, acc ^ bits[i], f);
}
}  // namespace neighbour_walk

// Calls f(w) for every k-subset w of the v positions that shares at least k − swaps bits
// with m (m itself first). The order is fixed but carries no meaning: every use is a set.
template <typename Mask, typename F>
void ForEachNeighbour(Mask m, int v, int swaps, F&& f) {
  Mask inside[128];
  Mask outside[128];
  int nIn = 0;
  int nOut = 0;
  for (int p = 0; p < v; ++p) {
    const Mask bit = Mask{1} << p;
    if (m & bit)
      inside[nIn++] = bit;
    else
      outside[nOut++] = bit;
  }
  f(m);
  for (int r = 1; r <= swaps && r <= nIn && r <= nOut; ++r) {
    auto addOutside = [&](Mask withoutSome) {
      neighbour_walk::XorSubsets(outside, nOut, r, 0, withoutSome, f);
    };
    neighbour_walk::XorSubsets(inside, nIn, r, 0, m, addOutside);
  }
}

}  // namespace brontevaskil::reduction_detail

// A bet as a bit mask of its positions in the number list (bit p-1 for position p), and the
// walk over the bets within a number of swaps of it. 64 bits serve bases of up to 64
// numbers; larger bases (up to 90) use 128 bits.
#pragma once

#include <bit>
#include <cstdint>

#include "model/binomial.h"

namespace brontevaskil::reduction_detail {

__extension__ using Mask128 = unsigned __int128;

inline int PopCount(uint64_t m) {
  return std::popcount(m);
}
inline int PopCount(Mask128 m) {
  return std::popcount(static_cast<uint64_t>(m)) + std::popcount(static_cast<uint64_t>(m >> 64));
}
inline int LowestBit(uint64_t m) {
  return std::countr_zero(m);
}
inline int LowestBit(Mask128 m) {
  const auto low = static_cast<uint64_t>(m);
  return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<uint64_t>(m >> 64));
}

// Positions 1..v, k of them, ascending: the caller has checked them.
template <typename Mask>
Mask MaskOfBet(const uint8_t* positions, int k) {
  Mask m = 0;
  for (int i = 0; i < k; ++i) m |= Mask{1} << (positions[i] - 1);
  return m;
}

// The exact binomials are the model's, shared with the evaluation.
using ::brontevaskil::BinomialTable;
using ::brontevaskil::kBinomial;

// The colexicographic rank of a set of k bits: a dense number 0..C(v,k)-1 for k-subsets of
// v positions, so that a table of that size can find a bet without searching.
template <typename Mask>
uint64_t ColexRank(Mask m) {
  uint64_t rank = 0;
  for (int i = 1; m != 0; ++i) {
    rank += kBinomial.value[LowestBit(m)][i];
    m &= m - 1;
  }
  return rank;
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

// Counting and numbering subsets: exact binomials from a table, counts beyond it, and the two
// orders the program numbers k-subsets in: colexicographic for bit masks (the reduction's keys)
// and lexicographic for ascending lists (the generation order, the exact count's ranks).
#pragma once

#include <bit>
#include <cstdint>

namespace brontevaskil {

// C(n, r) for n <= 128, r <= 12; every entry fits in 64 bits (C(128,12) is about 2.3e16).
// A constexpr table, so hot loops read instead of compute.
struct BinomialTable {
  static constexpr int kMaxN = 128;
  static constexpr int kMaxR = 12;
  uint64_t value[kMaxN + 1][kMaxR + 1] = {};
  constexpr BinomialTable() {
    for (int n = 0; n <= kMaxN; ++n) {
      value[n][0] = 1;
      for (int r = 1; r <= kMaxR; ++r) value[n][r] = n == 0 ? 0 : value[n - 1][r - 1] + value[n - 1][r];
    }
  }
};
inline constexpr BinomialTable kBinomial;

// C(n, r), 0 outside 0 <= r <= n; n and r within the table.
constexpr uint64_t Binomial(int n, int r) {
  return r < 0 || n < 0 || r > n ? 0 : kBinomial.value[n][r];
}

// C(v, k) as a floating count, for sizes that may pass 64 bits (shown, or compared with a
// limit); 0 when k > v.
double CombinationCount(int v, int k);

// C(v, k) exactly for any v and k; 0 when k is out of 0..v or the count passes 64 bits.
uint64_t ExactCombinationCount(int v, int k);

// Bit sets of up to 128 positions: 64 bits serve bases of up to 64 numbers.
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

// The colexicographic rank of a set of k bits: a dense number 0..C(v,k)-1 for the k-subsets of
// v positions, so that a table of that size can find a set without searching.
template <typename Mask>
uint64_t ColexRank(Mask m) {
  uint64_t rank = 0;
  for (int i = 1; m != 0; ++i) {
    rank += kBinomial.value[LowestBit(m)][i];
    m &= m - 1;
  }
  return rank;
}

// The lexicographic rank 0..C(v,k)-1 of the ascending positions p[0] < … < p[k-1] of 0..v-1:
// the place of the subset in the order the full system is generated in.
uint64_t LexRank(const int* p, int v, int k);
// The subset of that rank (rank < C(v, k)), as ascending positions into p[0..k-1].
void LexUnrank(uint64_t rank, int v, int k, int* p);

}  // namespace brontevaskil

// Exact binomial coefficients C(n, r) for the sizes this program meets: pools of up to 128
// numbers and subsets of up to 12. A constexpr table, so hot loops read instead of compute.
#pragma once

#include <cstdint>

namespace brontevaskil {

// C(n, r) for n <= 128, r <= 12; every entry fits in 64 bits (C(128,12) is about 2.3e16).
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

}  // namespace brontevaskil

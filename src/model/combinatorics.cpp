#include "model/combinatorics.h"

#include <algorithm>
#include <numeric>

namespace brontevaskil {

double CombinationCount(int v, int k) {
  if (k <= 0) return 1.0;
  double numerator = 1.0;
  double denominator = 1.0;
  for (int i = 0; i < k; ++i) {
    numerator *= static_cast<double>(v - i);
    denominator *= static_cast<double>(k - i);
  }
  if (v < k && v >= 0) return 0.0;
  return numerator / denominator;
}

uint64_t ExactCombinationCount(int v, int k) {
  if (k < 0 || v < 0 || k > v) return 0;
  k = std::min(k, v - k);
  // C(v-k+i, i) step by step; dividing by the common factor first keeps every step exact
  uint64_t c = 1;
  for (int i = 1; i <= k; ++i) {
    const uint64_t g = std::gcd(c, static_cast<uint64_t>(i));
    const uint64_t factor = static_cast<uint64_t>(v - k + i) / (static_cast<uint64_t>(i) / g);
    if (__builtin_mul_overflow(c / g, factor, &c)) return 0;
  }
  return c;
}

namespace {

// C(n, r) from the table where it reaches, computed beyond it.
uint64_t Count(int n, int r) {
  return n <= BinomialTable::kMaxN && r <= BinomialTable::kMaxR ? Binomial(n, r)
                                                                : ExactCombinationCount(n, r);
}

}  // namespace

uint64_t LexRank(const int* p, int v, int k) {
  // the subsets after this one: for each place i, those with a larger number there and the
  // same numbers before it
  uint64_t after = 0;
  for (int i = 0; i < k; ++i) after += Count(v - 1 - p[i], k - i);
  return Count(v, k) - 1 - after;
}

void LexUnrank(uint64_t rank, int v, int k, int* p) {
  // place i takes the smallest x whose subsets (those with x there) reach past `rank`
  int x = 0;
  for (int i = 0; i < k; ++i, ++x) {
    for (; x < v - 1; ++x) {
      const uint64_t with = Count(v - x - 1, k - i - 1);
      if (rank < with) break;
      rank -= with;
    }
    p[i] = x;
  }
}

}  // namespace brontevaskil

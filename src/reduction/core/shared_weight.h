// From counts per subset to the weight of the bets near a bet, by inclusion and exclusion. Both
// the reduction's gains (cover/subset_counts.h) and the optimising pass's exact gains
// (search/cover_counts.h) keep, per subset of numbers, the weight of the uncovered bets holding
// it; summed over the j-subsets of a bet m that is Σ weight(w)·C(|w ∩ m|, j) over those bets.
#pragma once

#include <cstdint>

#include "reduction/core/bet_mask.h"

namespace brontevaskil::reduction_detail {

// `held[j]` for j = low..k: Σ over the weighed bets w of weight(w)·C(|w ∩ m|, j) (held[k]: the
// weight of m itself). Returns the weight of the bets sharing at least `low` numbers with m.
inline int64_t WeightSharingAtLeast(const int64_t* held, int k, int low) {
  // shared[j]: the weight sharing exactly j numbers with m
  int64_t shared[BinomialTable::kMaxR + 1] = {};
  int64_t total = 0;
  for (int j = k; j >= low; --j) {
    shared[j] = held[j];
    for (int above = j + 1; above <= k; ++above)
      shared[j] -= static_cast<int64_t>(kBinomial.value[above][j]) * shared[above];
    total += shared[j];
  }
  return total;
}

}  // namespace brontevaskil::reduction_detail

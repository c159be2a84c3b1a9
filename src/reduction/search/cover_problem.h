// The cover problem of the optimising pass: the conditioned bets, their keys and what may stay
// uncovered. Internal to OptimiseReduction.
#pragma once

#include <cstdint>
#include <vector>

#include "model/bet_table.h"
#include "reduction/core/key_index.h"
#include "reduction/search/cover_rows.h"

namespace brontevaskil::reduction_detail {

// What every search reads and no search writes.
struct CoverProblem {
  const KeyIndex& index;
  std::vector<int32_t> betOfKey;  // a conditioned bet (1-based) carrying each key
  const BetTable& conditioned;
  int v;
  int k;
  int swaps;
  int64_t total;                    // conditioned bets, copies included
  int64_t allowed;                  // weight that may stay uncovered
  const CoverRows* rows = nullptr;  // when affordable
};

}  // namespace brontevaskil::reduction_detail

// Running counts of a guarantees calculation: one per worker, merged at the end. Merging
// sums counts and keeps the extreme bounds, so the result does not depend on which worker
// scored which draw, nor in what order.
#pragma once

#include <array>
#include <cstdint>

#include "evaluation/guarantee_table.h"

namespace brontevaskil {

// Bets of one draw per number of hits (0..12).
using HitHistogram = std::array<int32_t, 16>;

class GuaranteeTally {
 public:
  explicit GuaranteeTally(int k);

  // Adds one candidate draw, given how many bets have each number of hits.
  void addDraw(const HitHistogram& betsByHits);
  void merge(const GuaranteeTally& other);
  // The table for `total` candidate draws, cumulative percentages included.
  GuaranteeTable finish(int32_t total) const;

 private:
  int k_;
  std::array<GuaranteeRow, kGuaranteeIndexes> rows_{};
};

}  // namespace brontevaskil

// Generating full systems: every K-subset of the base, in lexicographic order (the counts are
// in model/combinatorics.h).
#pragma once

#include <cstdint>
#include <string>

#include "model/bet_table.h"
#include "model/combinatorics.h"
#include "model/progress_reporter.h"

namespace brontevaskil {

struct GenerationResult {
  int32_t count = 0;
  // Set when the table could not be made (count beyond 32 bits, not enough memory);
  // the caller shows "ERROR: " + error.
  std::string error;
  bool ok() const { return error.empty(); }
};

// Fills `table` (index-coded, width k) with every k-subset of 1..v in lexicographic order.
// k must be 2..12, otherwise nothing is written. Calls progress.checkpoint() after every
// 2000th bet; the generator itself never stops early.
GenerationResult GenerateFullSystem(int v, int k, BetTable& table, ProgressReporter& progress);

// Every q-subset of 1..n in a table of width w (q ≤ w ≤ 12); positions q+1..w hold 99.
// q must be 1..12, otherwise nothing is written.
GenerationResult GenerateSubsetsPadded(int n, int q, int w, BetTable& table, ProgressReporter& progress);

inline constexpr uint8_t kPaddingFiller = 99;

}  // namespace brontevaskil

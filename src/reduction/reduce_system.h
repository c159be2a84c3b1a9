// The covering reduction: picks from the conditioned table a smaller set of bets that still
// covers it at the guarantee level, repeating in cycles over shuffled candidate orders and
// keeping the smallest result.
#pragma once

#include <cstdint>
#include <vector>

#include "model/base_combination.h"
#include "model/bet_table.h"
#include "model/message.h"
#include "model/progress_reporter.h"
#include "model/random_source.h"
#include "reduction/reduction_options.h"

namespace brontevaskil {

struct ReductionInputs {
  // Index-coded, width K, values ascending within a bet; bets 1..count are reduced in
  // this order (an imported system keeps its file order). May hold the same bet twice.
  const BetTable& conditioned;
  int32_t count;
  // The base's numbers in ascending order: position p is numberList[p-1]. Size V.
  const std::vector<uint8_t>& numberList;
  int v;
  int k;
  GuaranteeLevel level;  // 0..4: n .. n-4; limited to K-1
  EffectiveReductionOptions options;
  // True when every K-subset of the base is present exactly once (from scratch, nothing
  // filtered): the initial gains then have a closed form.
  bool allPresent;
  RandomSource& random;
  ProgressReporter& progress;
};

struct ReductionResult {
  // Number-coded, width K, numbers ascending within a bet: the best set found.
  // Empty whenever `count` is 0 (stopped before any pass finished, or failed).
  BetTable reduced;
  int32_t count = 0;
  // The cycle (1-based) in which `reduced` was obtained; 0 when nothing was obtained.
  int64_t cycleFound = 0;
  // Passes finished, including those that did not improve on the best.
  int64_t cycles = 0;
  bool stopped = false;
  // Set when the run was refused or failed; the caller shows it. `count` is then 0.
  Message error;
  bool ok() const { return error.empty(); }
};

// Runs the strategy that V and the level call for (sequential for large problems, greedy
// otherwise). Calls progress.checkpoint() at the run's yield points and returns at once,
// keeping the best result so far, when it answers true.
ReductionResult ReduceSystem(const ReductionInputs& inputs);

// The strategy choice: V >= 54 sequential at every level; 25..53 greedy for n and n-1;
// up to 24 greedy for n, n-1 and n-2.
enum class ReductionStrategy { Greedy, Sequential };
ReductionStrategy ChooseReductionStrategy(int v, GuaranteeLevel level);

}  // namespace brontevaskil

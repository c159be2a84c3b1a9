// The bets a system does not need: those whose every draw reached at the guarantee level is
// reached by another bet kept (repeated bets, bets dominated by others). Removing them keeps
// every draw the system reached, so the level and its percentage stay as they were.
#pragma once

#include <cstdint>
#include <vector>

#include "model/base_combination.h"
#include "model/bet_table.h"
#include "model/message.h"
#include "model/progress_reporter.h"

namespace brontevaskil {

struct RedundantInputs {
  const BetTable& draws;  // index-coded, as RepairInputs::draws
  int32_t drawCount;
  const BetTable& system;  // index-coded positions 1..v
  int v;
  int k;
  GuaranteeLevel level;
  ProgressReporter& progress;
};

struct RedundantResult {
  std::vector<int32_t> removed;  // bets of the system (1-based), ascending
  std::vector<int32_t> kept;     // the others, ascending
  bool stopped = false;
  Message error;
  bool ok() const { return error.empty() && !stopped; }
};

// Looks at the bets latest first, so that of two equal bets the later one goes. Calls
// progress.checkpoint() every few bets.
RedundantResult FindRedundantBets(const RedundantInputs& inputs);

}  // namespace brontevaskil

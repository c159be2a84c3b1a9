// The guarantees and percentages engine: scores every bet of the evaluated system against
// every candidate draw of a basis and condenses the result into a GuaranteeTable.
#pragma once

#include <cstdint>
#include <optional>

#include "evaluation/candidate_draws.h"
#include "evaluation/guarantee_table.h"
#include "model/bet_table.h"
#include "model/message.h"
#include "model/progress_reporter.h"

namespace brontevaskil {

struct GuaranteeOptions {
  // Workers scoring draws: 0 picks the machine's cores for large jobs and one for small
  // ones. The table is the same for any number.
  int threads = 0;
};

struct GuaranteeResult {
  std::optional<GuaranteeTable> table;  // empty when stopped or refused
  bool stopped = false;
  Message error;  // why the calculation was refused (count or memory too large)
};

// Candidate draws between two checkpoints, and bets scored between two checkpoints (the
// same budget as one checkpoint every 1300 bets of a draw, counted across draws since a
// draw here costs far less than a scan of every bet).
inline constexpr int32_t kDrawsPerCheckpoint = 300;
inline constexpr int64_t kBetsPerCheckpoint = 1300LL * 300LL;

// Runs one calculation over `basis` for the number-coded `evaluated` table of K numbers per
// bet. `progress` receives the fraction done and is asked for a stop request at every
// checkpoint, always from the calling thread; a stop gives no table.
GuaranteeResult CalculateGuarantees(const GuaranteeBasis& basis, const BetTable& evaluated, int k,
                                    ProgressReporter& progress, const GuaranteeOptions& options = {});

// The same over a prepared list of number-coded draws (0 = no number). The list is put in
// ascending order in place, which does not change the table.
GuaranteeResult ScoreCandidateDraws(BetTable& draws, const BetTable& evaluated, int k,
                                    ProgressReporter& progress, const GuaranteeOptions& options = {});

}  // namespace brontevaskil

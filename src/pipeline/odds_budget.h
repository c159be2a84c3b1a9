// "Apuestas y probabilidades": what each guarantee level costs and what it gives over the
// whole game. For the conditioned system, one reduction per level the player could choose
// (one pass, with the optimising pass when it is ticked), and the exact chance that the
// reduced system gets at least h numbers right in a draw of the game.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "evaluation/game_odds.h"
#include "model/bet_table.h"
#include "model/progress_reporter.h"
#include "model/random_source.h"
#include "reduction/reduction_options.h"

namespace brontevaskil {

struct OddsBudgetInputs {
  const BetTable* conditioned = nullptr;  // index-coded on numberList, bets 1..count
  int32_t count = 0;
  std::vector<uint8_t> numberList;
  int highest = 49;
  int k = 6;
  // The player's options; each level is reduced with them, in one pass and to 100%.
  EffectiveReductionOptions options;
  // Every K-subset of the numbers is there once (from scratch, nothing filtered).
  bool allPresent = false;
  RandomSource* random = nullptr;
};

struct OddsBudgetPoint {
  GuaranteeLevel level = 0;
  int32_t bets = 0;
  std::array<Fraction, kMaxK + 1> atLeastHits{};  // best bet with at least h right
};

struct OddsBudget {
  std::vector<OddsBudgetPoint> points;  // levels n, n-1, ... in order, those that finished
  bool stopped = false;
  Message error;
};

// Levels n .. min(n-4, n-(K-1)); a stop ends the run with the levels done so far.
OddsBudget CalculateOddsBudget(const OddsBudgetInputs& in, ProgressReporter& progress);

}  // namespace brontevaskil

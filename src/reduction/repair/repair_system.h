// Mending a system that misses some draws: the fewest bets to add so that every draw gets
// the guarantee level again, every bet of the system kept (a player who bought them buys only
// the new ones). A greedy choice first, then a search over the added bets alone, the old ones
// fixed: two added bets are traded for one whenever one covers what only they covered.
#pragma once

#include <cstdint>

#include "model/base_combination.h"
#include "model/bet_table.h"
#include "model/message.h"
#include "model/progress_reporter.h"

namespace brontevaskil {

struct RepairInputs {
  // Index-coded K positions 1..v: the draws every draw must be reached among (the full
  // system of the marked numbers, or what the filters kept). Added bets are taken from them,
  // so every filter holds for them too.
  const BetTable& draws;
  int32_t drawCount;
  // The system to mend, index-coded (positions 1..v); any bets, draws or not.
  const BetTable& system;
  int v;
  int k;
  GuaranteeLevel level;  // 0..4: n .. n-4
  uint64_t seed = 1;     // the greedy's choice among equal bets
  // The search ends this many seconds after it began (0: when no trade is left).
  double seconds = 0;
  ProgressReporter& progress;
};

struct RepairResult {
  BetTable added{6, BetCoding::Index};  // the bets to add, index-coded
  int32_t addedCount = 0;
  int32_t greedyCount = 0;     // bets the greedy choice added, before the search
  int64_t holesBefore = 0;     // draws the system missed
  bool nothingToMend = false;  // the system already reaches every draw
  bool stopped = false;        // a stop request ended the run: nothing is added
  Message error;
  bool ok() const { return error.empty() && !stopped; }
};

// Calls progress.checkpoint() after each bet added and every few trades tried.
RepairResult RepairSystem(const RepairInputs& inputs);

// "The system already reaches the level in every draw: there is nothing to mend."
Message NothingToMendMessage();

}  // namespace brontevaskil

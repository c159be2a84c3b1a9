// The candidate draws of a guarantees calculation: the list of combinations that count as
// the possible draws (the full system, the imported or conditioned bets, or every m-subset).
#pragma once

#include <cstdint>
#include <vector>

#include "model/bet_table.h"
#include "model/message.h"
#include "model/progress_reporter.h"

namespace brontevaskil {

enum class GuaranteeBasisKind { FullSystem, Imported, Conditioned, HitsLevel };

struct GuaranteeBasis {
  GuaranteeBasisKind kind = GuaranteeBasisKind::FullSystem;
  // The base's number list: position p (1..V) is entry p-1. Translates index-coded tables.
  std::vector<uint8_t> numberList;
  const BetTable* imported = nullptr;     // number-coded
  const BetTable* conditioned = nullptr;  // index-coded
  int hitsLevel = 0;                      // m = 1..6 for HitsLevel
};

struct CandidateDraws {
  // Number-coded, K positions per draw; a position without a number holds 0.
  BetTable draws;
  // Each draw's numbers ascend with the empty positions last, and the draws ascend: true of
  // the generated lists when the number list ascends, so they need no sorting.
  bool ordered = false;
  bool stopped = false;
  Message error;  // set when the list cannot be made
};

// Builds the list of the basis. Generated lists pass `progress` to the generator; a stop
// requested while generating is reported as `stopped`.
CandidateDraws BuildCandidateDraws(const GuaranteeBasis& basis, int k, ProgressReporter& progress);

}  // namespace brontevaskil

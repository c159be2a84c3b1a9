// The computation that turns the base into a system: the full system (or the imported bets),
// the filters, the conditioned table and, when asked for, the covering reduction. It shows
// nothing: every message is handed back in the result, and the new tables are built aside
// so that the owner's tables stay valid until the run ends. It may run on a worker thread;
// a stop is asked for through the ProgressReporter's checkpoint().
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "filters/apply_filters.h"
#include "filters/filter_settings.h"
#include "model/base_combination.h"
#include "model/bet_table.h"
#include "model/message.h"
#include "model/progress_reporter.h"
#include "model/random_source.h"
#include "reduction/reduction_options.h"

namespace brontevaskil {

struct ComputeRequest {
  const BaseCombination& base;  // V, K and the origin; its number list is built here
  // The filters. The run switches off a bet-group filter without bets, and the filters that
  // need six numbers when K is not 6, for good.
  FilterSettings& filters;
  // Tipo is the guarantee level (the same value as the main window's level list).
  const ReductionOptions& options;
  // The imported bets (number-coded, width K), read when the base comes from a file. They are
  // index-coded into a copy: this table stays as it is.
  const BetTable* imported = nullptr;
  bool generateToDisk = false;  // only count the full system
  RandomSource& random;
  ProgressReporter& progress;
  // The optimising pass, when the options ask for it: its seed, and the moves that end it
  // before its seconds are up (0: only the seconds), which make a run repeatable.
  uint64_t optimiseSeed = 1;
  int64_t optimiseMoves = 0;
  // A system of the library for the base's V, K and level, index-coded 1..V and already
  // checked, from which the optimising pass starts on a full system; null when none.
  const BetTable* knownSystem = nullptr;
  int32_t knownCount = 0;
};

enum class ComputeEnding {
  NotStarted,       // the base has fewer numbers than K; nothing changed
  CountedOnly,      // generate-to-disk mode: the full system was counted, nothing more
  Stopped,          // stopped during generation or filters: conditioned and reduced "0"
  Failed,           // a count beyond 32 bits, memory, bad input: the error is in messages
  NoBetsLeft,       // the filters removed every bet
  ConditionedOnly,  // conditioned table made, not reduced (exact count refused or failed)
  Done,             // the reduced table is the result (also after a stopped reduction)
};

struct ComputeResult {
  ComputeEnding ending = ComputeEnding::NotStarted;
  // To show, in order (the bet-group warning, then an error).
  std::vector<Message> messages;
  bool betGroupFilterDisabled = false;  // a bet group named a file but had no bets

  // The counts the main window shows afterwards.
  int32_t initialCount = 0;
  int32_t conditionedCount = 0;
  int32_t reducedCount = 0;
  // The fewest bets any system of the base's numbers with the guarantee asked for can have
  // (reduction/lower_bound.h); 0 when no reduction ran.
  int32_t lowerBound = 0;
  // The tables that go with those counts; empty where the count is 0. Unless the run did not
  // start, the owner replaces its conditioned and reduced tables with these.
  BetTable conditioned{6, BetCoding::Index};
  BetTable reduced{6, BetCoding::Number};
  std::vector<uint8_t> numberList;  // the base's numbers, position p at entry p - 1

  EliminationCounts eliminations;
  // The filters that were on when the filters ran, in FilterId order.
  std::array<bool, kFilterCount> filtersRun{};
  bool allPresent = false;  // from scratch and no bet eliminated

  // The reduction options as this run acted on them (level limited to K, percentage, mode).
  EffectiveReductionOptions effectiveOptions;
  bool reductionRan = false;
  bool reductionStopped = false;
  bool exactCountAdjusted = false;
  bool optimised = false;               // the optimising pass made the reduced table
  int32_t reducedBeforeOptimising = 0;  // the reduction's own count, when the pass ran
  int64_t cycles = 0;
  int64_t cycleFound = 0;

  bool replacesTables() const { return ending != ComputeEnding::NotStarted; }
};

// Steps before the run starts, on the caller's thread: the V < K refusal (returns false), and
// the bet-group filter switched off when one of its groups names a file but has no bets.
// Messages are appended to `result`.
bool CheckBeforeCompute(const BaseCombination& base, FilterSettings& filters, ComputeResult& result);

// The whole computation: the checks above, then generation or index-coding, filters,
// conditioned table, exact-count check, reduction or decoding.
ComputeResult ComputeSystem(const ComputeRequest& request);

}  // namespace brontevaskil

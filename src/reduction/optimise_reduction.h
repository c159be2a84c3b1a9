// An optional pass after the reduction that makes the reduced table smaller while keeping
// its guarantee: first it drops the bets whose covered bets are all covered by others, then
// it searches, for a time or a number of moves, for a cover with one bet fewer, again and
// again. Every bet it keeps is a conditioned bet, so every filter holds for every bet
// played, and the conditioned bets it covers at the level never fall below what is required.
#pragma once

#include <cstdint>
#include <vector>

#include "model/base_combination.h"
#include "model/bet_table.h"
#include "model/message.h"
#include "model/progress_reporter.h"
#include "reduction/reduction_options.h"

namespace brontevaskil {

struct OptimiseInputs {
  // The reduction's inputs: index-coded conditioned bets 1..count, the base's numbers.
  const BetTable& conditioned;
  int32_t count;
  const std::vector<uint8_t>& numberList;
  int v;
  int k;
  GuaranteeLevel level;
  EffectiveReductionOptions options;
  // The reduction's result, number-coded.
  const BetTable& reduced;
  // The search ends this many seconds after the pass began, its first step included (0: no
  // limit), or after this many moves per search (0: no limit), whichever comes first; with
  // neither it ends after the first step, which always runs to its end. On full systems of
  // six at n-2 the two searches are those for the sixes of each side of the split start. At
  // n-3 with six numbers a bet, the covers of the start put together from two pieces are
  // searched for first, during most of the time left after the first step or for
  // this many moves each (triple_split_start.h); at two matches of K the start is put
  // together at once (partition_start.h). Full systems of up to 30 numbers at one to three
  // misses are searched for as whole orbits of a group, on both cores, during half the time
  // left or for this many moves over all the groups (orbit_search.h). Full systems of up to
  // 20 numbers at one or two misses are then searched for as a whole at a fixed number of
  // bets, from the orbits' system, for the time or for this many moves per search
  // (fixed_size_search.h). The searches go on from such a start when it is smaller, and end
  // when they reach the fewest bets possible (lower_bound.h).
  double seconds = 0;
  int64_t moves = 0;
  // Two searches run side by side from seeds `seed` and `seed` + 1; for a given seed and
  // number of moves the result is always the same.
  uint64_t seed = 1;
  ProgressReporter& progress;
  // A system known to hold the guarantee over the whole full system of v numbers (from the
  // library of systems), index-coded 1..v, or null. The pass starts from its bets that are
  // conditioned plus the fewest bets that restore the guarantee, when that start is smaller;
  // on a full system it is the start at once, and the orbit search is left out. A known
  // system whose bets are not K ascending numbers of 1..v, or fewer than knownCount, is left
  // aside.
  const BetTable* knownSystem = nullptr;
  int32_t knownCount = 0;
};

struct OptimiseResult {
  // Number-coded, numbers ascending within a bet: never more bets than the reduced table.
  BetTable optimised{6, BetCoding::Number};
  int32_t count = 0;
  int32_t before = 0;          // bets of the reduced table
  int32_t afterRedundant = 0;  // bets left by the first step
  // bets of the start built from nothing (0: none was built), after dropping its redundant
  // bets, which stands when it beats afterRedundant: on full systems of six at n-2 one put
  // together from small covers, the search being for those covers; at n-3 and at two matches
  // one put together (see `moves`); elsewhere a greedy one, which the second search goes on
  // from
  int32_t built = 0;
  // moves made by the searches together
  int64_t moves = 0;
  bool stopped = false;  // a stop request ended the search; the best table found stays
  // Set when the pass did not run: the reduced table is then the result, unchanged.
  Message error;
  bool ok() const { return error.empty(); }
};

// Leaves the table alone (result = the reduced table) with ApuestasExactas: the user asked
// for that number of bets. Calls progress.checkpoint() every few thousand moves and shows
// the bets of the best table so far through setBetCount().
OptimiseResult OptimiseReduction(const OptimiseInputs& inputs);

}  // namespace brontevaskil

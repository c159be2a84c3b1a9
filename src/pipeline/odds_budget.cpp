/*
 * Builds a chart of odds against system size across the guarantee levels for K. For each level
 * from 0 upward it makes the number-coded system, which is the conditioned bets decoded at level 0
 * and the reduced (and perhaps optimised) system at the other levels. It then computes the game
 * odds of at least h hits for h = 0..K. Points are added in level order, and a stop or an error
 * ends the loop while keeping the points already made.
 */
#include "pipeline/odds_budget.h"

#include <algorithm>

#include "model/guarantee_levels.h"
#include "pipeline/table_coding.h"
#include "reduction/optimise_reduction.h"
#include "reduction/reduce_system.h"

namespace brontevaskil {

namespace {

// The number-coded system of one level: the conditioned bets themselves at level n (each
// must cover itself), otherwise what the reduction keeps.
bool ReduceForLevel(const OddsBudgetInputs& in, GuaranteeLevel level, ProgressReporter& progress,
                    BetTable& out, OddsBudget& budget) {
  const int v = static_cast<int>(in.numberList.size());
  // Level 0 needs no reduction: the conditioned table is decoded as it stands.
  if (level == 0) {
    std::string error;
    if (!DecodeTable(*in.conditioned, in.count, in.numberList, out, error)) {
      budget.error = Message::fixed(MessageIcon::Error, "ERROR: " + error);
      return false;
    }
    return true;
  }
  // The caller's options are copied and forced to a plain reduction at 100 %, with no bets mode,
  // exact count or cycles, so each level's size comes from the reduction alone; the optimise
  // setting is kept.
  EffectiveReductionOptions options = in.options;
  options.level = level;
  options.percentage = 100;
  options.betsMode = false;
  options.exact = false;
  options.cycles = false;
  ReductionResult reduced = ReduceSystem({.conditioned = *in.conditioned,
                                          .count = in.count,
                                          .numberList = in.numberList,
                                          .v = v,
                                          .k = in.k,
                                          .level = level,
                                          .options = options,
                                          .allPresent = in.allPresent,
                                          .random = *in.random,
                                          .progress = progress});
  if (!reduced.ok()) {
    budget.error = reduced.error;
    return false;
  }
  // A stopped or empty reduction ends the chart without a point for this level.
  if (reduced.stopped || reduced.count == 0) {
    budget.stopped = true;
    return false;
  }
  out.swap(reduced.reduced);
  if (!options.optimise) return true;
  // Seed 1 with zero moves means the pass ends only on its seconds or on a stop.
  OptimiseResult optimised = OptimiseReduction({.conditioned = *in.conditioned,
                                                .count = in.count,
                                                .numberList = in.numberList,
                                                .v = v,
                                                .k = in.k,
                                                .level = level,
                                                .options = options,
                                                .reduced = out,
                                                .seconds = static_cast<double>(options.optimiseSeconds),
                                                .moves = 0,
                                                .seed = 1,
                                                .progress = progress});
  // The optimised table replaces the reduced one only when the pass succeeded and kept some bets.
  if (optimised.ok() && optimised.count > 0) out.swap(optimised.optimised);
  // A stop inside the optimising pass keeps its best table; the chart ends after this level.
  budget.stopped = optimised.stopped;
  return true;
}

}  // namespace

OddsBudget CalculateOddsBudget(const OddsBudgetInputs& in, ProgressReporter& progress) {
  OddsBudget budget;
  // Each of these inputs is dereferenced further down, so any one missing refuses the whole chart.
  if (in.conditioned == nullptr || in.count <= 0 || in.random == nullptr) {
    budget.error = Message::fixed(MessageIcon::Error, "ERROR: No hay apuestas condicionadas");
    return budget;
  }
  const int levels = GuaranteeLevelCount(in.k);
  const PrizeShape numbersOnly{in.k, false, false};
  // `budget.stopped` set by a stop inside the optimising pass lets that level's point be added
  // before the loop ends.
  for (GuaranteeLevel level = 0; level < levels && !budget.stopped; ++level) {
    // Between levels too: small reductions and walks may finish without a checkpoint.
    if (level > 0 && progress.checkpoint()) {
      budget.stopped = true;
      break;
    }
    BetTable system(in.k, BetCoding::Number);
    if (!ReduceForLevel(in, level, progress, system, budget)) break;
    GameOdds odds = CalculateGameOdds({&system, in.highest, in.k, numbersOnly, nullptr, nullptr}, progress);
    if (!odds.ok()) {
      budget.stopped = odds.stopped;
      // A stop in the odds is not reported as an error.
      if (!odds.stopped) budget.error = odds.error;
      break;
    }
    OddsBudgetPoint point;
    point.level = level;
    point.bets = system.count();
    // Fills one entry per hit count from 0 to K, taken from the odds of that level's system.
    for (int h = 0; h <= in.k; ++h) point.atLeastHits[h] = odds.pAtLeastHits(h);
    budget.points.push_back(point);
  }
  return budget;
}

}  // namespace brontevaskil

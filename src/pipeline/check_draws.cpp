/*
 * Chooses the table of draws a system is checked against and keeps the base's number list beside
 * it. Both entry points start with Start, which fills the number list and refuses a base with
 * fewer marked numbers than K. CheckDrawsOf reuses a conditioned table the caller already holds,
 * when it fits. MakeCheckDraws runs the filters itself through ComputeSystem without reducing.
 * Otherwise both generate the full system of the marked numbers, and `conditioned` tells which
 * kind of draws came out.
 */
#include "pipeline/check_draws.h"

#include "model/combinatorics.h"
#include "model/generation.h"
#include "pipeline/compute_system.h"
#include "reduction/reduction_options.h"

namespace brontevaskil {

namespace {

// The full system of the marked numbers; false when the base has fewer than K.
bool Start(const BaseCombination& base, CheckDraws& out) {
  out.numberList = base.numberList();
  // The list has one entry per marked number, so with 5 marked and K = 6 the refusal is set and no
  // draws are made.
  if (static_cast<int>(out.numberList.size()) < base.k) {
    out.error =
        Message::fixed(MessageIcon::Error, "ERROR: Hay menos números marcados que números por apuesta");
    return false;
  }
  return true;
}

void FullSystem(const BaseCombination& base, CheckDraws& out, ProgressReporter& progress) {
  // Resets the table to width K before generating, since the default width of 6 is wrong whenever
  // K is not 6.
  out.draws = BetTable(base.k, BetCoding::Index);
  const GenerationResult g =
      GenerateFullSystem(static_cast<int>(out.numberList.size()), base.k, out.draws, progress);
  if (!g.ok()) out.error = Message::fixed(MessageIcon::Error, "ERROR: " + g.error);
}

}  // namespace

bool UsesConditionedDraws(const BaseCombination& base, int64_t conditionedCount) {
  // The filters' draws are used only for a base from scratch whose filters kept at least one bet
  // but fewer than the full count. For example, with 10 marked and K = 6 the full count is 210: a
  // count of 210 or 0 means the full system is used instead.
  const uint64_t full = ExactCombinationCount(base.markedCount(), base.k);
  return base.origin == BaseOrigin::FromScratch && conditionedCount > 0 &&
         static_cast<uint64_t>(conditionedCount) < full;
}

CheckDraws CheckDrawsOf(const BaseCombination& base, const BetTable* conditioned, int32_t conditionedCount,
                        ProgressReporter& progress) {
  CheckDraws out;
  if (!Start(base, out)) return out;
  // The caller's table is taken only if it has at least `conditionedCount` rows of width K;
  // otherwise the full system is generated rather than reading rows that are not there.
  if (conditioned != nullptr && conditioned->count() >= conditionedCount && conditioned->width() == base.k &&
      UsesConditionedDraws(base, conditionedCount)) {
    out.conditioned = true;
    out.draws = *conditioned;
    // The table may hold more rows than the count, so it is cut to the count.
    out.draws.truncate(conditionedCount);
    return out;
  }
  FullSystem(base, out, progress);
  return out;
}

CheckDraws MakeCheckDraws(const BaseCombination& base, const FilterSettings& filters, RandomSource& random,
                          ProgressReporter& progress) {
  CheckDraws out;
  if (!Start(base, out)) return out;
  // A base read from a file, or one with no filter on, skips ComputeSystem and goes straight to
  // the full system.
  if (base.origin != BaseOrigin::FromScratch || EnabledCount(filters) == 0) {
    FullSystem(base, out, progress);
    return out;
  }
  // the filters alone: level n at 100 % is not reduced
  FilterSettings kept = filters;
  ReductionOptions options;
  options.Tipo = 0;
  options.Porcentaje = 100;
  // `kept` is a copy because the run may switch filters off in the settings it is given, for
  // example a bet-group filter with no bets loaded, and the caller's settings must stay as they
  // are.
  ComputeResult r = ComputeSystem({base, kept, options, nullptr, false, random, progress});
  if (r.ending == ComputeEnding::Stopped) {
    out.stopped = true;
    return out;
  }
  // Only the first error ends the call; warnings, such as the bet-group one, are passed over.
  for (const Message& m : r.messages)
    if (m.icon == MessageIcon::Error) {
      out.error = m;
      return out;
    }
  // When the filters removed nothing, the draws are still the conditioned table, which then equals
  // the full system, and `conditioned` stays false. The swap avoids copying it.
  out.conditioned = UsesConditionedDraws(base, r.conditionedCount);
  out.draws.swap(r.conditioned);
  out.draws.truncate(r.conditionedCount);
  return out;
}

}  // namespace brontevaskil

/*
 * ApplyFilters walks the filters in kAllFilters order over bets 1..N, and every rule shares one
 * RuleContext whose marks point into the result, so a bet marked by one filter is seen as marked
 * by the later ones. Runs of enabled single-scan filters go together to RunFusedFilters in one
 * pass. Every other enabled filter is called through kRules, with a checkpoint before it. A stop
 * from either path ends the loop, and eliminated is then the sum of the counts gathered so far.
 */
#include "filters/apply_filters.h"

#include <algorithm>

#include "filters/filter_rules.h"
#include "filters/fused_scan.h"
#include "model/base_combination.h"

namespace brontevaskil {

namespace {

using Rule = int32_t (*)(RuleContext&, const FilterSettings&);

// The table is indexed by FilterIndex, so its order must match FilterId order; otherwise a rule
// would run under another filter's id and its count would be credited to that filter.
constexpr std::array<Rule, kFilterCount> kRules = {
    RuleAltosBajos,         RuleDecenas,      RuleDistancias, RuleGrupos,
    RuleGruposRelacionados, RuleParesImpares, RuleSeguidos,   RuleSumas,
    RuleTerminaciones,      RulePosiciones,   RuleHomologos,  RuleGruposDeApuestas};

}  // namespace

ApplyFiltersResult ApplyFilters(const ApplyFiltersInput& in) {
  ApplyFiltersResult result;
  // A negative count is read as zero, so marks is never sized from a negative value.
  const int32_t n = std::max<int32_t>(in.count, 0);
  result.marks.assign(static_cast<size_t>(n), 0);

  // The flags are cleared before the table check below, so they end up off even when the table is
  // refused and nothing runs.
  if (in.k != 6) {
    for (FilterId id : kAllFilters)
      if (RequiresSixNumbers(id)) SetEnabled(in.settings, id, false);
  }
  // A table that does not hold N bets of K numbers is never read.
  if (in.k < 1 || in.k > kMaxK || in.table.width() != in.k || in.table.count() < n) return result;

  RuleContext ctx;
  ctx.bets = in.table.data();
  ctx.n = n;
  ctx.k = in.k;
  ctx.marks = result.marks.data();
  ctx.progress = &in.progress;
  // Stored value v becomes the number it stands for. A number-coded table keeps v itself. An
  // index-coded one takes numbers[v − 1]: with numbers {3, 17, 40}, stored 2 reads 17. Values 0
  // and above V are not written here.
  for (int v = 0; v < 256; ++v) {
    if (in.table.coding() == BetCoding::Number)
      ctx.number[v] = static_cast<uint8_t>(v);
    else if (v >= 1 && v <= static_cast<int>(in.numbers.size()))
      ctx.number[v] = in.numbers[v - 1];
  }

  for (int i = 0; i < kFilterCount;) {
    const FilterId id = kAllFilters[i];
    if (!IsEnabled(in.settings, id)) {
      ++i;
      continue;
    }
    if (IsSingleScan(id)) {
      // the enabled single-scan filters from here up to the next group filter, in one pass
      std::vector<FilterId> run;
      // This loop also steps over disabled filters of any kind, so a run ends only at an enabled
      // filter that is not single-scan, or at the end. i is left on that filter so the outer loop
      // picks it up next.
      for (; i < kFilterCount && (IsSingleScan(kAllFilters[i]) || !IsEnabled(in.settings, kAllFilters[i]));
           ++i)
        if (IsEnabled(in.settings, kAllFilters[i])) run.push_back(kAllFilters[i]);
      if (RunFusedFilters(ctx, in.settings, run, result.counts).stopped) {
        result.stopped = true;
        break;
      }
      continue;
    }
    ++i;
    // A stop asked for between two filters skips the rest.
    if (in.progress.checkpoint()) {
      result.stopped = true;
      break;
    }
    if (n > 1) in.progress.setFilter(static_cast<int>(id));
    result.counts[id] += kRules[FilterIndex(id)](ctx, in.settings);
    if (ctx.stopped) {
      result.stopped = true;
      break;
    }
  }
  result.eliminated = result.counts.total();
  return result;
}

}  // namespace brontevaskil

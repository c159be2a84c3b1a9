// Order and sum rules: SEGUIDOS, SUMAS, DISTANCIAS, POSICIONES. They rely on a bet's
// numbers being stored in ascending order.
#include <algorithm>

#include "filters/figure.h"
#include "filters/filter_rules.h"
#include "filters/single_scan_rules.h"
#include "model/sort_range.h"

namespace brontevaskil {

bool SeguidosRule::prepare(const RuleContext& ctx, const FilterSettings& s) {
  k_ = ctx.k;
  number_ = ctx.number.data();
  const SeguidosSettings& q = s.seguidos;
  const bool counts = q.NumerosSeguidos.inUse(k_);
  const bool figures = q.FigurasSeguidos.inUse();
  if (!counts && !figures) return false;
  // A bet's runs follow from which neighbours are consecutive: bit i − 1 set when the
  // (i + 1)-th number is the i-th plus 1. Every such pattern gets its verdict once.
  const uint32_t patterns = 1u << (k_ - 1);
  rejects_.assign(patterns, 0);
  for (uint32_t pattern = 0; pattern < patterns; ++pattern) {
    int runs[kCountSetSize];
    int runCount = 0;
    int run = 1;
    int longest = 1;
    for (int i = 1; i < k_; ++i) {
      if ((pattern >> (i - 1)) & 1) {
        ++run;
      } else {
        runs[runCount++] = run;
        run = 1;
      }
      longest = std::max(longest, run);
    }
    runs[runCount++] = run;
    if (figures) {
      const int figure = ClassifyFigure(FigureText(runs, runCount), FigureTable::DecadesAndRuns);
      if (figure != 0 && !q.FigurasSeguidos.has(figure)) {
        rejects_[pattern] = 1;
        continue;
      }
    }
    if (counts && !q.NumerosSeguidos.accepts(longest)) rejects_[pattern] = 1;
  }
  return true;
}

bool SumasRule::prepare(const RuleContext& ctx, const FilterSettings& s) {
  k_ = ctx.k;
  if (std::none_of(s.sumas.begin(), s.sumas.end(), [](const Interval16& i) { return i.inUse(); }))
    return false;
  for (int v = 0; v < 256; ++v) value_[v] = ctx.number[v];
  rejects_.assign(static_cast<size_t>(k_) * 255 + 1, 1);
  for (size_t sum = 0; sum < rejects_.size(); ++sum) {
    const int total = static_cast<int>(sum);
    for (const Interval16& interval : s.sumas) {
      if (interval.inUse() && interval.minimum <= total && total <= interval.maximum) {
        rejects_[sum] = 0;
        break;
      }
    }
  }
  return true;
}

bool DistanciasRule::prepare(const RuleContext& ctx, const FilterSettings& s) {
  number_ = ctx.number.data();
  intervals_ = s.distancias.intervals;
  inUseCount_ = 0;
  for (int i = 0; i < 6; ++i)
    if (intervals_[i].inUse()) inUse_[inUseCount_++] = i;
  sorted_ = s.distancias.DistanciasOrdenadas == 1;
  // Six-number bets only; otherwise it scans even with no interval in use (and eliminates nothing).
  return ctx.k == 6;
}

bool DistanciasRule::rejects(const uint8_t* bet) const {
  double gaps[6];
  for (int i = 0; i < 5; ++i) gaps[i] = number_[bet[i + 1]] - number_[bet[i]];
  gaps[5] = number_[bet[5]] - number_[bet[0]];
  if (sorted_) SortRange(gaps, 0, 4);
  for (int j = 0; j < inUseCount_; ++j) {
    const Interval16& interval = intervals_[inUse_[j]];
    const double gap = gaps[inUse_[j]];
    if (gap < interval.minimum || gap > interval.maximum) return true;
  }
  return false;
}

bool PosicionesRule::prepare(const RuleContext& ctx, const FilterSettings& s) {
  // accepted_[i][v]: the stored value v may stand at position i. Flags exist for 1..49 only,
  // so any other number fails a position in use.
  inUseCount_ = 0;
  for (int i = 0; i < kPositionCount; ++i) {
    if (!s.posiciones[i].inUse()) continue;
    inUse_[inUseCount_++] = i;
    for (int v = 0; v < 256; ++v) {
      const int n = ctx.number[v];
      accepted_[i][v] = n >= 1 && n <= kPositionHighest && s.posiciones[i].numbers[n] != 0;
    }
  }
  return ctx.k == 6;
}

int32_t RuleSeguidos(RuleContext& ctx, const FilterSettings& s) {
  return ScanWith<SeguidosRule>(ctx, s);
}
int32_t RuleSumas(RuleContext& ctx, const FilterSettings& s) {
  return ScanWith<SumasRule>(ctx, s);
}
int32_t RuleDistancias(RuleContext& ctx, const FilterSettings& s) {
  return ScanWith<DistanciasRule>(ctx, s);
}
int32_t RulePosiciones(RuleContext& ctx, const FilterSettings& s) {
  return ScanWith<PosicionesRule>(ctx, s);
}

}  // namespace brontevaskil

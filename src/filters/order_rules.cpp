// Order and sum rules: SEGUIDOS, SUMAS, DISTANCIAS, POSICIONES. They rely on a bet's
// numbers being stored in ascending order.
#include <algorithm>
#include <array>
#include <vector>

#include "filters/figure.h"
#include "filters/filter_rules.h"
#include "reduction/sort_range.h"

namespace brontevaskil {

int32_t RuleSeguidos(RuleContext& ctx, const FilterSettings& s) {
  const int k = ctx.k;
  const SeguidosSettings& q = s.seguidos;
  const bool counts = q.NumerosSeguidos.inUse(k);
  const bool figures = q.FigurasSeguidos.inUse();
  if (!counts && !figures) return 0;
  // A bet's runs follow from which neighbours are consecutive: bit i − 1 set when the
  // (i + 1)-th number is the i-th plus 1. Every such pattern gets its verdict once.
  const uint32_t patterns = 1u << (k - 1);
  std::vector<uint8_t> rejects(patterns, 0);
  for (uint32_t pattern = 0; pattern < patterns; ++pattern) {
    int runs[kCountSetSize];
    int runCount = 0;
    int run = 1;
    int longest = 1;
    for (int i = 1; i < k; ++i) {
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
        rejects[pattern] = 1;
        continue;
      }
    }
    if (counts && !q.NumerosSeguidos.accepts(longest)) rejects[pattern] = 1;
  }
  const uint8_t* number = ctx.number.data();
  return ScanBets(ctx, [&](const uint8_t* bet) {
    uint32_t pattern = 0;
    int previous = number[bet[0]];
    for (int i = 1; i < k; ++i) {
      const int current = number[bet[i]];
      pattern |= static_cast<uint32_t>(current == previous + 1) << (i - 1);
      previous = current;
    }
    return rejects[pattern] != 0;
  });
}

int32_t RuleSumas(RuleContext& ctx, const FilterSettings& s) {
  const int k = ctx.k;
  const bool anyInUse =
      std::any_of(s.sumas.begin(), s.sumas.end(), [](const Interval16& i) { return i.inUse(); });
  if (!anyInUse) return 0;
  std::array<uint16_t, 256> value{};
  for (int v = 0; v < 256; ++v) value[v] = ctx.number[v];
  std::vector<uint8_t> rejects(static_cast<size_t>(k) * 255 + 1, 1);
  for (size_t sum = 0; sum < rejects.size(); ++sum)
    for (const Interval16& interval : s.sumas)
      if (interval.inUse() && interval.minimum <= static_cast<int>(sum) &&
          static_cast<int>(sum) <= interval.maximum) {
        rejects[sum] = 0;
        break;
      }
  return ScanBets(ctx, [&](const uint8_t* bet) { return rejects[SumOverBet(value.data(), bet, k)] != 0; });
}

int32_t RuleDistancias(RuleContext& ctx, const FilterSettings& s) {
  if (ctx.k != 6) return 0;
  const DistanciasSettings& d = s.distancias;
  int inUse[6];
  int inUseCount = 0;
  for (int i = 0; i < 6; ++i)
    if (d.intervals[i].inUse()) inUse[inUseCount++] = i;
  const bool sorted = d.DistanciasOrdenadas == 1;
  const uint8_t* number = ctx.number.data();
  // Scans even with no interval in use: the yields and the stop request still apply.
  return ScanBets(ctx, [&](const uint8_t* bet) {
    double gaps[6];
    for (int i = 0; i < 5; ++i) gaps[i] = number[bet[i + 1]] - number[bet[i]];
    gaps[5] = number[bet[5]] - number[bet[0]];
    if (sorted) SortRange(gaps, 0, 4);
    for (int j = 0; j < inUseCount; ++j) {
      const Interval16& interval = d.intervals[inUse[j]];
      const double gap = gaps[inUse[j]];
      if (gap < interval.minimum || gap > interval.maximum) return true;
    }
    return false;
  });
}

int32_t RulePosiciones(RuleContext& ctx, const FilterSettings& s) {
  if (ctx.k != 6) return 0;
  // accepted[i][v]: the stored value v may stand at position i. Flags exist for 1..49 only,
  // so any other number fails a position in use.
  std::array<std::array<uint8_t, 256>, kPositionCount> accepted{};
  int inUse[kPositionCount];
  int inUseCount = 0;
  for (int i = 0; i < kPositionCount; ++i) {
    if (!s.posiciones[i].inUse()) continue;
    inUse[inUseCount++] = i;
    for (int v = 0; v < 256; ++v) {
      const int n = ctx.number[v];
      accepted[i][v] = n >= 1 && n <= kPositionHighest && s.posiciones[i].numbers[n] != 0;
    }
  }
  return ScanBets(ctx, [&](const uint8_t* bet) {
    for (int j = 0; j < inUseCount; ++j)
      if (!accepted[inUse[j]][bet[inUse[j]]]) return true;
    return false;
  });
}

}  // namespace brontevaskil

/*
 * Counts the marked numbers, then feeds that V with K to the floating C(V,K) and to the notation
 * texts.
 */
#include "model/base_summary.h"

#include "model/generation.h"

namespace brontevaskil {

BaseSummary SummarizeBase(const BaseCombination& base) {
  BaseSummary s;
  s.v = base.markedCount();
  s.initialCount = CombinationCount(s.v, base.k);
  s.notation = BuildNotationTexts(s.v, base.k, base.guaranteeLevel, base.origin);
  return s;
}

}  // namespace brontevaskil

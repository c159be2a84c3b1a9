#include "reduction/reduce_system.h"

namespace brontevaskil {

ReductionStrategy ChooseReductionStrategy(int v, GuaranteeLevel level) {
  if (v >= 54) return ReductionStrategy::Sequential;
  if (v >= 25) return level <= 1 ? ReductionStrategy::Greedy : ReductionStrategy::Sequential;
  return level <= 2 ? ReductionStrategy::Greedy : ReductionStrategy::Sequential;
}

ReductionResult ReduceSystem(const ReductionInputs&) {
  // Interim: the strategies land in the next commits.
  return {};
}

}  // namespace brontevaskil

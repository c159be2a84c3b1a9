// The results of the optimising pass that leave the reduced table as it is: refused, stopped
// before the first cover was whole, or nothing to do. Internal to OptimiseReduction.
#pragma once

#include <string>
#include <utility>

#include "reduction/optimise_reduction.h"

namespace brontevaskil::reduction_detail {

inline Message NotRun(const std::string& why) {
  return Message::fixed(MessageIcon::Error, "ERROR: No se puede optimizar la reducción: " + why);
}

// The reduced table, unchanged, as the result.
inline OptimiseResult Unchanged(const OptimiseInputs& in, Message why = {}) {
  OptimiseResult result;
  result.optimised = in.reduced;
  result.count = in.reduced.count();
  result.before = result.afterRedundant = result.count;
  result.error = std::move(why);
  return result;
}

// A stop during the first step: the reduced table, unchanged, is the best table so far.
inline OptimiseResult Stopped(const OptimiseInputs& in) {
  OptimiseResult result = Unchanged(in);
  result.stopped = true;
  return result;
}

}  // namespace brontevaskil::reduction_detail

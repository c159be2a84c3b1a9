// A slow, literal rendering of the covering reduction, written step by step from the
// program's design (presence matrix, real-valued keys, key table, chosen-list comparisons,
// bet-against-bet sequential covering). The fast engine must pick exactly the same bets in
// the same order; tests compare the two on small cases.
#pragma once

#include "reduction/reduce_system.h"

namespace brontevaskil::testing_literal {

// Runs the given strategy literally. Same inputs, same reporter calls at the same points.
ReductionResult LiteralReduction(const ReductionInputs& in, ReductionStrategy strategy);

}  // namespace brontevaskil::testing_literal

// The guarantees calculation written as the plain scan: every draw position against every
// bet number. Far too slow for real systems; it is the yardstick the fast engine is checked
// and timed against.
#pragma once

#include "evaluation/guarantee_table.h"
#include "model/bet_table.h"

namespace brontevaskil {

// `draws` and `evaluated` are number-coded; 0 in a draw position never matches.
GuaranteeTable CalculateGuaranteesByScan(const BetTable& draws, const BetTable& evaluated, int k);

}  // namespace brontevaskil

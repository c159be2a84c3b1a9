// Generated draw histories for the tests and the benchmarks (the project cannot download real
// results): a seeded generator of draws of any game, one every few days.
#pragma once

#include <cstdint>
#include <vector>

#include "evaluation/past_draw.h"

namespace brontevaskil::testing_support {

// `count` draws of the game, oldest first, from `firstDate` (yyyymmdd) on, two to four days
// apart; the same seed gives the same history.
std::vector<PastDraw> GenerateHistory(const DrawShape& shape, int count, uint64_t seed,
                                      int32_t firstDate = 20000103);

// yyyymmdd `days` days after `date`.
int32_t AddDays(int32_t date, int days);

}  // namespace brontevaskil::testing_support

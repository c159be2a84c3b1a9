// The draws a system is checked against when its holes are counted, when it is mended and
// when its redundant bets are looked for: the bets the filters keep when a base from scratch
// has a filter on, otherwise every draw of the marked numbers. One decision for the windows
// and the tool.
#pragma once

#include <cstdint>
#include <vector>

#include "filters/filter_settings.h"
#include "model/base_combination.h"
#include "model/bet_table.h"
#include "model/message.h"
#include "model/progress_reporter.h"
#include "model/random_source.h"

namespace brontevaskil {

struct CheckDraws {
  BetTable draws{6, BetCoding::Index};  // K positions of the number list
  bool conditioned = false;             // the filters' draws
  std::vector<uint8_t> numberList;      // the marked numbers
  bool stopped = false;
  Message error;
  bool ok() const { return error.empty() && !stopped; }
};

// Whether a base with `conditionedCount` bets kept by the filters is checked against them:
// a base from scratch whose filters removed some of its full system.
bool UsesConditionedDraws(const BaseCombination& base, int64_t conditionedCount);

// The draws of the last computation, when the caller keeps them (the document): the first
// `conditionedCount` bets of `conditioned`, or the full system when the filters removed none.
CheckDraws CheckDrawsOf(const BaseCombination& base, const BetTable* conditioned, int32_t conditionedCount,
                        ProgressReporter& progress);

// Without a computation at hand (the tool): the filters run here when some are on, without
// any reduction.
CheckDraws MakeCheckDraws(const BaseCombination& base, const FilterSettings& filters, RandomSource& random,
                          ProgressReporter& progress);

}  // namespace brontevaskil

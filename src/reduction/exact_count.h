// Bringing a reduced system to exactly the requested number of bets (6-number systems over
// 1..49): cut it, or top it up with conditioned bets in a repeatable random order over the
// lexicographic ranks of all 13,983,816 combinations.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/bet_table.h"
#include "model/message.h"
#include "model/progress_reporter.h"
#include "model/random_source.h"

namespace brontevaskil {

inline constexpr int32_t kRankSpaceSize = 13983816;  // C(49, 6)

using SixNumbers = std::array<uint8_t, 6>;

// Lexicographic rank 1..13,983,816 of c1 < … < c6 in 1..49; 0 when the numbers are not
// six ascending numbers of 1..49.
int32_t CombinationRank(const SixNumbers& numbers);
// The combination of a rank in 1..13,983,816; all zeros for a rank outside that range.
SixNumbers CombinationFromRank(int32_t rank);

struct ExactCountInputs {
  const BetTable& reduced;      // number-coded, width 6, the reduction's result
  const BetTable& conditioned;  // index-coded, width 6
  int32_t conditionedCount;
  const std::vector<uint8_t>& numberList;  // the base's numbers, all within 1..49
  int32_t wanted;                          // NuApuestas
  RandomSource& random;
  ProgressReporter& progress;  // bar only; the adjustment has no stop
};

struct ExactCountResult {
  BetTable adjusted;  // number-coded, width 6
  // `wanted`, or fewer when the conditioned bets not yet chosen ran out first.
  int32_t count = 0;
  Message error;  // set when refused (numbers beyond 49, wrong width); count is then 0
  bool ok() const { return error.empty(); }
};

ExactCountResult AdjustToExactCount(const ExactCountInputs& inputs);

}  // namespace brontevaskil

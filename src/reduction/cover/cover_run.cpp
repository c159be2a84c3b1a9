/*
 * Holds the run state that both strategies share: it sets up and reshuffles the candidate order,
 * turns a pass's chosen bets into the reduced table and ends the run. setUpOrder must run before
 * shuffleOrder, which only swaps entries already in `order`. recordBest lowers bestCount, the
 * count at which the strategies abandon a pass. stop and finish both move `result` out, so only
 * one of them should end a run.
 */
#include "reduction/cover/cover_run.h"

#include <numeric>
#include <string>

#include "reduction/core/set_up_stop.h"

namespace brontevaskil::reduction_detail {

CoverRun::CoverRun(const ReductionInputs& inputs, GuaranteeLevel lvl, const KeyIndex& idx)
    : in(inputs), level(lvl), index(idx), n(inputs.count), bestCount(inputs.count + 1) {}

bool CoverRun::setUpOrder() {
  if (!FillInStretches(order, static_cast<size_t>(n), 0, in.progress)) return false;
  std::iota(order.begin(), order.end(), 1);  // a plain pass over memory already touched
  return true;
}

bool CoverRun::shuffleOrder() {
  if (in.options.random) {
    in.random.seedFromClock();
  } else {
    in.random.reset();
    // A fixed seed per cycle makes each shuffle repeatable: cycle 0 always shuffles from seed
    // 1234, cycle 1 from 1235.
    in.random.seed(static_cast<uint64_t>(cycles + 1234));
  }
  return ForEachInStretches(1, int64_t{n} + 1, in.progress, [&](int64_t i) {
    const auto r = static_cast<int32_t>(in.random.draw() * n) + 1;
    std::swap(order[i - 1], order[r - 1]);
  });
}

void CoverRun::recordBest(const std::vector<int32_t>& chosen, int64_t cycle) {
  const int k = in.k;
  BetTable table(k, BetCoding::Number);
  table.reserve(static_cast<int32_t>(chosen.size()));
  uint8_t numbers[16];
  for (const int32_t b : chosen) {
    const uint8_t* positions = in.conditioned.bet(b);
    // positions ascend and so does the number list: the numbers come out ascending
    for (int p = 0; p < k; ++p) numbers[p] = in.numberList[positions[p] - 1];
    table.append(numbers);
  }
  // Later passes compare their count against this to give up early.
  bestCount = static_cast<int32_t>(chosen.size());
  result.reduced.swap(table);
  result.count = bestCount;
  result.cycleFound = cycle;
  in.progress.setBestFound(bestCount, cycle);
}

ReductionResult CoverRun::stop() {
  result.stopped = true;
  return finish();
}

ReductionResult CoverRun::finish() {
  result.cycles = cycles;
  // Moving out leaves `result` empty, so this is called once, at the end.
  return std::move(result);
}

}  // namespace brontevaskil::reduction_detail

/*
 * Checks the reduction inputs, builds the key index over the conditioned bets, then hands a
 * prepared CoverRun to the greedy or sequential strategy. ReduceSystemUsing validates first and
 * applies the exact-count refusal. It then restarts the random source and progress, clamps the
 * level, and runs RunWithMask with a 64-bit mask when V is at most 64 and Mask128 otherwise. A
 * stop during validation, the index build or the order set-up returns a result with only `stopped`
 * set.
 */
#include "reduction/reduce_system.h"

#include <algorithm>

#include "reduction/core/set_up_stop.h"
#include "reduction/cover/cover_run.h"

namespace brontevaskil {

namespace {

using reduction_detail::CoverRun;
using reduction_detail::KeyIndex;
using reduction_detail::KeyIndexBuild;
using reduction_detail::Mask128;
using reduction_detail::ReductionTuning;
using reduction_detail::StopDuringSetUp;

// CheckInputs refuses any V above this, so every position fits a mask bit.
constexpr int kWidestMask = 128;

Message InvalidInput(const std::string& what) {
  return Message::fixed(MessageIcon::Error, "ERROR: No se puede reducir el sistema: " + what);
}

// Bad tables never reach the strategies: every position must lie within the base and
// ascend within its bet, so that masks and lookups never go out of range. The walk over the
// bets gives up, setting `stopped`, when a stop is pending.
Message CheckInputs(const ReductionInputs& in, bool& stopped) {
  if (in.k < kMinK || in.k > kMaxK) return InvalidInput("K fuera de rango");
  // Position p is read as numberList[p-1], so the list must hold exactly V numbers.
  if (in.v < in.k || in.v > kWidestMask || static_cast<size_t>(in.v) != in.numberList.size())
    return InvalidInput("la base no corresponde a la tabla");
  // The width is checked only when there are bets, so an empty table of any width passes.
  if (in.count < 0 || in.count > in.conditioned.count() || (in.count > 0 && in.conditioned.width() != in.k))
    return InvalidInput("la tabla condicionada no corresponde a su cuenta");
  for (int32_t b = 1; b <= in.count; ++b) {
    if (StopDuringSetUp(in.progress, b)) {
      stopped = true;
      return {};
    }
    const uint8_t* positions = in.conditioned.bet(b);
    // Starting at 0 forces the first position to be at least 1; the strict comparison rejects
    // repeats too, so {1,4,4} fails at the third position.
    int previous = 0;
    for (int p = 0; p < in.k; ++p) {
      if (positions[p] <= previous || positions[p] > in.v)
        return InvalidInput("la apuesta " + std::to_string(b) + " no es válida");
      previous = positions[p];
    }
  }
  return {};
}

// A stop during the set-up: no pass ran, so there is no result.
ReductionResult StoppedBeforeAnyPass() {
  ReductionResult stopped;
  stopped.stopped = true;
  return stopped;
}

template <typename Mask>
ReductionResult RunWithMask(const ReductionInputs& in, GuaranteeLevel level, ReductionStrategy strategy,
                            const ReductionTuning& tuning) {
  KeyIndex index;
  // All three build outcomes are handled, and only Built goes on to the run.
  switch (index.build<Mask>(in.conditioned, in.count, in.v, in.k, tuning.index, in.progress)) {
    case KeyIndexBuild::OutOfMemory: {
      ReductionResult failed;
      failed.error =
          Message::fixed(MessageIcon::Error, "ERROR: No hay memoria suficiente para reducir el sistema");
      return failed;
    }
    case KeyIndexBuild::Stopped:
      return StoppedBeforeAnyPass();
    case KeyIndexBuild::Built:
      break;
  }
  CoverRun run(in, level, index);
  // setUpOrder answering false means a stop arrived while the order was set up.
  if (!run.setUpOrder()) return StoppedBeforeAnyPass();
  return strategy == ReductionStrategy::Greedy
             ? reduction_detail::GreedyCoverReduction<Mask>(run, tuning.gains)
             : reduction_detail::SequentialCoverReduction<Mask>(run, tuning.search);
}

}  // namespace

ReductionStrategy ChooseReductionStrategy(int v, GuaranteeLevel level) {
  // V=30 at level 2 gives Sequential, while V=20 at level 2 gives Greedy.
  if (v >= 54) return ReductionStrategy::Sequential;
  if (v >= 25) return level <= 1 ? ReductionStrategy::Greedy : ReductionStrategy::Sequential;
  return level <= 2 ? ReductionStrategy::Greedy : ReductionStrategy::Sequential;
}

namespace reduction_detail {

ReductionResult ReduceSystemUsing(const ReductionInputs& in, ReductionStrategy strategy,
                                  const ReductionTuning& tuning) {
  ReductionResult result;
  bool stopped = false;
  result.error = CheckInputs(in, stopped);
  // CheckInputs returns an empty message when stopped, so the stop must be tested before the
  // error.
  if (stopped) return StoppedBeforeAnyPass();
  if (result.error.empty()) {
    // The exact-count refusal is only consulted once the table itself has passed.
    if (auto refusal = ExactCountRefusal(in.options, in.numberList)) result.error = std::move(*refusal);
  }
  // An empty table returns a result with no error, nothing stopped and no cycles.
  if (!result.error.empty() || in.count == 0) return result;

  // The source restarts from a constant seed on every run, so the same inputs start from the same
  // random state.
  in.random.reset();
  in.random.seed(1234);
  in.progress.setProgress(0);
  in.progress.setCycle(0);
  in.progress.setBetCount(in.count);

  // The level is capped at K-1 and at 4: with K=3, a level of 4 becomes 2.
  const auto level = static_cast<GuaranteeLevel>(std::clamp<int>(in.level, 0, std::min(4, in.k - 1)));
  result = in.v <= 64 ? RunWithMask<uint64_t>(in, level, strategy, tuning)
                      : RunWithMask<Mask128>(in, level, strategy, tuning);
  // Progress is cleared again whatever the strategy returned.
  in.progress.setProgress(0);
  return result;
}

}  // namespace reduction_detail

ReductionResult ReduceSystem(const ReductionInputs& inputs) {
  // The tuning is left at its defaults.
  return reduction_detail::ReduceSystemUsing(inputs, ChooseReductionStrategy(inputs.v, inputs.level), {});
}

}  // namespace brontevaskil

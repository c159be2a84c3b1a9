// The set-up of a reduction (input check, key index, candidate order, gains) walks every bet
// of tables of millions of bets before the run's first checkpoint. It looks for a stop
// request every so many bets and between its phases through ProgressReporter::stopPending(),
// which is no yield point of the run: runs that are not stopped go exactly as before.
#pragma once

#include <cstdint>

#include "model/progress_reporter.h"

namespace brontevaskil::reduction_detail {

// Bets handled between two looks: a look costs one virtual call, a stretch a few ms at most.
inline constexpr int64_t kSetUpStopInterval = 65536;

// True when `done` (items handled so far) ends a stretch and a stop is pending.
inline bool StopDuringSetUp(ProgressReporter& progress, int64_t done) {
  return done % kSetUpStopInterval == 0 && progress.stopPending();
}

}  // namespace brontevaskil::reduction_detail

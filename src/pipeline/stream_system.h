// Generate-to-disk: the full system of the base generated and filtered a block at a time, the
// bets that pass handed to a sink as they come, so that no table of the whole system is ever
// held in memory. Counts are 64-bit: any system whose size fits in 64 bits can be streamed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "filters/filter_settings.h"
#include "model/base_combination.h"
#include "model/bet_sink.h"
#include "model/combinatorics.h"
#include "model/progress_reporter.h"

namespace brontevaskil {

inline constexpr int kAutomaticWorkers = -1;

struct StreamRequest {
  const BaseCombination& base;  // V, K and the marked numbers
  // The filters to apply; read only (the run works on its own copy, with the filters that
  // need six numbers switched off when K is not 6, as a normal run does).
  const FilterSettings& filters;
  BetSink& sink;
  ProgressReporter& progress;
  int32_t blockSize = 1 << 20;  // bets generated and filtered at a time
  // Worker threads that generate and filter blocks while the calling thread hands them to
  // the sink in order (and makes blocks too while it has none to hand over); 0 does
  // everything on the calling thread, kAutomaticWorkers one fewer than the machine has cores
  // (at least one, at most three). The sink receives the same bets in the same order
  // whatever the number.
  int workers = kAutomaticWorkers;
};

enum class StreamEnding { NotStarted, Done, Stopped, Failed };

struct StreamResult {
  StreamEnding ending = StreamEnding::NotStarted;
  uint64_t initialCount = 0;                          // C(V, K)
  uint64_t generated = 0;                             // bets generated before the run ended
  uint64_t conditionedCount = 0;                      // bets handed to the sink
  std::array<uint64_t, kFilterCount> eliminations{};  // per filter, FilterId order
  std::array<bool, kFilterCount> filtersRun{};
  std::string error;  // set when Failed
};

// Streams the full system of `request.base` through the enabled filters into the sink.
// Progress: the caption of the running filter and the share of the system done. A stop
// (checkpoint() true) ends the run with Stopped; the sink has then received part of the
// system, and the caller discards it. The sink and `progress` are only ever called from the
// calling thread.
StreamResult StreamFilteredSystem(const StreamRequest& request);

}  // namespace brontevaskil

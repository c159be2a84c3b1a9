// The filtering step of a calculation: runs the enabled filters over the initial system,
// marks every bet that some filter rejects and counts, per filter, the bets it eliminated.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "filters/filter_settings.h"
#include "model/bet_table.h"
#include "model/progress_reporter.h"

namespace brontevaskil {

// One mark per bet: entry b − 1 for bet b, 1 = eliminated. Once set, never cleared in a run.
using EliminatedMarks = std::vector<uint8_t>;

// How many bets each filter eliminated in the last run, in FilterId order.
struct EliminationCounts {
  std::array<int32_t, kFilterCount> counts{};

  int32_t& operator[](FilterId id) { return counts[FilterIndex(id)]; }
  int32_t operator[](FilterId id) const { return counts[FilterIndex(id)]; }
  int32_t total() const {
    int32_t sum = 0;
    for (int32_t c : counts) sum += c;
    return sum;
  }
  void clear() { counts.fill(0); }
  bool operator==(const EliminationCounts&) const = default;
};

struct ApplyFiltersInput {
  // The initial system. Index-coded tables hold positions 1..V of `numbers`; a number-coded
  // table holds the numbers themselves. Its width is K.
  const BetTable& table;
  int32_t count;  // N: bets 1..N of the table are filtered
  int16_t k;
  // The base's marked numbers in ascending order: position p at entry p − 1.
  const std::vector<uint8_t>& numbers;
  // Read by the rules; when K is not 6 the flags of DISTANCIAS, POSICIONES, HOMOLOGOS and
  // GRUPOSDEAPUESTAS are cleared here for good.
  FilterSettings& settings;
  ProgressReporter& progress;
};

struct ApplyFiltersResult {
  EliminatedMarks marks;  // sized N
  EliminationCounts counts;
  int32_t eliminated = 0;  // sum of counts
  // A stop was seen: the running filter's counter stayed 0 and later filters did not run.
  bool stopped = false;
};

// Runs filters 1..12 in order over bets 1..N. A bet is counted by the first filter that
// rejects it; later filters skip it. Each scan calls progress.checkpoint() at every bet index
// that is a multiple of 3000 (and GRUPOSDEAPUESTAS every 600 group bets, without stopping).
ApplyFiltersResult ApplyFilters(const ApplyFiltersInput& input);

}  // namespace brontevaskil

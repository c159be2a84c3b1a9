// Consecutive enabled filters that decide each bet on its own, run in one pass over the
// table instead of one scan each. A bet still goes to the first filter, in FilterId order,
// that rejects it, so the marks and counts are those of separate scans; the checkpoints of
// the later scans are still made, in their order, after the pass, so that a stop seen at any
// of them leaves exactly what separate scans would have left.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "filters/apply_filters.h"
#include "filters/single_scan_rules.h"

namespace brontevaskil {

// All but GRUPOS, GRUPOSRELACIONADOS and GRUPOSDEAPUESTAS, which scan once per group.
bool IsSingleScan(FilterId id);

struct FusedRunResult {
  bool stopped = false;
};

// Runs the enabled filters `run` (ascending FilterIds, all single-scan) with the engine's
// captions and checkpoints; adds their eliminations to `counts`.
FusedRunResult RunFusedFilters(RuleContext& ctx, const FilterSettings& settings,
                               const std::vector<FilterId>& run, EliminationCounts& counts);

}  // namespace brontevaskil

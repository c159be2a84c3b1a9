// Whether the filters predict anything: for each enabled filter, and for all of them
// together, the share of past draws it would have removed beside the share of all the
// game's combinations it removes. Equal shares mean the filter only makes the system
// smaller; it does not pick likelier bets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "evaluation/past_draw.h"
#include "filters/filter_settings.h"
#include "model/progress_reporter.h"

namespace brontevaskil {

struct FilterBacktestInput {
  const std::vector<PastDraw>* draws = nullptr;
  DrawShape shape;  // K and the highest number: the whole game is every K-subset of 1..highest
  const FilterSettings* filters = nullptr;
};

struct FilterShare {
  bool together = false;  // all enabled filters at once
  FilterId id = FilterId{};
  int64_t drawsRemoved = 0;
  uint64_t combinationsRemoved = 0;
};

struct FilterBacktestResult {
  bool ok = false;
  bool stopped = false;
  int64_t drawCount = 0;
  uint64_t combinationCount = 0;    // C(highest, K)
  std::vector<FilterShare> shares;  // each enabled filter in FilterId order, then "together"
};

// Each filter runs alone (and then all together) through the filter engine: over the past
// draws as a table of bets, and over the whole game through the streaming path, which keeps
// no table of the game.
FilterBacktestResult RunFilterBacktest(const FilterBacktestInput& input, ProgressReporter& progress);

// The sentence under the bars: whether the filter removed clearly fewer past draws than
// combinations (it would have kept the winners more often than chance), about as many, or more.
std::string FilterVerdict(const FilterShare& share, int64_t drawCount, uint64_t combinationCount);

}  // namespace brontevaskil

// Helpers for the filter tests: run the engine over a handful of explicit bets.
#pragma once

#include <memory>
#include <vector>

#include "filters/apply_filters.h"

namespace brontevaskil::testing_support {

using Bet = std::vector<uint8_t>;

// A number-coded table of the given bets (all of width k).
inline BetTable TableOf(const std::vector<Bet>& bets, int k) {
  BetTable table(k, BetCoding::Number);
  for (const Bet& b : bets) table.append(b.data());
  return table;
}

// Counts checkpoints and asks for a stop at checkpoint number `stopAt` (0 = never).
class CountingProgress : public ProgressReporter {
 public:
  explicit CountingProgress(int stopAt = 0) : stopAt_(stopAt) {}
  void setProgress(int) override {}
  void setFilter(int filter) override { filters.push_back(static_cast<FilterId>(filter)); }
  bool checkpoint() override { return ++checkpoints == stopAt_ || (stopAt_ > 0 && checkpoints > stopAt_); }
  int checkpoints = 0;
  std::vector<FilterId> filters;  // the filters reported, in order

 private:
  int stopAt_;
};

inline ApplyFiltersResult Run(FilterSettings& s, int k, const std::vector<Bet>& bets,
                              ProgressReporter& progress) {
  const BetTable table = TableOf(bets, k);
  const std::vector<uint8_t> none;
  return ApplyFilters({table, static_cast<int32_t>(bets.size()), static_cast<int16_t>(k), none, s, progress});
}

// True for each bet that the enabled filters eliminate.
inline std::vector<bool> Eliminated(FilterSettings& s, int k, const std::vector<Bet>& bets) {
  NullProgress progress;
  const ApplyFiltersResult r = Run(s, k, bets, progress);
  std::vector<bool> out;
  for (uint8_t m : r.marks) out.push_back(m != 0);
  return out;
}

inline bool EliminatedOne(FilterSettings& s, const Bet& bet) {
  return Eliminated(s, static_cast<int>(bet.size()), {bet}).front();
}

inline std::unique_ptr<FilterSettings> Fresh() {
  return std::make_unique<FilterSettings>();
}

}  // namespace brontevaskil::testing_support

// The time and moves the optimising pass may spend. Internal to OptimiseReduction.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace brontevaskil::reduction_detail {

// When the pass began and when it must end, and the moves each search may make (0: no limit).
struct SearchBudget {
  using Clock = std::chrono::steady_clock;
  Clock::time_point start;
  Clock::time_point deadline;  // time_point::max(): no limit
  double seconds = 0;          // the time asked for (0: none)
  int64_t moves = 0;

  double elapsed() const { return std::chrono::duration<double>(Clock::now() - start).count(); }
  // The share of the time asked for gone by, as a percentage for the progress bar.
  int percentOfTime() const { return std::min(100, static_cast<int>(100 * elapsed() / seconds)); }
};

}  // namespace brontevaskil::reduction_detail

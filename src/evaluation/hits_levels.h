// "Todas" in hits mode: the guarantees over hits levels 1..6 in turn, each shown and
// written as its own report. A stop ends the whole sequence.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "evaluation/guarantee_engine.h"
#include "evaluation/guarantee_texts.h"

namespace brontevaskil {

struct HitsLevelRun {
  int level = 0;
  GuaranteeTable table;
  GuaranteeView view;  // the grid as the window shows it for this level
  std::string reportFileName;
  std::string reportText;
};

struct AllHitsLevelsResult {
  std::vector<HitsLevelRun> runs;  // the levels completed, in order
  bool stopped = false;
  Message error;
};

inline constexpr int kHitsLevels = 6;

// Runs levels 1..6 over the marked numbers of `numberList`. `onLevelDone` (optional) sees
// each completed level before the next one starts, to show it and write its report.
AllHitsLevelsResult CalculateAllHitsLevels(const std::vector<uint8_t>& numberList, const BetTable& evaluated,
                                           int k, const std::string& decimalSeparator,
                                           ProgressReporter& progress,
                                           const std::function<void(const HitsLevelRun&)>& onLevelDone = {},
                                           const GuaranteeOptions& options = {});

}  // namespace brontevaskil

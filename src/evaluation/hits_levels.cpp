/*
 * Runs CalculateGuarantees once per hits level 1..kHitsLevels with a single basis whose only
 * change is hitsLevel. Each level's table becomes a grid view labelled "si level", a report name
 * and a report text. The callback sees the level before the run is moved into the result. A stop
 * or a missing table returns at once, with the earlier levels kept in runs and the error passed
 * on.
 */
#include "evaluation/hits_levels.h"

namespace brontevaskil {

AllHitsLevelsResult CalculateAllHitsLevels(const std::vector<uint8_t>& numberList, const BetTable& evaluated,
                                           int k, const std::string& decimalSeparator,
                                           ProgressReporter& progress,
                                           const std::function<void(const HitsLevelRun&)>& onLevelDone,
                                           const GuaranteeOptions& options) {
  AllHitsLevelsResult result;
  GuaranteeBasis basis;
  basis.kind = GuaranteeBasisKind::HitsLevel;
  basis.numberList = numberList;
  for (int level = 1; level <= kHitsLevels; ++level) {
    basis.hitsLevel = level;
    GuaranteeResult one = CalculateGuarantees(basis, evaluated, k, progress, options);
    if (one.stopped || !one.table) {
      result.stopped = one.stopped;
      result.error = std::move(one.error);
      return result;
    }
    HitsLevelRun run;
    run.level = level;
    run.table = *one.table;
    const int top = TopVisibleRow(true, level);
    run.view = BuildGuaranteeView(run.table, level, top, decimalSeparator);
    run.reportFileName = GuaranteeReportFileName(top);
    run.reportText = GuaranteeReportText(run.view);
    if (onLevelDone) onLevelDone(run);
    result.runs.push_back(std::move(run));
  }
  return result;
}

}  // namespace brontevaskil

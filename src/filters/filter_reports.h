// The texts of the two filter reports, built whole (every line ended by CR LF, plus the
// one more CR LF the writing adds) for the report writer to store and open.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "filters/apply_filters.h"
#include "filters/filter_settings.h"
#include "model/base_combination.h"
#include "model/number_text.h"

namespace brontevaskil {

inline constexpr const char* kFilterSummaryReportSuffix = "_INFORME.txt";
inline constexpr const char* kEliminatedBetsReportSuffix = "_RESUMEN.txt";

struct FilterSummaryInput {
  const BaseCombination& base;  // highest number, K, marked numbers and extras, origin
  const FilterSettings& settings;
  std::string baseFileText{};  // the main window's base file box
  int32_t reducedCount = 0;    // the reduced-bet count shown on the main window
  // The extra-number panel, used when the extras are attached to the bets.
  std::string extraPanelTitle{};
  std::string extraModeText{};
  std::array<bool, kMaxExtra + 1> extraShown{};  // extra numbers whose labels are shown
  std::string thousandsSeparator = kThousandsSeparator;
};

struct EliminatedBetsInput {
  const FilterSettings& settings;  // which filters are enabled
  const EliminationCounts& counts;
  int32_t initialCount = 0;
  int32_t conditionedCount = 0;
  int32_t reducedCount = 0;
  std::string thousandsSeparator = kThousandsSeparator;
};

// "RESUMEN": the base combination and the settings of every enabled filter.
std::string WriteFilterSummaryReport(const FilterSummaryInput& in);
// The system's sizes and how many bets each enabled filter eliminated.
std::string WriteEliminatedBetsReport(const EliminatedBetsInput& in);

}  // namespace brontevaskil

// Analysis: how often each number (and each extra number) occurs in the reduced system,
// shown as counts or as percentages of the bets, and the report of that grid.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/base_combination.h"
#include "model/bet_table.h"
#include "model/message.h"

namespace brontevaskil {

inline constexpr const char* kAnalysisFileName = "BRONTEVASKIL_ANALISIS.txt";
inline constexpr int kAnalysisExtras = 20;  // extra numbers 0..19

enum class AnalysisView { Counts, Percentages };

struct AnalysisCounts {
  int32_t bets = 0;
  std::array<int32_t, kMaxNumber + 1> numbers{};  // numbers[n], n = 1..90
  std::array<int32_t, kAnalysisExtras> extras{};  // extras[d], d = 0..19
};

struct AnalysisResult {
  bool ok = false;
  AnalysisCounts counts;
  Message error;  // when the extra numbers do not cover the bets
};

// Counts the numbers of the K positions of every bet; with `extras` (the attach switch
// ticked) also each bet's extra number.
AnalysisResult CountNumbers(const BetTable& bets, int k, const std::vector<uint8_t>* extras);

// count × 100 / bets to two decimals, an exact half to the even digit, computed on
// integers; no trailing zeros: "12.5", "33.33", "100".
std::string PercentOfBets(int64_t count, int64_t bets, const std::string& decimalSeparator);
// A value label: empty for 0, else the count or the percentage followed by " %".
std::string AnalysisValueText(int32_t count, int32_t bets, AnalysisView view,
                              const std::string& decimalSeparator);
// The caption of the view switch: "%" in the counts view, "Nº" in the percentages view.
std::string AnalysisSwitchCaption(AnalysisView view);

struct AnalysisReportInput {
  const AnalysisCounts* counts = nullptr;
  AnalysisView view = AnalysisView::Counts;
  std::string decimalSeparator = ".";
  int highestNumber = 49;
  std::string numbersHeading = "NUMEROS";          // the text of lblNumeros
  bool showExtras = false;                         // the extras panel is shown
  std::string extrasTitle;                         // its title, e.g. "Reintegros"
  std::array<bool, kAnalysisExtras> extraShown{};  // which extra labels are shown
};

// The whole report text, CR LF line ends and the closing empty lines included.
std::string AnalysisReportText(const AnalysisReportInput& input);

}  // namespace brontevaskil

#include "evaluation/analysis.h"

#include <algorithm>

#include "evaluation/extra_numbers.h"
#include "evaluation/text_format.h"

namespace brontevaskil {

namespace {

// A 13-character report cell: the number in two digits, then its value padded to 10, or
// " --" and eight blanks when the label is empty.
std::string ReportCell(int number, const std::string& value) {
  if (value.empty()) return TwoDigits(number) + " --" + std::string(8, ' ');
  return TwoDigits(number) + " " + value + std::string(std::max(0, 10 - CharacterCount(value)), ' ');
}

}  // namespace

AnalysisResult CountNumbers(const BetTable& bets, int k, const std::vector<uint8_t>* extras) {
  AnalysisResult result;
  const int32_t n = bets.count();
  if (extras) {
    result.error = CheckExtrasCoverBets(extras, n);
    if (!result.error.empty()) return result;
  }
  AnalysisCounts& counts = result.counts;
  counts.bets = n;
  const int width = std::clamp(std::min(k, bets.width()), 0, kMaxK);
  std::array<int32_t, 256> byValue{};
  const uint8_t* bet = bets.data();
  for (int32_t j = 0; j < n; ++j, bet += bets.width())
    for (int p = 0; p < width; ++p) ++byValue[bet[p]];
  for (int x = 1; x <= kMaxNumber; ++x) counts.numbers[x] = byValue[x];
  if (extras)
    for (int32_t j = 0; j < n; ++j)
      if ((*extras)[j] < kAnalysisExtras) ++counts.extras[(*extras)[j]];
  result.ok = true;
  return result;
}

std::string PercentOfBets(int64_t count, int64_t bets, const std::string& decimalSeparator) {
  if (bets <= 0) return {};
  // Hundredths of a percent, rounded half to even.
  const int64_t scaled = count * 10000;
  int64_t hundredths = scaled / bets;
  const int64_t twiceRest = 2 * (scaled % bets);
  if (twiceRest > bets || (twiceRest == bets && hundredths % 2 != 0)) ++hundredths;
  std::string text = PlainNumber(hundredths / 100);
  const int64_t fraction = hundredths % 100;
  if (fraction == 0) return text;
  text += decimalSeparator;
  if (fraction % 10 == 0) return text + PlainNumber(fraction / 10);
  return text + TwoDigits(static_cast<int>(fraction));
}

std::string AnalysisValueText(int32_t count, int32_t bets, AnalysisView view,
                              const std::string& decimalSeparator) {
  if (count == 0) return {};
  if (view == AnalysisView::Counts) return GroupedNumber(count);
  const std::string percent = PercentOfBets(count, bets, decimalSeparator);
  return percent.empty() ? std::string() : percent + " %";
}

std::string AnalysisSwitchCaption(AnalysisView view) {
  return view == AnalysisView::Counts ? "%" : "Nº";
}

std::string AnalysisReportText(const AnalysisReportInput& input) {
  static const AnalysisCounts kNone;
  const AnalysisCounts& counts = input.counts ? *input.counts : kNone;
  // the listing writes counts in plain digits ("01 3003"), whatever the window's labels group
  const auto value = [&](int32_t count) {
    if (input.view == AnalysisView::Counts) return count == 0 ? std::string() : PlainNumber(count);
    return AnalysisValueText(count, counts.bets, input.view, input.decimalSeparator);
  };
  std::string text = "BRONTEVASKIL ANALISIS:";
  text += kCrLf;
  text += kCrLf;
  text += input.numbersHeading + kCrLf;
  const int highest = std::clamp(input.highestNumber, 0, kMaxNumber);
  for (int a = 0; a < 10; ++a) {
    for (int n = a + 1; n <= highest; n += 10) text += ReportCell(n, value(counts.numbers[n]));
    text += kCrLf;
  }
  if (input.showExtras) {
    text += kCrLf;
    text += input.extrasTitle + kCrLf;
    // Extras 0..9 end with a line break; 10..19 follow on a line of their own when shown.
    for (int half = 0; half < 2; ++half) {
      std::string line;
      for (int d = half * 10; d < half * 10 + 10; ++d)
        if (input.extraShown[d]) line += ReportCell(d, value(counts.extras[d]));
      if (half == 0 || !line.empty()) text += line + kCrLf;
    }
  }
  text += kCrLf;  // one more line end, then the one the write itself adds
  text += kCrLf;
  return text;
}

}  // namespace brontevaskil

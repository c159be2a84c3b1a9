/*
 * Tests how per-number counts are taken from a bet table and then shown as text. CountNumbers
 * produces counts per number, plus the number of bets, and can take one extra digit per bet.
 * AnalysisValueText and PercentOfBets turn a count into plain digits or a percentage of the bets,
 * rounded to two decimals with halves going to the even digit. AnalysisReportText lays all numbers
 * out in columns of fixed-width cells with CRLF line ends and compares the result with a stored
 * text.
 */
#include "evaluation/analysis.h"

#include <gtest/gtest.h>

#include "evaluation_test_support.h"
#include "support/param_names.h"

namespace brontevaskil {
namespace {

using testing::ReadTestData;
using testing::Table;

// Number 1 is in all three bets, numbers 2 to 5 are in two, and numbers 6 to 12 are in one.
BetTable ThreeBets() {
  return Table(6, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 8, 9, 10, 11, 12}});
}

TEST(CountNumbers, CountsEveryPosition) {
  const auto result = CountNumbers(ThreeBets(), 6, nullptr);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.counts.numbers[1], 3);
  for (int n = 2; n <= 5; ++n) EXPECT_EQ(result.counts.numbers[n], 2);
  for (int n = 6; n <= 12; ++n) EXPECT_EQ(result.counts.numbers[n], 1);
  EXPECT_EQ(result.counts.numbers[13], 0);
}

// Two extras for three bets is too few, so the count fails with a non-empty error instead of
// partial counts.
TEST(CountNumbers, TooFewExtraNumbersAnswersNo) {
  const std::vector<uint8_t> extras{3, 3};
  const auto result = CountNumbers(ThreeBets(), 6, &extras);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
}

TEST(AnalysisValueText, PercentagesOfThreeBets) {
  const auto counts = CountNumbers(ThreeBets(), 6, nullptr).counts;
  const auto percent = [&](int n) {
    return AnalysisValueText(counts.numbers[n], counts.bets, AnalysisView::Percentages, ".");
  };
  // 2 of 3 is 66.666…, shown as 66.67. A whole result drops its decimals ("100 %"), and a number
  // that never occurs gives an empty cell.
  EXPECT_EQ(percent(1), "100 %");
  EXPECT_EQ(percent(2), "66.67 %");
  EXPECT_EQ(percent(6), "33.33 %");
  EXPECT_EQ(percent(13), "");
  EXPECT_EQ(AnalysisValueText(counts.numbers[2], counts.bets, AnalysisView::Counts, "."), "2");
}

struct PercentCase {
  int64_t count, bets;
  std::string separator, expected;
};

class PercentCases : public ::testing::TestWithParam<PercentCase> {};

// Ties go to the even digit: 1/32 is 3.125 % and gives 3.12. A zero bet count gives an empty text.
// 13983815 of 13983816 is 99.99999… % and rounds up to "100".
TEST_P(PercentCases, TwoDecimalsHalfToEven) {
  const auto& c = GetParam();
  EXPECT_EQ(PercentOfBets(c.count, c.bets, c.separator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, PercentCases,
                         ::testing::Values(PercentCase{1, 8, ".", "12.5"}, PercentCase{1, 8, ",", "12,5"},
                                           PercentCase{1, 32, ".", "3.12"},     // 3.125: 2 is even
                                           PercentCase{3, 32, ".", "9.38"},     // 9.375: 8 is even
                                           PercentCase{1, 20000, ".", "0"},     // 0.005 down to 0
                                           PercentCase{3, 20000, ".", "0.02"},  // 0.015 up to 0.02
                                           PercentCase{2, 3, ".", "66.67"}, PercentCase{7, 7, ".", "100"},
                                           PercentCase{1, 10, ".", "10"}, PercentCase{1, 0, ".", ""},
                                           PercentCase{13983815, 13983816, ".", "100"}),
                         ::brontevaskil::testing_support::ReadableName{});

// One extra digit per bet. All ten digits are shown, so the report includes the extras block under
// the given title.
TEST(AnalysisReportText, CountsWithReintegros) {
  const std::vector<uint8_t> extras{3, 3, 7};
  const auto counts = CountNumbers(ThreeBets(), 6, &extras).counts;
  AnalysisReportInput in;
  in.counts = &counts;
  in.highestNumber = 49;
  in.showExtras = true;
  in.extrasTitle = "Reintegros";
  for (int d = 0; d <= 9; ++d) in.extraShown[d] = true;
  EXPECT_EQ(AnalysisReportText(in), ReadTestData("analysis_counts_with_reintegros.txt"));
}

// With highest 12, numbers 01–10 fill the first column and 11–12 the second. Each cell is 13
// characters wide, e.g. "01 100 %" plus five spaces, and the report ends in two empty CRLF lines.
TEST(AnalysisReportText, PercentagesFillTheCellsToThirteen) {
  const auto counts = CountNumbers(ThreeBets(), 6, nullptr).counts;
  AnalysisReportInput in;
  in.counts = &counts;
  in.view = AnalysisView::Percentages;
  in.highestNumber = 12;
  const std::string text = AnalysisReportText(in);
  EXPECT_NE(text.find("\r\n01 100 %     11 33.33 %   \r\n02 66.67 %   12 33.33 %   \r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n10 33.33 %   \r\n\r\n\r\n"), std::string::npos);  // ends with the empty lines
}

// The listing keeps counts in plain digits, as many bets as there are: "01 3003", never "3.003".
TEST(AnalysisReportText, CountsInPlainDigits) {
  // The counts are filled in by hand, with no bet table, so four-digit values can be checked for
  // thousands separators.
  AnalysisCounts counts;
  counts.bets = 5005;
  counts.numbers[1] = 3003;
  counts.numbers[2] = 999;
  AnalysisReportInput in;
  in.counts = &counts;
  in.highestNumber = 10;
  const std::string text = AnalysisReportText(in);
  EXPECT_NE(text.find("\r\n01 3003      \r\n02 999       \r\n"), std::string::npos) << text;
}

// The caption names the view that the button switches to, not the one now shown.
TEST(AnalysisSwitchCaption, ShowsTheOtherView) {
  EXPECT_EQ(AnalysisSwitchCaption(AnalysisView::Counts), "%");
  EXPECT_EQ(AnalysisSwitchCaption(AnalysisView::Percentages), "Nº");
}

}  // namespace
}  // namespace brontevaskil

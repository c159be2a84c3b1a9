/*
 * Checks the text built from guarantee tables: column headers, the count, percentage and cell
 * labels of a view, the CRLF summary, the report text and its file name, field padding, the top
 * visible row, window titles and the run over every hits level. Most cases compute a full-system
 * table with CalculateGuarantees and turn it into a view with BuildGuaranteeView. They then
 * compare strings, either with literals or with stored data files. The separator argument sets the
 * decimal mark of the percentages, as the comma and dot cases show.
 */
#include "evaluation/guarantee_texts.h"

#include <gtest/gtest.h>

#include "evaluation/guarantee_engine.h"
#include "evaluation/hits_levels.h"
#include "evaluation_test_support.h"
#include "support/param_names.h"

namespace brontevaskil {
namespace {

using testing::NumbersOneTo;
using testing::ReadTestData;
using testing::ScriptedProgress;
using testing::Table;

// Guarantee table of every draw from the numbers 1..v against the given K-number bets, with a
// progress sink that ignores updates; value() assumes the calculation produced a table.
GuaranteeTable FullSystemTable(int v, const BetTable& bets, int k) {
  GuaranteeBasis basis;
  basis.numberList = NumbersOneTo(v);
  NullProgress progress;
  return CalculateGuarantees(basis, bets, k, progress).table.value();
}

// Seven numbers against the one bet 1..6, K=6, top row 6: only one of the C(7,6)=7 draws is the
// bet itself, so row 6 reads 1/7 = 14.286%.
GuaranteeView SevenNumbersOneBet(const std::string& separator = ".") {
  return BuildGuaranteeView(FullSystemTable(7, Table(6, {{1, 2, 3, 4, 5, 6}}), 6), 6, 6, separator);
}

// One " de NN   " block per hits count, from K downwards, seven blocks at most and never below 00:
// K=8 stops at 02, while K=3 gives only four.
TEST(GuaranteeTexts, ColumnHeader) {
  EXPECT_EQ(GuaranteeColumnHeader(6), " de 06   de 05   de 04   de 03   de 02   de 01   de 00   ");
  EXPECT_EQ(GuaranteeColumnHeader(8), " de 08   de 07   de 06   de 05   de 04   de 03   de 02   ");
  EXPECT_EQ(GuaranteeColumnHeader(3), " de 03   de 02   de 01   de 00   ");
}

TEST(GuaranteeTexts, GridOfSevenNumbersAndOneBet) {
  const GuaranteeView view = SevenNumbersOneBet(",");
  // The percentage is zero-padded to three integer digits and uses the comma passed as separator;
  // the lone draw of row 6 gives "1-1" in column 6 and "0-0" in each lower column.
  EXPECT_EQ(view.countLabels[6], "1");
  EXPECT_EQ(view.percentLabels[6], "014,286% 6 si 6");
  EXPECT_EQ(view.cellLabels[6][6], "1-1");
  for (int c = 5; c >= 0; --c) EXPECT_EQ(view.cellLabels[6][c], "0-0");
  EXPECT_EQ(view.countLabels[5], "6");
  EXPECT_EQ(view.percentLabels[5], "100,000% 5 si 6");
  // Column 6 lies above row 5 and stays blank; only columns up to the row's own hits are filled.
  EXPECT_EQ(view.cellLabels[5][6], "");
  // Rows 4 to 0 show a count of "0" and 100%, with every cell left blank.
  for (int r = 4; r >= 0; --r) {
    EXPECT_EQ(view.countLabels[r], "0");
    EXPECT_EQ(view.percentLabels[r], "100,000% " + std::to_string(r) + " si 6");
    for (int c = r; c >= 0; --c) EXPECT_EQ(view.cellLabels[r][c], "");
  }
}

// Each row becomes one CRLF line holding its percentage and then its cells from its own hits down
// to 0. A row whose cells are blank ends right after "si 6". The default separator gives a dot
// here.
TEST(GuaranteeTexts, SummaryOfSevenNumbersAndOneBet) {
  EXPECT_EQ(GuaranteeSummary(SevenNumbersOneBet()),
            "014.286% 6 si 6  1-1 de 6, 0-0 de 5, 0-0 de 4, 0-0 de 3, 0-0 de 2, 0-0 de 1, 0-0 de 0\r\n"
            "100.000% 5 si 6  1-1 de 5, 0-0 de 4, 0-0 de 3, 0-0 de 2, 0-0 de 1, 0-0 de 0\r\n"
            "100.000% 4 si 6\r\n"
            "100.000% 3 si 6\r\n"
            "100.000% 2 si 6\r\n"
            "100.000% 1 si 6\r\n"
            "100.000% 0 si 6\r\n");
}

// The report must match the stored file byte for byte; the file name carries the top row, here 6.
TEST(GuaranteeTexts, ReportOfSevenNumbersAndOneBet) {
  EXPECT_EQ(GuaranteeReportText(SevenNumbersOneBet()),
            ReadTestData("guarantees_seven_numbers_one_bet_si6.txt"));
  EXPECT_EQ(GuaranteeReportFileName(6), "BRONTEVASKIL_GARANTIAS_si6.txt");
}

TEST(GuaranteeTexts, ThreeNumbersPerBetShowNothingBelowRowThreeButTheReportKeepsTheLines) {
  // With 4 numbers and K=3 there are C(4,3)=4 draws and one matches the bet, hence 25%. The view
  // still asks for top row 6.
  const GuaranteeView view = BuildGuaranteeView(FullSystemTable(4, Table(3, {{1, 2, 3}}), 3), 3, 6, ".");
  // The view leaves the count and percentage of rows 2 to 0 empty, yet the summary and report
  // still list rows 3 down to 0.
  for (int r = 2; r >= 0; --r) {
    EXPECT_EQ(view.countLabels[r], "");
    EXPECT_EQ(view.percentLabels[r], "");
  }
  EXPECT_EQ(GuaranteeSummary(view),
            "025.000% 3 si 3  1-1 de 3, 0-0 de 2, 0-0 de 1, 0-0 de 0\r\n"
            "100.000% 2 si 3  1-1 de 2, 0-0 de 1, 0-0 de 0\r\n"
            "100.000% 1 si 3\r\n"
            "100.000% 0 si 3\r\n");
  EXPECT_EQ(GuaranteeReportText(view), ReadTestData("guarantees_three_numbers_per_bet_si6.txt"));
}

// Hits level 2 over 7 numbers counts C(7,2)=21 draws of two numbers; the 15 pairs inside 1..6 give
// 15/21 = 71.429%.
TEST(GuaranteeTexts, HitsLevelTwoShowsThreeRows) {
  GuaranteeBasis basis;
  basis.kind = GuaranteeBasisKind::HitsLevel;
  basis.hitsLevel = 2;
  basis.numberList = NumbersOneTo(7);
  NullProgress progress;
  const auto table = CalculateGuarantees(basis, Table(6, {{1, 2, 3, 4, 5, 6}}), 6, progress).table.value();
  // TopVisibleRow(true, 2) gives 2, so the view, summary and report start at row 2 and the file
  // name ends in si2.
  const GuaranteeView view = BuildGuaranteeView(table, 2, TopVisibleRow(true, 2), ",");
  EXPECT_EQ(view.topVisibleRow, 2);
  EXPECT_EQ(GuaranteeSummary(view),
            "071,429% 2 si 2  1-1 de 2, 0-0 de 1, 0-0 de 0\r\n"
            "100,000% 1 si 2  1-1 de 1, 0-0 de 0\r\n"
            "100,000% 0 si 2\r\n");
  EXPECT_EQ(GuaranteeReportText(view), ReadTestData("guarantees_hits_level_two_si2.txt"));
  EXPECT_EQ(GuaranteeReportFileName(view.topVisibleRow), "BRONTEVASKIL_GARANTIAS_si2.txt");
}

// In these cases 'I' pads on the left and 'D' on the right. Text longer than the width turns into
// blanks of that width, while text exactly as wide is kept as it is.
struct PadCase {
  std::string text;
  int width;
  char side;
  std::string expected;
};

class PadFieldCases : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadFieldCases, Pads) {
  const auto& c = GetParam();
  EXPECT_EQ(PadField(c.text, c.width, c.side), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PadFieldCases,
                         ::testing::Values(PadCase{"1", 6, 'I', "     1"}, PadCase{"3", 6, 'D', "3     "},
                                           PadCase{"", 4, 'D', "    "}, PadCase{"1234567", 6, 'I', "      "},
                                           PadCase{"123456", 6, 'D', "123456"},
                                           PadCase{"12345678901", 10, 'D', "          "}),
                         ::brontevaskil::testing_support::ReadableName{});

TEST(GuaranteeTexts, ACellForOneToThreeIsThirteenWide) {
  // Two six-wide fields and the dash make a cell 13 characters wide.
  EXPECT_EQ(PadField("1", 6, 'I') + "-" + PadField("3", 6, 'D'), "     1-3     ");
}

// In hits mode levels 1 to 6 give the same row and level 0 gives 6; outside hits mode the row is 6
// whatever the level.
struct TopRowCase {
  bool hitsMode;
  int level;
  int top;
};

class TopRows : public ::testing::TestWithParam<TopRowCase> {};

TEST_P(TopRows, HidesRowsAboveTheLevel) {
  EXPECT_EQ(TopVisibleRow(GetParam().hitsMode, GetParam().level), GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(Levels, TopRows,
                         ::testing::Values(TopRowCase{true, 1, 1}, TopRowCase{true, 3, 3},
                                           TopRowCase{true, 5, 5}, TopRowCase{true, 6, 6},
                                           TopRowCase{true, 0, 6}, TopRowCase{false, 2, 6}),
                         ::brontevaskil::testing_support::ReadableName{});

// Basis 0 is the full system and basis 2 the conditioned one, both with a bet count grouped by the
// separator; basis 1, imported, shows no count.
TEST(GuaranteeTexts, WindowTitles) {
  EXPECT_EQ(GuaranteeBasisTitle(0, 13983816, "."), "Garantías sobre el SISTEMA TOTAL (13.983.816 Apuestas)");
  EXPECT_EQ(GuaranteeBasisTitle(1, std::nullopt, "."), "Garantías sobre el SISTEMA IMPORTADO");
  EXPECT_EQ(GuaranteeBasisTitle(2, 1234, ","), "Garantías sobre el SISTEMA CONDICIONADO (1,234 Apuestas)");
  EXPECT_EQ(CurrentBetsTitle(1000, "."), " 1.000");
  // HitsLevelEntries(K) is "Todas" followed by one entry for each level 1..K.
  const std::vector<std::string> levels = {"Todas",         "si 1 Aciertos", "si 2 Aciertos", "si 3 Aciertos",
                                           "si 4 Aciertos", "si 5 Aciertos", "si 6 Aciertos"};
  EXPECT_EQ(HitsLevelEntries(6), levels);
}

// The callback fires once per level in ascending order, and each run carries its own table, report
// and file name. Level 6 has the 7 draws of C(7,6), and the level-2 report equals the one from the
// single-level test.
TEST(CalculateAllHitsLevels, RunsSixLevelsAndNamesTheirReports) {
  std::vector<int> seen;
  NullProgress progress;
  const auto result =
      CalculateAllHitsLevels(NumbersOneTo(7), Table(6, {{1, 2, 3, 4, 5, 6}}), 6, ",", progress,
                             [&](const HitsLevelRun& run) { seen.push_back(run.level); });
  EXPECT_FALSE(result.stopped);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(result.runs.size(), 6u);
  EXPECT_EQ(result.runs[0].reportFileName, "BRONTEVASKIL_GARANTIAS_si1.txt");
  EXPECT_EQ(result.runs[5].reportFileName, "BRONTEVASKIL_GARANTIAS_si6.txt");
  EXPECT_EQ(result.runs[1].table.total, 21);  // C(7,2)
  EXPECT_EQ(result.runs[5].table.total, 7);
  EXPECT_EQ(result.runs[1].reportText, ReadTestData("guarantees_hits_level_two_si2.txt"));
}

TEST(CalculateAllHitsLevels, AStopEndsTheWholeSequence) {
  // 40 numbers: level 2 has 780 draws, so its second checkpoint is the first one of the run.
  ScriptedProgress progress(2);
  std::vector<int> seen;
  const auto result =
      CalculateAllHitsLevels(NumbersOneTo(40), Table(6, {{1, 2, 3, 4, 5, 6}}), 6, ".", progress,
                             [&](const HitsLevelRun& run) { seen.push_back(run.level); });
  // The stop comes during level 2, so only level 1 reaches the callback and the result, and
  // stopped is set.
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  EXPECT_EQ(result.runs.size(), 1u);
}

}  // namespace
}  // namespace brontevaskil

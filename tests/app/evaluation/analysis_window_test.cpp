// The analysis window: the counts of a known system, the "%" / "Nº" switch, the extras
// panel, hidden numbers, the report and the chart beside the labels.
#include <gtest/gtest.h>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "app/common/click_image.h"
#include "app/common/disable_close_box.h"
#include "app/evaluation/frequency_chart.h"
#include "app/evaluation/frm_analisis.h"
#include "evaluation_test_support.h"
#include "model/game_type.h"

namespace brontevaskil::testing {
namespace {

// Number 1 is in all three bets, 2 to 5 in two, 6 to 12 in one and 13 to 49 in none, giving the
// counts 3, 2 and 1 checked below.
const Bets kThreeBets = {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 8, 9, 10, 11, 12}};

// Expected texts are written with a point: "66.67 %" becomes "66,67 %".
QString Dec(const char* text) {
  return QString::fromUtf8(text).replace(QLatin1Char('.'), QLatin1Char(','));  // the program's decimal comma
}

// Labels are zero-based: number n is lblN_(n-1), so number 50 is lblN_49.
QLabel* Value(const frmAnalisis& w, int n) {
  return Find<QLabel>(w, QStringLiteral("lblN_%1").arg(n - 1));
}

// One view: how many times the switch is pressed, the caption it should then show, and the label
// text expected for some numbers.
struct ViewCase {
  const char* name;
  int switches;  // presses of the switch
  const char* caption;
  std::vector<std::pair<int, const char*>> values;  // number → its label
};

class AnalysisViews : public ::testing::TestWithParam<ViewCase> {};

// Percentages are count over bets: 2 of 3 is 66.67 % and 1 of 3 is 33.33 %; a number with no count
// stays empty in both views.
TEST_P(AnalysisViews, ValueLabelsFollowTheSwitch) {
  const ViewCase& c = GetParam();
  EvaluationFixture f(MakeBase(game::k6of49, 49, 6, 12), kThreeBets);
  frmAnalisis w(f.inputs, f.dialogs, f.opener);
  for (int i = 0; i < c.switches; ++i) Find<QPushButton>(w, QStringLiteral("cmdSwitch"))->click();
  EXPECT_EQ(Find<QPushButton>(w, QStringLiteral("cmdSwitch"))->text(), QString::fromUtf8(c.caption));
  for (const auto& [n, text] : c.values) {
    EXPECT_EQ(Value(w, n)->text(), Dec(text)) << n;
    // Light yellow behind a value, white behind an empty label.
    EXPECT_EQ(Value(w, n)->styleSheet().contains(QStringLiteral("#FFFFC0")), *text != '\0') << n;
  }
  // The chart shows the same view as the window.
  EXPECT_EQ(Find<FrequencyChart>(w, QStringLiteral("picGraficoFrecuencias"))->view(), w.view());
}

// Pressing the switch twice returns to counts, so the view alternates.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalysisViews,
    ::testing::Values(
        ViewCase{"Counts", 0, "%", {{1, "3"}, {2, "2"}, {5, "2"}, {6, "1"}, {12, "1"}, {13, ""}, {49, ""}}},
        ViewCase{"Percentages",
                 1,
                 "Nº",
                 {{1, "100 %"}, {2, "66.67 %"}, {6, "33.33 %"}, {12, "33.33 %"}, {13, ""}}},
        ViewCase{"BackToCounts", 2, "%", {{1, "3"}, {2, "2"}, {13, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// In 6 of 49 labels 0 to 48 show and index 49 hides; the disabled close box makes close() refuse,
// and cmdVolver hides the window.
TEST(AnalysisWindow, OpensWithTheNumbersOfTheGameOnly) {
  EvaluationFixture f(MakeBase(game::k6of49, 49, 6, 12), kThreeBets);
  frmAnalisis w(f.inputs, f.dialogs, f.opener);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ANALISIS"));
  EXPECT_EQ(Find<QLabel>(w, QStringLiteral("lblNumeros"))->text(), QStringLiteral("NUMEROS"));
  EXPECT_EQ(Find<QLabel>(w, QStringLiteral("lblNumero_0"))->text(), QStringLiteral("1"));
  EXPECT_FALSE(Find<QLabel>(w, QStringLiteral("lblNumero_48"))->isHidden());
  EXPECT_TRUE(Find<QLabel>(w, QStringLiteral("lblNumero_49"))->isHidden());
  EXPECT_TRUE(Value(w, 50)->isHidden());
  EXPECT_TRUE(Find<QWidget>(w, QStringLiteral("picVentanaReintegros"))->isHidden());
  EXPECT_TRUE(IsCloseBoxDisabled(&w));
  EXPECT_FALSE(w.close());
  w.show();
  Find<QPushButton>(w, QStringLiteral("cmdVolver"))->click();
  EXPECT_FALSE(w.isVisible());
}

TEST(AnalysisWindow, AttachedExtrasAreCountedInTheirPanel) {
  BaseCombination base = MakeBase(game::kPrimitiva, 49, 6, 12);
  base.attachExtras = true;
  EvaluationFixture f(base, kThreeBets);
  // Extras 3, 3, 7 give digit 3 two counts, 7 one, and 0 none; all ten digits are shown.
  f.extras = {3, 3, 7};
  f.inputs.extrasCaption = QStringLiteral("Reintegros");
  for (int d = 0; d <= 9; ++d) f.inputs.extraShown[d] = true;
  frmAnalisis w(f.inputs, f.dialogs, f.opener);
  EXPECT_FALSE(Find<QWidget>(w, QStringLiteral("picVentanaReintegros"))->isHidden());
  EXPECT_EQ(Find<QLabel>(w, QStringLiteral("lblTitReintegros"))->text(), QStringLiteral("Reintegros"));
  EXPECT_FALSE(Find<QLabel>(w, QStringLiteral("lblReintegro_9"))->isHidden());
  EXPECT_TRUE(Find<QLabel>(w, QStringLiteral("lblReintegro_10"))->isHidden());
  EXPECT_EQ(Find<QLabel>(w, QStringLiteral("lblR_3"))->text(), QStringLiteral("2"));
  EXPECT_EQ(Find<QLabel>(w, QStringLiteral("lblR_7"))->text(), QStringLiteral("1"));
  EXPECT_EQ(Find<QLabel>(w, QStringLiteral("lblR_0"))->text(), QString());
  w.switchView();
  EXPECT_EQ(Find<QLabel>(w, QStringLiteral("lblR_3"))->text(), Dec("66.67 %"));

  w.showReport();
  const std::vector<std::string> lines = Lines(f.readReport(QStringLiteral("BRONTEVASKIL_ANALISIS.txt")));
  ASSERT_GE(lines.size(), 16u);
  EXPECT_EQ(lines[14], "Reintegros");
  // Only the reintegros 00 to 09, on one line.
  EXPECT_EQ(lines[15].substr(0, 13), "00 --        ");
  EXPECT_EQ(lines[15].size(), 130u);
  EXPECT_EQ(lines[15].substr(39, 13), Dec("03 66.67 %   ").toStdString());
}

TEST(AnalysisWindow, ReportWritesWhatTheLabelsShow) {
  EvaluationFixture f(MakeBase(game::k6of49, 49, 6, 12), kThreeBets);
  frmAnalisis w(f.inputs, f.dialogs, f.opener);
  // Clicking the image writes the report and passes it to the opener; no message is shown.
  Find<ClickImage>(w, QStringLiteral("cmdVerAnalisis"))->clicked();
  ASSERT_EQ(f.opener.openedFiles.size(), 1);
  EXPECT_EQ(QFileInfo(f.opener.openedFiles[0]).fileName(), QStringLiteral("BRONTEVASKIL_ANALISIS.txt"));
  std::vector<std::string> lines = Lines(f.readReport(QStringLiteral("BRONTEVASKIL_ANALISIS.txt")));
  ASSERT_GE(lines.size(), 13u);
  EXPECT_EQ(lines[0], "BRONTEVASKIL ANALISIS:");
  EXPECT_EQ(lines[2], "NUMEROS");
  // Line 0 holds 01, 11, 21, 31, 41; line 9 holds 10, 20, 30, 40 (49 is the highest).
  EXPECT_EQ(lines[3], "01 3         11 1         21 --        31 --        41 --        ");
  // Each of the ten rows holds n, n+10, n+20 and so on in 13-character columns, with "--" where
  // the count is zero.
  EXPECT_EQ(lines[12], "10 1         20 --        30 --        40 --        ");

  w.switchView();
  w.showReport();
  lines = Lines(f.readReport(QStringLiteral("BRONTEVASKIL_ANALISIS.txt")));
  // After the switch the report writes percentages, as the labels do.
  EXPECT_EQ(lines[3].substr(0, 13), "01 100 %     ");
  EXPECT_EQ(lines[4].substr(0, 13), Dec("02 66.67 %   ").toStdString());
  EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(AnalysisWindow, AReportThatCannotBeWrittenSaysSo) {
  EvaluationFixture f(MakeBase(game::k6of49, 49, 6, 12), kThreeBets);
  // Writing into a folder that does not exist fails: one error is shown and nothing is opened.
  f.inputs.reportFolder = f.folder.filePath(QStringLiteral("missing/folder"));
  frmAnalisis w(f.inputs, f.dialogs, f.opener);
  w.showReport();
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_TRUE(f.dialogs.shown[0].text.startsWith(
      QStringLiteral("ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS (")));
  EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Error);
  EXPECT_TRUE(f.opener.openedFiles.isEmpty());
}

TEST(AnalysisWindow, TheChartScalesToTheTallestNumberOfTheGame) {
  EvaluationFixture f(MakeBase(game::k6of49, 49, 6, 12), kThreeBets);
  frmAnalisis w(f.inputs, f.dialogs, f.opener);
  auto* chart = Find<FrequencyChart>(w, QStringLiteral("picGraficoFrecuencias"));
  ASSERT_NE(chart, nullptr);
  chart->resize(500, 260);
  // The layout uses the window's own counts over the 49 numbers of the game, so number 1 with 3
  // sets the top.
  const FrequencyChartLayout layout = LayOutFrequencyChart(w.counts().numbers, 49, chart->barArea());
  ASSERT_EQ(layout.bars.size(), 49u);
  EXPECT_EQ(layout.largest, 3);
  EXPECT_EQ(chart->valueText(3), QStringLiteral("3"));
  w.switchView();
  // valueText follows the view: 3 of 3 bets is 100,0 %, with one decimal where the labels use two.
  EXPECT_EQ(chart->valueText(3), QStringLiteral("100,0 %"));
}

}  // namespace
}  // namespace brontevaskil::testing

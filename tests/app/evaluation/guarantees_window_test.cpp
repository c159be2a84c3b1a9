// The guarantees window: the grid, summary and report of known tables, the bases, the hits
// levels, the run on the worker with its stop, "Todas" and the report image.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/common/background_run.h"
#include "app/common/click_image.h"
#include "app/common/disable_close_box.h"
#include "app/evaluation/frm_garantias_total.h"
#include "app/evaluation/guarantee_chart.h"
#include "evaluation/guarantee_engine.h"
#include "evaluation/guarantee_texts.h"
#include "evaluation_test_support.h"
#include "model/game_type.h"

namespace brontevaskil::testing {
namespace {

// The expected texts are written with "."; the window uses the locale's decimal separator.
QString Dec(const char* text) {
  // Every '.' becomes ',', so Dec("014.286% 6 si 6") gives "014,286% 6 si 6".
  return QString::fromUtf8(text).replace(QLatin1Char('.'), QLatin1Char(','));  // the program's decimal comma
}

// Reads the text of a named label; the label is looked up by object name, so the name must match
// the window's.
QString Text(const frmGarantiasTOTAL& w, const QString& name) {
  return Find<QLabel>(w, name)->text();
}

std::vector<std::string> SummaryLines(const frmGarantiasTOTAL& w) {
  // The summary box ends its lines with LF, which Lines splits just as it does CR LF.
  return Lines(Find<QPlainTextEdit>(w, QStringLiteral("txtResumen"))->toPlainText().toStdString());
}

void Wait(frmGarantiasTOTAL& w) {
  // Blocks until the window's worker run ends, whether it finished or was stopped.
  w.backgroundRun()->waitForFinished();
}

Bets SpreadBets(int v, int count) {
  // Distinct bets over 1..v, spread out: consecutive runs starting at different numbers.
  Bets bets;
  // Start a cycles over 1..v-5, and the step goes from 1 to 3 each time a wraps. Values are capped
  // at v, and a capped bet that repeats v is dropped by the adjacent_find check after sorting.
  // Example with v = 30 and i = 30: a = 1 + 30 % 25 = 6 and step = 1 + (30 / 25) % 3 = 2, which
  // gives 6 8 10 12 14 16.
  for (int i = 0; static_cast<int>(bets.size()) < count; ++i) {
    const int a = 1 + i % (v - 5);
    const int step = 1 + (i / (v - 5)) % 3;
    std::vector<int> bet;
    for (int p = 0; p < 6; ++p) bet.push_back(std::min(v, a + p * step));
    std::sort(bet.begin(), bet.end());
    if (std::adjacent_find(bet.begin(), bet.end()) == bet.end()) bets.push_back(bet);
    // Gives up after 100,001 tries, so an unreachable count ends the list short instead of looping
    // forever.
    if (i > 100000) break;
  }
  return bets;
}

struct KnownCase {
  // Also used as the name suffix of each instantiated test.
  const char* name;
  int16_t gameType;
  int16_t k;
  int v;
  Bets bets;
  // For Bonoloto the levels box index equals the hits level, so 2 selects "si 2".
  int level;  // the hits level selected (Bonoloto), or 0 to press "Calcular"
  // Pairs of label object name and expected text, written with '.' and passed through Dec.
  std::vector<std::pair<const char*, const char*>> labels;
  std::vector<const char*> summary;  // every line, in order
  // Grid rows whose count label and diagonal cell must be hidden. Every other row among 0..6 must
  // be shown.
  std::vector<int> hiddenRows;
  const char* reportFile;
  // Number of row lines in the report between the three header lines and the closing empty line.
  int reportRowLines;
};

class GuaranteesKnownAnswers : public ::testing::TestWithParam<KnownCase> {};

TEST_P(GuaranteesKnownAnswers, GridSummaryAndReportShowTheTable) {
  const KnownCase& c = GetParam();
  EvaluationFixture f(MakeBase(c.gameType, 49, c.k, c.v), c.bets);
  frmGarantiasTOTAL w(f.inputs, f.dialogs, f.opener);
  // Changing the levels box starts the run by itself; without a level, the Calcular button does.
  if (c.level > 0) {
    Find<QComboBox>(w, QStringLiteral("cboTipoGarantias"))->setCurrentIndex(c.level);  // starts the run
  } else {
    Find<QPushButton>(w, QStringLiteral("cmdCalcularGarantias"))->click();
  }
  Wait(w);
  ASSERT_TRUE(w.table().has_value());
  // Dec turns the '.' of each expected text into the window's decimal comma before comparing.
  for (const auto& [name, text] : c.labels) EXPECT_EQ(Text(w, QString::fromLatin1(name)), Dec(text)) << name;
  std::vector<std::string> expected;
  for (const char* line : c.summary) expected.push_back(Dec(line).toStdString());
  EXPECT_EQ(SummaryLines(w), expected);
  // Rows 0..6: the count label and the diagonal cell lblde r_r are hidden exactly when the row is
  // listed.
  for (int r = 0; r <= 6; ++r) {
    const bool hidden = std::find(c.hiddenRows.begin(), c.hiddenRows.end(), r) != c.hiddenRows.end();
    EXPECT_EQ(Find<QLabel>(w, QStringLiteral("lblApu%1").arg(r))->isHidden(), hidden) << r;
    EXPECT_EQ(Find<QLabel>(w, QStringLiteral("lblde%1_%1").arg(r))->isHidden(), hidden) << r;
    // columns below 6-K stand for no category: never shown
    for (int col = 0; col < 6 - c.k; ++col)
      EXPECT_TRUE(Find<QLabel>(w, QStringLiteral("lblde%1_%2").arg(r).arg(col))->isHidden())
          << r << " " << col;
  }
  // Every filled cell carries its text as tooltip too.
  EXPECT_EQ(
      Find<QLabel>(w, QStringLiteral("lblde%1_%1").arg(6 - static_cast<int>(c.hiddenRows.size())))->toolTip(),
      Text(w, QStringLiteral("lblde%1_%1").arg(6 - static_cast<int>(c.hiddenRows.size()))));

  // Emitting the image's clicked signal writes the report and passes its path to the opener, which
  // the fake records.
  Find<ClickImage>(w, QStringLiteral("cmdVerInformeTabulado"))->clicked();
  ASSERT_EQ(f.opener.openedFiles.size(), 1);
  EXPECT_EQ(QFileInfo(f.opener.openedFiles[0]).fileName(), QString::fromLatin1(c.reportFile));
  // The report holds CR LF ends, which Lines strips.
  const std::vector<std::string> report = Lines(f.readReport(QString::fromLatin1(c.reportFile)));
  // Title, rule, column header, the visible rows, the closing empty line.
  ASSERT_EQ(static_cast<int>(report.size()), 3 + c.reportRowLines + 1);
  EXPECT_EQ(report[0], "DESGLOSE POR CATEGORIAS DE PREMIOS");
  EXPECT_EQ(report.back(), "");
  // No dialog means writing and opening the report raised no error.
  EXPECT_TRUE(f.dialogs.shown.empty());
}

// With seven numbers there are C(7,6) = 7 draws. One bet equals one of them (1/7 = 14.286%) and
// shares five numbers with the other six, so rows 6 and 5 count 1 and 6. In KThree, 4 numbers give
// 4 draws of three: the bet hits one (25%) and shares two with the other 3. In HitsLevelTwo, the 7
// numbers give 21 pairs, and the bet holds C(6,2) = 15 of them (15/21 = 71.429%). The other 6
// pairs meet it in one number.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuaranteesKnownAnswers,
    ::testing::Values(
        KnownCase{
            "OneBetOfSevenNumbers",
            game::k6of49,
            6,
            7,
            {{1, 2, 3, 4, 5, 6}},
            0,
            {{"lblApu6", "1"},
             {"lblPor6", "014.286% 6 si 6"},
             {"lblde6_6", "1-1"},
             {"lblde6_5", "0-0"},
             {"lblde6_0", "0-0"},
             {"lblApu5", "6"},
             {"lblPor5", "100.000% 5 si 6"},
             {"lblde5_5", "1-1"},
             {"lblde5_6", ""},
             {"lblApu4", "0"},
             {"lblPor4", "100.000% 4 si 6"},
             {"lblde4_4", ""},
             {"lblApu0", "0"},
             {"lblPor0", "100.000% 0 si 6"}},
            {"014.286% 6 si 6  1-1 de 6, 0-0 de 5, 0-0 de 4, 0-0 de 3, 0-0 de 2, 0-0 de 1, 0-0 de 0",
             "100.000% 5 si 6  1-1 de 5, 0-0 de 4, 0-0 de 3, 0-0 de 2, 0-0 de 1, 0-0 de 0", "100.000% 4 si 6",
             "100.000% 3 si 6", "100.000% 2 si 6", "100.000% 1 si 6", "100.000% 0 si 6"},
            {},
            "BRONTEVASKIL_GARANTIAS_si6.txt",
            7},
        KnownCase{"TheWholeSystemOfSevenNumbers",
                  game::k6of49,
                  6,
                  7,
                  {{1, 2, 3, 4, 5, 6},
                   {1, 2, 3, 4, 5, 7},
                   {1, 2, 3, 4, 6, 7},
                   {1, 2, 3, 5, 6, 7},
                   {1, 2, 4, 5, 6, 7},
                   {1, 3, 4, 5, 6, 7},
                   {2, 3, 4, 5, 6, 7}},
                  0,
                  {{"lblApu6", "7"},
                   {"lblPor6", "100.000% 6 si 6"},
                   {"lblde6_6", "1-1"},
                   {"lblde6_5", "6-6"},
                   {"lblde6_4", "0-0"},
                   {"lblApu5", "0"},
                   {"lblde5_5", ""}},
                  {"100.000% 6 si 6  1-1 de 6, 6-6 de 5, 0-0 de 4, 0-0 de 3, 0-0 de 2, 0-0 de 1, 0-0 de 0",
                   "100.000% 5 si 6", "100.000% 4 si 6", "100.000% 3 si 6", "100.000% 2 si 6",
                   "100.000% 1 si 6", "100.000% 0 si 6"},
                  {},
                  "BRONTEVASKIL_GARANTIAS_si6.txt",
                  7},
        // K = 3: rows and columns 2..0 stand for no category: hidden in the grid.
        KnownCase{"KThree",
                  game::kFreeGame,
                  3,
                  4,
                  {{1, 2, 3}},
                  0,
                  {{"lblApu6", "1"},
                   {"lblPor6", "025.000% 3 si 3"},
                   {"lblde6_3", "0-0"},
                   {"lblde6_2", ""},
                   {"lblApu5", "3"},
                   {"lblPor5", "100.000% 2 si 3"},
                   {"lblde5_5", "1-1"},
                   {"lblApu3", "0"},
                   {"lblApu2", ""},
                   {"lblPor2", ""},
                   {"lblApu0", ""}},
                  {"025.000% 3 si 3  1-1 de 3, 0-0 de 2, 0-0 de 1, 0-0 de 0",
                   "100.000% 2 si 3  1-1 de 2, 0-0 de 1, 0-0 de 0", "100.000% 1 si 3", "100.000% 0 si 3"},
                  {2, 1, 0},
                  "BRONTEVASKIL_GARANTIAS_si6.txt",
                  7},
        // Bonoloto, level 2: every pair of the seven numbers is a draw.
        KnownCase{"HitsLevelTwo",
                  game::kBonoloto,
                  6,
                  7,
                  {{1, 2, 3, 4, 5, 6}},
                  2,
                  {{"lblApu2", "15"},
                   {"lblPor2", "071.429% 2 si 2"},
                   {"lblde2_2", "1-1"},
                   {"lblApu1", "6"},
                   {"lblPor1", "100.000% 1 si 2"},
                   {"lblApu0", "0"}},
                  {"071.429% 2 si 2  1-1 de 2, 0-0 de 1, 0-0 de 0", "100.000% 1 si 2  1-1 de 1, 0-0 de 0",
                   "100.000% 0 si 2"},
                  {6, 5, 4, 3},
                  "BRONTEVASKIL_GARANTIAS_si2.txt",
                  3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GuaranteesWindow, ReportLinesPadTheFieldsAsTheSummaryShowsThem) {
  // One bet over 7 numbers gives 11 report lines: title, rule, header, seven rows and the closing
  // empty line.
  EvaluationFixture f(MakeBase(game::k6of49, 49, 6, 7), {{1, 2, 3, 4, 5, 6}});
  frmGarantiasTOTAL w(f.inputs, f.dialogs, f.opener);
  w.calculate();
  Wait(w);
  w.showReport();
  const std::vector<std::string> report =
      Lines(f.readReport(QStringLiteral("BRONTEVASKIL_GARANTIAS_si6.txt")));
  ASSERT_EQ(report.size(), 11u);
  // Each cell is 13 characters wide, its text with five spaces on either side.
  const std::string zero = "     0-0     ";
  const std::string pct6 = Dec("014.286% 6 si 6  ").toStdString();
  // The row of 6 hits has the count padded to 10, then the 17-character percentage, then seven
  // cells from "de 6" down to "de 0".
  EXPECT_EQ(report[3], "1         " + pct6 + "     1-1     " + zero + zero + zero + zero + zero + zero);
  // Count (10) and percentage (17) end at column 27, so the "de 6" cell of the row of 5 spans
  // 27..39 and is blank. Its "de 5" cell starts at 40 and holds 1-1.
  EXPECT_EQ(report[4].substr(27, 13), std::string(13, ' '));
  EXPECT_EQ(report[4].substr(40, 13), "     1-1     ");
  // The row of 4 has no bets: after the percentage come only 26 spaces, two blank cells.
  EXPECT_EQ(report[5], "0         " + Dec("100.000% 4 si 6  ").toStdString() + std::string(26, ' '));
}

TEST(GuaranteesWindow, OpensWithTitlesCountsAndHeader) {
  EvaluationFixture f(MakeBase(game::k6of49, 49, 6, 7), {{1, 2, 3, 4, 5, 6}});
  // 1234 must appear as "1.234" in the conditioned title, with the thousands separator.
  f.inputs.conditionedCount = 1234;
  frmGarantiasTOTAL w(f.inputs, f.dialogs, f.opener);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Cálculo de Garantías y de Porcentajes"));
  EXPECT_EQ(Text(w, QStringLiteral("lblDe")),
            QStringLiteral(" de 06   de 05   de 04   de 03   de 02   de 01   de 00   "));
  // The full system of 7 numbers in sixes has C(7,6) = 7 bets.
  EXPECT_EQ(Text(w, QStringLiteral("lbltitulo_0")),
            QStringLiteral("Garantías sobre el SISTEMA TOTAL (7 Apuestas)"));
  EXPECT_EQ(Text(w, QStringLiteral("lbltitulo_1")), QStringLiteral("Garantías sobre el SISTEMA IMPORTADO"));
  EXPECT_EQ(
      Text(w, QStringLiteral("lbltitulo_2")),
      QStringLiteral("Garantías sobre el SISTEMA CONDICIONADO (%1 Apuestas)").arg(QStringLiteral("1.234")));
  // The single reduced bet is shown right-aligned as " 1".
  EXPECT_EQ(Text(w, QStringLiteral("lblTituloApuestas")), QStringLiteral(" 1"));
  EXPECT_EQ(Text(w, QStringLiteral("lblApuestasActuales")), QStringLiteral("Apuestas actuales : "));
  // A base from scratch has no imported system.
  EXPECT_FALSE(Find<QRadioButton>(w, QStringLiteral("optTipoGarantias_1"))->isEnabled());
  EXPECT_TRUE(Find<QRadioButton>(w, QStringLiteral("optTipoGarantias_0"))->isChecked());
  // For 6 of 49 the levels box stays hidden; with Bonoloto, in the next test, it is shown.
  EXPECT_TRUE(Find<QComboBox>(w, QStringLiteral("cboTipoGarantias"))->isHidden());
  // The close box is disabled, and even with no run going close() is refused.
  EXPECT_TRUE(IsCloseBoxDisabled(&w));
  EXPECT_FALSE(w.close());
  EXPECT_FALSE(w.isRunning());  // nothing starts on opening
}

TEST(GuaranteesWindow, HitsModeOffersTheLevelsWithoutStartingARun) {
  EvaluationFixture f(MakeBase(game::kBonoloto, 49, 6, 7), {{1, 2, 3, 4, 5, 6}});
  frmGarantiasTOTAL w(f.inputs, f.dialogs, f.opener);
  auto* levels = Find<QComboBox>(w, QStringLiteral("cboTipoGarantias"));
  EXPECT_TRUE(w.hitsMode());
  EXPECT_FALSE(levels->isHidden());
  // "Todas" at index 0, then levels 1..6, so index m is level m; the box opens at level 6.
  ASSERT_EQ(levels->count(), 7);
  EXPECT_EQ(levels->itemText(0), QStringLiteral("Todas"));
  EXPECT_EQ(levels->itemText(3), QStringLiteral("si 3 Aciertos"));
  EXPECT_EQ(levels->currentIndex(), 6);
  EXPECT_FALSE(w.isRunning());
}

TEST(GuaranteesWindow, ImportedAndConditionedBasesAreTheirOwnDraws) {
  // The base marks odd numbers; the conditioned table holds positions in that list.
  BaseCombination base = MakeBase(game::k6of49, 49, 6, {3, 5, 7, 9, 11, 13, 15});
  // A base that comes from a file is what enables the imported basis.
  base.origin = BaseOrigin::FromFile;
  EvaluationFixture f(base, {{3, 5, 7, 9, 11, 13}});
  // Replaces the fixture's table in place, so the pointer the inputs hold sees these three bets.
  f.imported = NumberTable(6, {{3, 5, 7, 9, 11, 13}, {3, 5, 7, 9, 11, 15}, {20, 21, 22, 23, 24, 25}});
  f.conditioned = BetTable(6, BetCoding::Index);
  const uint8_t positions[6] = {1, 2, 3, 4, 5, 6};
  f.conditioned.append(positions);
  f.inputs.conditionedCount = 1;
  frmGarantiasTOTAL w(f.inputs, f.dialogs, f.opener);
  EXPECT_EQ(Text(w, QStringLiteral("lbltitulo_1")),
            QStringLiteral("Garantías sobre el SISTEMA IMPORTADO (3 Apuestas)"));
  ASSERT_TRUE(Find<QRadioButton>(w, QStringLiteral("optTipoGarantias_1"))->isEnabled());

  Find<QRadioButton>(w, QStringLiteral("optTipoGarantias_1"))->click();
  // Selecting a basis restyles the titles: the chosen one gets the #404040 style and the others
  // #808080.
  EXPECT_EQ(Find<QLabel>(w, QStringLiteral("lbltitulo_1"))->styleSheet().contains(QStringLiteral("#404040")),
            true);
  EXPECT_EQ(Find<QLabel>(w, QStringLiteral("lbltitulo_0"))->styleSheet().contains(QStringLiteral("#808080")),
            true);
  w.calculate();
  Wait(w);
  ASSERT_TRUE(w.table().has_value());
  // The imported draws are the three bets. The first equals the reduced bet (6 hits), the second
  // differs only in 15 versus 13 (5 hits), and the third shares nothing (0).
  EXPECT_EQ(w.table()->total, 3);
  EXPECT_EQ(w.table()->rows[6].count, 1);
  EXPECT_EQ(w.table()->rows[5].count, 1);
  EXPECT_EQ(w.table()->rows[0].count, 1);  // 20..25 shares nothing with the bet

  // Changing the basis clears what the grid showed.
  Find<QRadioButton>(w, QStringLiteral("optTipoGarantias_2"))->click();
  EXPECT_FALSE(w.table().has_value());
  EXPECT_EQ(Text(w, QStringLiteral("lblApu6")), QString());
  EXPECT_EQ(Text(w, QStringLiteral("lblde0_0")), QString());
  EXPECT_TRUE(Find<QPlainTextEdit>(w, QStringLiteral("txtResumen"))->toPlainText().isEmpty());
  w.calculate();
  Wait(w);
  ASSERT_TRUE(w.table().has_value());
  EXPECT_EQ(w.table()->total, 1);  // the positions 1..6 are the numbers 3..13
  EXPECT_EQ(w.table()->rows[6].count, 1);
}

TEST(GuaranteesWindow, InHitsModeAnotherBasisHidesTheLevelsAndRunsAtLevelSix) {
  EvaluationFixture f(MakeBase(game::kBonoloto, 49, 6, 7), {{1, 2, 3, 4, 5, 6}});
  f.conditioned = BetTable(6, BetCoding::Index);
  // With base numbers 1..7, these positions are the draw 1 2 3 4 5 7.
  const uint8_t positions[6] = {1, 2, 3, 4, 5, 7};
  f.conditioned.append(positions);
  f.inputs.conditionedCount = 1;
  frmGarantiasTOTAL w(f.inputs, f.dialogs, f.opener);
  auto* levels = Find<QComboBox>(w, QStringLiteral("cboTipoGarantias"));
  // Index 3 starts a level-3 run; the wait lets it end before the basis changes.
  levels->setCurrentIndex(3);
  Wait(w);
  Find<QRadioButton>(w, QStringLiteral("optTipoGarantias_2"))->click();  // back to level 6: a run starts
  EXPECT_TRUE(levels->isHidden());
  EXPECT_EQ(levels->currentIndex(), 6);
  Wait(w);
  ASSERT_TRUE(w.table().has_value());
  EXPECT_EQ(w.table()->total, 1);
  EXPECT_EQ(Text(w, QStringLiteral("lblApu5")), QStringLiteral("1"));  // the draw 1 2 3 4 5 7 wins a 5
  EXPECT_EQ(Text(w, QStringLiteral("lblPor5")), Dec("100.000% 5 si 6"));
  Find<QRadioButton>(w, QStringLiteral("optTipoGarantias_0"))->click();
  // Going back to the total basis shows the levels box again.
  EXPECT_FALSE(levels->isHidden());
}

TEST(GuaranteesWindow, RunsOnAWorkerAndAStopLeavesTheGridEmpty) {
  // Thirty numbers give C(30,6) = 593,775 draws to set against 200 bets, enough work for the run
  // to still be going when checked.
  EvaluationFixture f(MakeBase(game::k6of49, 49, 6, 30), SpreadBets(30, 200));
  frmGarantiasTOTAL w(f.inputs, f.dialogs, f.opener);
  w.calculate();
  ASSERT_TRUE(w.isRunning());
  // While running, the busy picture shows and the listed controls are disabled, leaving only the
  // stop image.
  EXPECT_FALSE(Find<QWidget>(w, QStringLiteral("picVentanaGarantias"))->isHidden());
  for (const char* name :
       {"cmdCalcularGarantias", "cmdVolver", "txtResumen", "cmdVerInformeTabulado", "picOpciones"})
    EXPECT_FALSE(Find<QWidget>(w, QString::fromLatin1(name))->isEnabled()) << name;
  auto* stop = Find<ClickImage>(w, QStringLiteral("cmdSTOP"));
  ASSERT_NE(stop, nullptr);
  EXPECT_TRUE(stop->isEnabled());
  // close() is refused while the worker runs.
  EXPECT_FALSE(w.close());
  QTest::mouseClick(stop, Qt::LeftButton);
  Wait(w);
  EXPECT_FALSE(w.isRunning());
  // A stop keeps no partial table: every count, percentage and cell label is emptied, and the
  // summary gives the stop message.
  EXPECT_FALSE(w.table().has_value());
  for (int r = 0; r <= 6; ++r) {
    EXPECT_EQ(Text(w, QStringLiteral("lblApu%1").arg(r)), QString());
    EXPECT_EQ(Text(w, QStringLiteral("lblPor%1").arg(r)), QString());
    EXPECT_EQ(Text(w, QStringLiteral("lblde%1_0").arg(r)), QString());
  }
  EXPECT_EQ(Find<QPlainTextEdit>(w, QStringLiteral("txtResumen"))->toPlainText(),
            QStringLiteral("Proceso de cálculo de porcentajes/garantías detenido"));
  EXPECT_TRUE(Find<QWidget>(w, QStringLiteral("picVentanaGarantias"))->isHidden());
  EXPECT_TRUE(Find<QWidget>(w, QStringLiteral("cmdCalcularGarantias"))->isEnabled());
  // The chart also loses its table, matching the empty grid.
  EXPECT_FALSE(Find<GuaranteeChart>(w, QStringLiteral("picGraficoGarantias"))->hasTable());

  // With no table, the report gives the error dialog and opens nothing.
  w.showReport();
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text,
            QStringLiteral("ERROR: NO SE HAN CALCULADO LAS GARANTIAS NI LOS PORCENTAJES"));
  EXPECT_TRUE(f.opener.openedFiles.isEmpty());
}

TEST(GuaranteesWindow, ReportImageBeforeAnyCalculationRefuses) {
  EvaluationFixture f(MakeBase(game::k6of49, 49, 6, 7), {{1, 2, 3, 4, 5, 6}});
  frmGarantiasTOTAL w(f.inputs, f.dialogs, f.opener);
  // Asking for the report before any calculation shows one error dialog and writes no file.
  Find<ClickImage>(w, QStringLiteral("cmdVerInformeTabulado"))->clicked();
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text,
            QStringLiteral("ERROR: NO SE HAN CALCULADO LAS GARANTIAS NI LOS PORCENTAJES"));
  EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Error);
  EXPECT_EQ(f.dialogs.shown[0].title, QStringLiteral("BRONTEVASKIL"));
  EXPECT_TRUE(f.opener.openedFiles.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(f.reportPath(QStringLiteral("BRONTEVASKIL_GARANTIAS_si6.txt"))));
}

TEST(GuaranteesWindow, AReportThatCannotBeWrittenSaysSo) {
  EvaluationFixture f(MakeBase(game::k6of49, 49, 6, 7), {{1, 2, 3, 4, 5, 6}});
  // A folder that does not exist makes the report write fail after a successful calculation.
  f.inputs.reportFolder = f.folder.filePath(QStringLiteral("no/such/folder"));
  frmGarantiasTOTAL w(f.inputs, f.dialogs, f.opener);
  w.calculate();
  Wait(w);
  w.showReport();
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_TRUE(f.dialogs.shown[0].text.startsWith(
      QStringLiteral("ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS (")));
  EXPECT_TRUE(f.opener.openedFiles.isEmpty());
  // A write failure leaves the calculated grid in place.
  EXPECT_EQ(Text(w, QStringLiteral("lblApu6")), QStringLiteral("1"));  // the grid stays
}

// The report of hits level m as the engine alone makes it.
std::string LevelReport(const EvaluationFixture& f, int level) {
  // Builds the reference report straight from the engine: a hits-level basis over the base's
  // numbers, run on the reduced table, viewed from its top visible row with a comma decimal.
  GuaranteeBasis basis;
  basis.kind = GuaranteeBasisKind::HitsLevel;
  basis.numberList = f.inputs.base.numberList();
  basis.hitsLevel = level;
  NullProgress quiet;
  const GuaranteeResult result = CalculateGuarantees(basis, f.reduced, f.inputs.base.k, quiet);
  const int top = TopVisibleRow(true, level);
  return GuaranteeReportText(BuildGuaranteeView(*result.table, level, top, ","));
}

TEST(GuaranteesWindow, TodasWritesTheSixLevelReportsAndTheImageOpensThem) {
  // Nine numbers and two overlapping bets, so each level has more than one row to show.
  EvaluationFixture f(MakeBase(game::kBonoloto, 49, 6, 9), {{1, 2, 3, 4, 5, 6}, {4, 5, 6, 7, 8, 9}});
  frmGarantiasTOTAL w(f.inputs, f.dialogs, f.opener);
  auto* levels = Find<QComboBox>(w, QStringLiteral("cboTipoGarantias"));
  // Index 0 starts one run that goes through all six levels.
  levels->setCurrentIndex(0);  // "Todas" starts the six levels
  ASSERT_TRUE(w.isRunning());
  Wait(w);
  EXPECT_TRUE(f.dialogs.shown.empty());
  // "Todas" writes the six files but opens none.
  EXPECT_TRUE(f.opener.openedFiles.isEmpty());  // written, not opened
  for (int level = 1; level <= 6; ++level) {
    const QString name = QStringLiteral("BRONTEVASKIL_GARANTIAS_si%1.txt").arg(level);
    EXPECT_EQ(f.readReport(name), LevelReport(f, level)) << level;
    // Level m has rows for m..0 hits, so its report has 3 + (m + 1) + 1 lines: 6 lines for level 1
    // and 11 for level 6.
    EXPECT_EQ(static_cast<int>(Lines(f.readReport(name)).size()), 3 + (level + 1) + 1) << level;
  }
  // The selector is back on "Todas", every row visible, the grid keeps level 6.
  EXPECT_EQ(levels->currentIndex(), 0);
  EXPECT_FALSE(Find<QLabel>(w, QStringLiteral("lblApu6"))->isHidden());
  // After "Todas" the grid shows the level-6 result, with row 6 visible.
  EXPECT_TRUE(Text(w, QStringLiteral("lblPor6")).endsWith(QStringLiteral("6 si 6")));

  // Removing si6 checks that showReport writes it again. It then opens all six files from level 6
  // down to 1 without a dialog, and the rewritten si6 matches the engine's report.
  QFile::remove(f.reportPath(QStringLiteral("BRONTEVASKIL_GARANTIAS_si6.txt")));
  w.showReport();
  EXPECT_TRUE(f.dialogs.shown.empty());
  QStringList opened;
  for (const QString& path : f.opener.openedFiles) opened << QFileInfo(path).fileName();
  EXPECT_EQ(opened, (QStringList{QStringLiteral("BRONTEVASKIL_GARANTIAS_si6.txt"),
                                 QStringLiteral("BRONTEVASKIL_GARANTIAS_si5.txt"),
                                 QStringLiteral("BRONTEVASKIL_GARANTIAS_si4.txt"),
                                 QStringLiteral("BRONTEVASKIL_GARANTIAS_si3.txt"),
                                 QStringLiteral("BRONTEVASKIL_GARANTIAS_si2.txt"),
                                 QStringLiteral("BRONTEVASKIL_GARANTIAS_si1.txt")}));
  EXPECT_EQ(f.readReport(QStringLiteral("BRONTEVASKIL_GARANTIAS_si6.txt")), LevelReport(f, 6));
}

TEST(GuaranteesWindow, TodasEndsAtTheFirstReportThatCannotBeWritten) {
  EvaluationFixture f(MakeBase(game::kBonoloto, 49, 6, 9), {{1, 2, 3, 4, 5, 6}, {4, 5, 6, 7, 8, 9}});
  f.inputs.reportFolder = f.folder.filePath(QStringLiteral("no/such/folder"));
  frmGarantiasTOTAL w(f.inputs, f.dialogs, f.opener);
  Find<QComboBox>(w, QStringLiteral("cboTipoGarantias"))->setCurrentIndex(0);
  Wait(w);
  // The run stops at the first failed write: one error dialog, no table, an empty grid and
  // summary, and Calcular enabled again.
  ASSERT_EQ(f.dialogs.shown.size(), 1u);  // once, not once per level
  EXPECT_TRUE(f.dialogs.shown[0].text.startsWith(
      QStringLiteral("ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS (")));
  EXPECT_FALSE(w.isRunning());
  EXPECT_FALSE(w.table().has_value());
  EXPECT_EQ(Text(w, QStringLiteral("lblApu6")), QString());
  EXPECT_TRUE(Find<QPlainTextEdit>(w, QStringLiteral("txtResumen"))->toPlainText().isEmpty());
  EXPECT_TRUE(Find<QWidget>(w, QStringLiteral("cmdCalcularGarantias"))->isEnabled());
}

TEST(GuaranteesWindow, AStopDuringTodasWritesNoLaterLevel) {
  EvaluationFixture f(MakeBase(game::kBonoloto, 49, 6, 30), SpreadBets(30, 200));
  frmGarantiasTOTAL w(f.inputs, f.dialogs, f.opener);
  Find<QComboBox>(w, QStringLiteral("cboTipoGarantias"))->setCurrentIndex(0);
  ASSERT_TRUE(w.isRunning());
  // The stop is asked for right after "Todas" started. No si6 report may exist afterwards, and the
  // grid is left empty with the stop message.
  w.requestStop();
  Wait(w);
  EXPECT_FALSE(QFileInfo::exists(f.reportPath(QStringLiteral("BRONTEVASKIL_GARANTIAS_si6.txt"))));
  EXPECT_FALSE(w.table().has_value());
  EXPECT_EQ(Text(w, QStringLiteral("lblApu6")), QString());
  EXPECT_EQ(Find<QPlainTextEdit>(w, QStringLiteral("txtResumen"))->toPlainText(),
            QStringLiteral("Proceso de cálculo de porcentajes/garantías detenido"));
  // The box stays on "Todas" after the stop, and that setting does not start the levels again.
  EXPECT_EQ(Find<QComboBox>(w, QStringLiteral("cboTipoGarantias"))->currentIndex(), 0);
  // The levels are not started again by the selector once the run is over.
  EXPECT_FALSE(w.isRunning());
}

TEST(GuaranteesWindow, TheChartFollowsTheTableShown) {
  EvaluationFixture f(MakeBase(game::k6of49, 49, 6, 7), {{1, 2, 3, 4, 5, 6}});
  frmGarantiasTOTAL w(f.inputs, f.dialogs, f.opener);
  auto* chart = Find<GuaranteeChart>(w, QStringLiteral("picGraficoGarantias"));
  ASSERT_NE(chart, nullptr);
  // The chart has no table before any run, gets one when the calculation ends and loses it when
  // the basis changes.
  EXPECT_FALSE(chart->hasTable());
  w.calculate();
  Wait(w);
  EXPECT_TRUE(chart->hasTable());
  Find<QRadioButton>(w, QStringLiteral("optTipoGarantias_2"))->click();
  EXPECT_FALSE(chart->hasTable());
}

TEST(GuaranteesWindow, VolverClosesTheWindow) {
  EvaluationFixture f(MakeBase(game::k6of49, 49, 6, 7), {{1, 2, 3, 4, 5, 6}});
  frmGarantiasTOTAL w(f.inputs, f.dialogs, f.opener);
  // Shown first, so that hiding by Volver can be seen through isVisible.
  w.show();
  Find<QPushButton>(w, QStringLiteral("cmdVolver"))->click();
  EXPECT_FALSE(w.isVisible());
  // Volver closes the window with the Accepted result.
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace brontevaskil::testing

// The history window (list, add, delete, import through the preview, export), the import
// preview's mapping, the backtest window (totals, best draws, filter bars) and the prize table.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/common/frm_premios.h"
#include "app/history/draw_list_model.h"
#include "app/history/frm_comprobar_sorteos.h"
#include "app/history/frm_conflictos_sorteos.h"
#include "app/history/frm_historico.h"
#include "app/history/frm_importar_sorteos.h"
#include "evaluation/evaluation_setup.h"
#include "evaluation/scrutiny.h"
#include "history/draw_history.h"
#include "history/draw_text_import.h"
#include "i18n/number_format.h"
#include "model/game_type.h"
#include "support/fake_dialogs.h"
#include "support/history_fixtures.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

using testing::FakeDialogs;
using testing_support::GenerateHistory;

// The built-in Primitiva game type that every window and draw shape in these tests uses.
const GameType& Primitiva() {
  return BuiltInGameTypes()[game::kPrimitiva];
}

// Each test gets a fresh temporary folder holding a read-write history database, plus a
// FakeDialogs that records every message shown and runs scripted handlers for modal windows; shape
// is the Primitiva draw layout used to write and parse CSV text.
struct HistoryFixture : ::testing::Test {
  QTemporaryDir dir;
  DrawHistory history;
  FakeDialogs dialogs;
  DrawShape shape = DrawShapeOf(Primitiva());

  void SetUp() override {
    // An ASSERT inside SetUp ends the test before its body runs if the database cannot be opened.
    ASSERT_TRUE(history.open(dir.filePath(QStringLiteral("h.sqlite")), HistoryAccess::ReadWrite));
  }
  // Writes text as UTF-8 to a file in the temporary folder and returns its full path; a failed
  // open is reported but the path is still returned.
  QString write(const QString& name, const QString& text) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    return f.fileName();
  }
};

using HistoryWindow = HistoryFixture;

TEST_F(HistoryWindow, ImportsThroughThePreviewAndListsNewestFirst) {
  const std::vector<PastDraw> draws = GenerateHistory(shape, 1000, 5);
  const QString file =
      write(QStringLiteral("r.csv"), DrawsCsvText(draws, shape) + QStringLiteral("99/99/2020;1;2\n"));
  frmHistorico window(history, Primitiva(), dialogs);
  // Checks that the window handed to the fake is the import preview, then accepts it so the import
  // starts.
  dialogs.onWindow = [](QDialog& preview) {
    EXPECT_EQ(preview.objectName(), QStringLiteral("frmImportarSorteos"));
    preview.accept();
  };
  window.importFile(file);
  // The import keeps running after importFile returns; waitForImport blocks until it ends, and the
  // counts are only read after that.
  EXPECT_TRUE(window.importRunning());
  window.waitForImport();
  ASSERT_EQ(history.count(game::kPrimitiva), 1000);
  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_TRUE(dialogs.shown.back().text.contains(QStringLiteral("Sorteos añadidos: ") + FormatCount(1000)))
      << dialogs.shown.back().text.toStdString();
  EXPECT_TRUE(dialogs.shown.back().text.contains(QStringLiteral("línea 1002")))
      << dialogs.shown.back().text.toStdString();
  EXPECT_EQ(window.model().rowCount(), 1000);
  // The list shows the newest draw first, and the generated history's newest draw is its last
  // element.
  EXPECT_EQ(window.model().drawAt(0), draws.back());
  EXPECT_EQ(window.model().data(window.model().index(0, 0)).toString(), DrawDateText(draws.back().date));

  // the same file again: nothing new
  window.importFile(file);
  window.waitForImport();
  // Importing the same file again adds nothing, and all 1000 draws are reported as already
  // present.
  EXPECT_EQ(history.count(game::kPrimitiva), 1000);
  EXPECT_TRUE(
      dialogs.shown.back().text.contains(QStringLiteral("Repetidos (ya estaban): ") + FormatCount(1000)));
}

// No onWindow handler is set here, so the fake rejects the preview, and nothing is stored.
TEST_F(HistoryWindow, CancelledPreviewImportsNothing) {
  const QString file = write(QStringLiteral("r.csv"), DrawsCsvText(GenerateHistory(shape, 10, 5), shape));
  frmHistorico window(history, Primitiva(), dialogs);
  window.importFile(file);  // the fake closes the preview as Esc would
  EXPECT_EQ(history.count(game::kPrimitiva), 0);
}

TEST_F(HistoryWindow, AddsTypedDrawsDeletesAndExports) {
  frmHistorico window(history, Primitiva(), dialogs);
  // Numbers typed out of order are accepted; the later check that the second row's first number is
  // 1 shows they are stored sorted.
  EXPECT_TRUE(window.addTyped(QStringLiteral("04/01/2024 6 5 4 3 2 1 7 3")));
  EXPECT_FALSE(window.addTyped(QStringLiteral("04/01/2024 1 2 3 4 5 6 7 3")));   // same date
  EXPECT_FALSE(window.addTyped(QStringLiteral("05/01/2024 1 2 3 4 5 60 7 3")));  // out of the game
  // Each of the two rejected lines raised exactly one message.
  EXPECT_EQ(dialogs.shown.size(), 2u);
  // An ISO date followed by a comma is also read; the date is stored as the integer 20240108.
  EXPECT_TRUE(window.addTyped(QStringLiteral("2024-01-08, 10 11 12 13 14 15 16 0")));
  ASSERT_EQ(window.model().rowCount(), 2);
  EXPECT_EQ(window.model().drawAt(0).date, 20240108);
  EXPECT_EQ(window.model().drawAt(1).numbers[0], 1);

  const QString out = dir.filePath(QStringLiteral("out.csv"));
  ASSERT_TRUE(window.exportTo(out));
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  // The exported text, parsed with its own detected columns, gives back exactly the stored draws,
  // so export and import agree.
  EXPECT_EQ(ParseDraws(text, shape, DetectColumns(text, shape)).draws, history.draws(game::kPrimitiva));

  auto* table = window.findChild<QTableView*>(QStringLiteral("tblSorteos"));
  table->selectRow(0);
  // The single queued answer says yes to the delete confirmation.
  dialogs.answers = {true};
  window.removeSelected();
  EXPECT_EQ(history.count(game::kPrimitiva), 1);
  EXPECT_EQ(window.model().rowCount(), 1);
}

// The leading count makes the date the second field, so the reintegro ends up in the tenth column.
TEST_F(HistoryWindow, PreviewLetsThePlayerCorrectTheMapping) {
  // no header, and a leading draw number the guess takes for a date-less column
  const QString text = QStringLiteral("1;04/01/2024;1;2;3;4;5;6;7;3\n2;08/01/2024;11;12;13;14;15;16;17;0\n");
  frmImportarSorteos preview(text, shape, QStringLiteral("Reintegro"), QStringLiteral("reintegro"));
  ASSERT_TRUE(preview.mappingOk());
  auto* summary = preview.findChild<QLabel*>(QStringLiteral("lblResumen"));
  EXPECT_FALSE(summary->text().contains(QStringLiteral("no trae")));
  // The combo for the tenth column shows Reintegro, and setRole(9) below addresses that same
  // column by zero-based index.
  EXPECT_EQ(preview.findChild<QComboBox*>(QStringLiteral("cboColumna10"))->currentText(),
            QStringLiteral("Reintegro"));
  EXPECT_EQ(preview.parsed().draws.size(), 2u);
  EXPECT_EQ(preview.parsed().draws[0].numbers[0], 1);  // the leading count is no number of the draw
  preview.setRole(9, ColumnRole::Ignore);              // drop the reintegro column
  EXPECT_TRUE(preview.mappingOk());
  EXPECT_EQ(preview.parsed().draws[0].extras[0], kUnknownNumber);  // unknown, never 0
  EXPECT_TRUE(summary->text().contains(QStringLiteral("no trae el reintegro")))
      << summary->text().toStdString();
  // Index 1 is the date field; without a date the mapping is refused and the import button is
  // disabled.
  preview.setRole(1, ColumnRole::Ignore);  // no date any more
  EXPECT_FALSE(preview.mappingOk());
  EXPECT_FALSE(preview.findChild<QWidget*>(QStringLiteral("cmdImportar"))->isEnabled());
  // Splitting these lines on commas leaves one field per line, so no mapping can be built until
  // ';' is restored.
  preview.setSeparator(QLatin1Char(','));  // a wrong split gives no usable mapping
  EXPECT_FALSE(preview.mappingOk());
  preview.setSeparator(QLatin1Char(';'));
  EXPECT_TRUE(preview.mappingOk());
}

// A Primitiva file without reintegros: the preview says so, the draws are kept without them,
// and the same draws with their reintegros later fill them in.
TEST_F(HistoryWindow, AFileWithoutReintegrosIsSaidAndLaterFilledIn) {
  // The file has a header row and, for each draw, the date, six numbers and the complementary, but
  // no reintegro column.
  const std::vector<PastDraw> draws = GenerateHistory(shape, 40, 21);
  QString withoutR = QStringLiteral("Fecha;N1;N2;N3;N4;N5;N6;C\n");
  for (const PastDraw& d : draws) {
    withoutR += DrawDateText(d.date);
    for (int p = 0; p < 6; ++p) withoutR += QLatin1Char(';') + QString::number(d.numbers[p]);
    withoutR += QLatin1Char(';') + QString::number(d.complementary) + QLatin1Char('\n');
  }
  frmHistorico window(history, Primitiva(), dialogs);
  QString previewText;
  dialogs.onWindow = [&](QDialog& preview) {
    previewText = preview.findChild<QLabel*>(QStringLiteral("lblResumen"))->text();
    preview.accept();
  };
  window.importFile(write(QStringLiteral("sin_r.csv"), withoutR));
  window.waitForImport();
  EXPECT_TRUE(previewText.contains(QStringLiteral("no trae el reintegro"))) << previewText.toStdString();
  EXPECT_TRUE(dialogs.shown.back().text.contains(QStringLiteral("Sin reintegro en el fichero: 40")))
      << dialogs.shown.back().text.toStdString();
  // Each stored draw keeps the unknown marker for its reintegro, and the list shows it as "R ?".
  for (const PastDraw& d : history.draws(game::kPrimitiva)) EXPECT_EQ(d.extras[0], kUnknownNumber);
  EXPECT_TRUE(window.model().data(window.model().index(0, 1)).toString().endsWith(QStringLiteral("R ?")));

  // The full file matches the same dates, fills in the missing reintegros, and leaves the history
  // equal to the generated draws.
  window.importFile(write(QStringLiteral("con_r.csv"), DrawsCsvText(draws, shape)));
  window.waitForImport();
  EXPECT_TRUE(dialogs.shown.back().text.contains(
      QStringLiteral("Completados (el fichero trae lo que les faltaba): 40")))
      << dialogs.shown.back().text.toStdString();
  EXPECT_EQ(history.draws(game::kPrimitiva), draws);
}

// Five draws are stored directly; the file then changes the reintegro of draws 1 and 3, where the
// modulo keeps it a single digit (9 becomes 0).
TEST_F(HistoryWindow, ConflictsShowBothVersionsAndOnlyTheChosenOnesChange) {
  const std::vector<PastDraw> kept = GenerateHistory(shape, 5, 22);
  testing_support::RecordingProgress progress;
  ASSERT_TRUE(history.importDraws(game::kPrimitiva, kept, progress).ok);
  std::vector<PastDraw> file = kept;
  for (int i : {1, 3})
    file[static_cast<size_t>(i)].extras[0] =
        static_cast<uint8_t>((kept[static_cast<size_t>(i)].extras[0] + 1) % 10);
  frmHistorico window(history, Primitiva(), dialogs);
  QStringList shownVersions;
  dialogs.onWindow = [&](QDialog& w) {
    if (w.objectName() == QStringLiteral("frmConflictosSorteos")) {
      // The static_cast is only reached after the object name has identified the conflicts window.
      auto& conflicts = static_cast<frmConflictosSorteos&>(w);
      auto* table = w.findChild<QTableWidget*>(QStringLiteral("tblConflictos"));
      for (int r = 0; r < table->rowCount(); ++r)
        shownVersions << table->item(r, 1)->text() + QStringLiteral(" | ") + table->item(r, 2)->text();
      // Row 0 is draw 1 and row 1 is draw 3, so only draw 3 takes the file's version.
      conflicts.setUseFile(1, true);  // the file is right about the second one only
    }
    w.accept();
  };
  window.importFile(write(QStringLiteral("otro.csv"), DrawsCsvText(file, shape)));
  window.waitForImport();
  EXPECT_EQ(dialogs.windowsRun,
            (QStringList{QStringLiteral("frmImportarSorteos"), QStringLiteral("frmConflictosSorteos")}));
  ASSERT_EQ(shownVersions.size(), 2);
  // Each row shows the stored version first, then the file's.
  EXPECT_EQ(shownVersions[0],
            DrawNumbersText(kept[1], shape) + QStringLiteral(" | ") + DrawNumbersText(file[1], shape));
  std::vector<PastDraw> expected = kept;
  expected[3] = file[3];
  EXPECT_EQ(history.draws(game::kPrimitiva), expected);
  EXPECT_TRUE(dialogs.shown.back().text.contains(QStringLiteral("cambiados por los del fichero: 1")));
}

// The checks made right after importFile expect the import to be running: the progress bar is
// visible and the import button is disabled.
TEST_F(HistoryWindow, AStoppedImportKeepsNothingAndSaysSo) {
  const QString file =
      write(QStringLiteral("big.csv"), DrawsCsvText(GenerateHistory(shape, 50000, 23, 19000101), shape));
  frmHistorico window(history, Primitiva(), dialogs);
  dialogs.onWindow = [](QDialog& preview) { preview.accept(); };
  window.importFile(file);
  EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("barProgreso"))->isVisibleTo(&window));
  EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("cmdImportar"))->isEnabled());
  window.stopImport();
  window.waitForImport();
  // A stopped import stores none of the draws it had read.
  EXPECT_EQ(history.count(game::kPrimitiva), 0);
  EXPECT_TRUE(dialogs.shown.back().text.contains(QStringLiteral("detenida")))
      << dialogs.shown.back().text.toStdString();
  EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("cmdImportar"))->isEnabled());
}

// Sets up a backtest of a table of random six-number bets against 120 imported Primitiva draws,
// with only the SUMAS filter enabled.
struct BacktestWindow : HistoryFixture {
  BetTable bets{6, BetCoding::Number};
  std::vector<uint8_t> extras;
  EvaluationInputs in;
  FilterSettings filters;
  std::unique_ptr<QSettings> settings;

  void SetUp() override {
    HistoryFixture::SetUp();
    RandomSource random;
    bets = testing_support::RandomBets(random, 20, 6, 200);
    in.base.gameType = game::kPrimitiva;
    in.setup = MakeEvaluationSetup(Primitiva(), in.base, false);
    in.reduced = &bets;
    in.extras = &extras;
    // The filters start from their reset state, so SUMAS, with the range 100 to 200, is the only
    // filter the filter backtest reports.
    ResetFilterSettings(filters);
    SetEnabled(filters, FilterId::SUMAS, true);
    filters.sumas[0] = {100, 200};
    // The window's settings are kept in an INI file inside the temporary folder.
    settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    testing_support::RecordingProgress progress;
    ASSERT_TRUE(history.importDraws(game::kPrimitiva, GenerateHistory(shape, 120, 9), progress).ok);
  }
};

TEST_F(BacktestWindow, TotalsBestDrawsAndFilterBars) {
  frmComprobarSorteos window(in, Primitiva(), filters, history, *settings, dialogs);
  ASSERT_EQ(window.draws().size(), 120u);
  window.runBacktest();
  window.waitForRun();
  ASSERT_TRUE(window.result().ok);
  int64_t sum = 0;
  for (int64_t h : window.result().totals.hits) sum += h;
  // Each bet falls in exactly one hit class per draw, so the hit totals add up to 200 bets × 120
  // draws = 24000, the same figure shown as the cost.
  EXPECT_EQ(sum, 200 * 120);
  EXPECT_TRUE(window.resultText().contains(QStringLiteral("Sorteos: 120")));
  EXPECT_TRUE(
      window.resultText().contains(QStringLiteral("Coste: ") + FormatCount(24000.0) + QStringLiteral(" €")))
      << window.resultText().toStdString();

  window.runFilterBacktest();
  window.waitForRun();
  ASSERT_TRUE(window.filterResult().ok);
  ASSERT_EQ(window.filterResult().shares.size(), 2u);  // SUMAS and all together
  EXPECT_TRUE(window.verdictText().contains(QStringLiteral("SUMAS"))) << window.verdictText().toStdString();
}

TEST_F(BacktestWindow, ADateRangeNarrowsTheDraws) {
  frmComprobarSorteos window(in, Primitiva(), filters, history, *settings, dialogs);
  const std::vector<PastDraw> all = history.draws(game::kPrimitiva);
  // Both ends are inclusive: indices 10 through 19 give 10 draws.
  window.setRange(all[10].date, all[19].date);
  EXPECT_EQ(window.draws().size(), 10u);
  window.runBacktest();
  window.waitForRun();
  EXPECT_EQ(window.result().perDraw.size(), 10u);
}

// After a change of the base since "Calcular" the window says whose figures it shows.
TEST_F(BacktestWindow, AStaleRunSaysSo) {
  // The same run is made with a current base and with a stale one; only the stale run starts its
  // text with the warning.
  for (bool stale : {false, true}) {
    in.stale = stale;
    frmComprobarSorteos window(in, Primitiva(), filters, history, *settings, dialogs);
    window.runBacktest();
    window.waitForRun();
    ASSERT_TRUE(window.result().ok);
    EXPECT_EQ(
        window.resultText().startsWith(QStringLiteral("La base ha cambiado después del último Calcular")),
        stale);
  }
}

TEST_F(BacktestWindow, PrizeTableIsEditedAndKept) {
  const PrizeShape prizeShape{6, true, false};
  {
    frmPremios window(*settings, game::kPrimitiva, QStringLiteral("08"), prizeShape);
    auto* six = window.findChild<QDoubleSpinBox*>(QStringLiteral("txtPremio_6"));
    six->setValue(2000000);
    EXPECT_EQ(six->text(), QStringLiteral("2.000.000,00 €"));  // grouped every three digits
    six->setValue(3000);
    EXPECT_EQ(six->text(), QStringLiteral("3.000,00 €"));
    window.findChild<QDoubleSpinBox*>(QStringLiteral("txtPremio_4"))->setValue(123);
    // save() stores the table in the settings and accepts the dialog.
    window.save();
    EXPECT_EQ(window.result(), QDialog::Accepted);
  }
  // A new window reading the same settings finds category "4" still at 123.
  frmPremios again(*settings, game::kPrimitiva, QStringLiteral("08"), prizeShape);
  EXPECT_DOUBLE_EQ(again.table().amountOf("4"), 123);
  // restoreExamples followed by save brings category "4" back to the default table's amount.
  again.restoreExamples();
  again.save();
  EXPECT_DOUBLE_EQ(again.table().amountOf("4"),
                   DefaultPrizeTable(game::kPrimitiva, prizeShape).amountOf("4"));
}

}  // namespace
}  // namespace brontevaskil

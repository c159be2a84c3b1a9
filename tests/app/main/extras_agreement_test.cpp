// Every game type with extras, from the main window and from the tool on the base file the
// window saved: the same prize summary in the Escrutador and in `scrutiny`, and the same exact
// odds per category in the odds tab and in `odds`.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/common/background_run.h"
#include "app/evaluation/frm_escrutar_simple.h"
#include "app/evaluation/game_odds_panel.h"
#include "app/main/app_test_support.h"
#include "evaluation/prize_table.h"
#include "model/game_type.h"
#include "support/cli_run.h"
#include "support/param_names.h"

namespace brontevaskil::testing {
namespace {

// One game type with its marked extras, the extras mode, the drawn extras and whether extras are
// attached.
struct AgreementCase {
  const char* name;
  int16_t game;
  std::vector<int> marked;  // extras
  ExtraNumberMode mode;
  std::vector<int> drawn;  // the drawn extras typed in the Escrutador
  // Passed to setAttachExtras.
  bool attach;
};

class ExtrasAgreement : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(ExtrasAgreement, WindowsAndToolGiveTheSameFigures) {
  const AgreementCase& c = GetParam();
  QTemporaryDir dir;
  MainWindowFixture f;
  // The combo index must equal the base's game type, as the assertion below checks.
  f.find<QComboBox>(QStringLiteral("cboTipoJuego"))->setCurrentIndex(c.game);
  BaseDocument& doc = f.window->document();
  ASSERT_EQ(doc.base().gameType, c.game);
  for (int n = 1; n <= 8; ++n) f.window->markNumber(n);
  doc.setAttachExtras(c.attach);
  doc.setExtraMode(c.mode);
  for (int e : c.marked) doc.toggleExtra(e);
  WinningDraw draw;
  draw.reset(doc.base().k);
  // The drawn main numbers are 2..K+1. With 1..8 marked, every drawn number is a marked one for K
  // up to 7.
  for (int p = 0; p < doc.base().k; ++p) draw.numbers[p] = static_cast<uint8_t>(p + 2);  // 2..K+1
  if (c.game == game::kPrimitiva) {
    draw.complementary = 1;
    // For Primitiva the first drawn extra is the reintegro, and 0 when none is given. The
    // complementary is fixed at 1.
    draw.reintegro = static_cast<uint8_t>(c.drawn.empty() ? 0 : c.drawn[0]);
  }
  doc.setWinningDraw(draw);
  const QString base = dir.filePath(QStringLiteral("base.xml"));
  f.dialogs.fileNames.push_back(base);
  // Saving gives the command-line tool the same base file the window computes.
  f.window->saveBase();
  Compute(f);
  ASSERT_GT(doc.reducedCount(), 0);

  // the Escrutador
  QString window;
  f.dialogs.onWindow = [&](QDialog& d) {
    auto* escrutador = dynamic_cast<frmEscrutarSimple*>(&d);
    if (escrutador == nullptr) return;
    // Only non-Primitiva games type their drawn extras in the Escrutador; Primitiva's reintegro is
    // already in the winning draw.
    if (c.game != game::kPrimitiva)
      for (size_t e = 0; e < c.drawn.size(); ++e) escrutador->setDrawnExtra(static_cast<int>(e), c.drawn[e]);
    d.findChild<QPushButton*>(QStringLiteral("cmdEscrutar"))->click();
    window = d.findChild<QPlainTextEdit*>(QStringLiteral("txtPremios"))->toPlainText();
  };
  f.window->openEvaluation(1);
  // An empty text means the callback never saw an Escrutador, so the texts of every dialog shown
  // are printed on failure.
  ASSERT_FALSE(window.isEmpty()) << f.dialogs.texts().join(QLatin1Char('|')).toStdString();
  QStringList args{QStringLiteral("scrutiny"), base};
  // Builds the same drawn extras for `scrutiny`: a comma list after --extras, or the reintegro
  // after --reintegro for Primitiva.
  if (c.game != game::kPrimitiva && !c.drawn.empty()) {
    QStringList drawn;
    for (int e : c.drawn) drawn << QString::number(e);
    args << QStringLiteral("--extras") << drawn.join(QLatin1Char(','));
  } else if (c.game == game::kPrimitiva && !c.drawn.empty()) {
    args << QStringLiteral("--reintegro") << QString::number(c.drawn[0]);
  }
  const CliRun scrutiny = Cli(args);
  ASSERT_EQ(scrutiny.exitCode, 0) << scrutiny.err.toStdString();
  QString tool = scrutiny.out;
  // Line endings are normalized and the output trimmed before it is compared with the window's
  // plain text.
  tool.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  EXPECT_EQ(window, tool.trimmed());

  // the odds tab
  const EvaluationInputs inputs = f.window->evaluationInputs();  // the panel keeps a reference
  GameOddsPanel panel(inputs);
  panel.calculate();
  panel.backgroundRun()->waitForFinished();
  const CliRun odds = Cli({QStringLiteral("odds"), base, QStringLiteral("--json")});
  ASSERT_EQ(odds.exitCode, 0) << odds.err.toStdString();
  const QJsonObject categories = odds.json().value(QStringLiteral("categories")).toObject();
  auto* table = panel.findChild<QTableWidget*>(QStringLiteral("tblProbabilidades"));
  // The table must have one row per category in the tool's JSON. Each row's name is then looked up
  // there.
  ASSERT_EQ(table->rowCount(), categories.size());
  for (int row = 0; row < table->rowCount(); ++row) {
    const QString name = table->item(row, 0)->text();
    ASSERT_TRUE(categories.contains(name)) << name.toStdString();
    const QString fraction = categories.value(name).toObject().value(QStringLiteral("pBest")).toString();
    // The tooltip in column 2 must end with "= " and the tool's exact pBest fraction for that
    // category.
    EXPECT_TRUE(table->item(row, 2)->toolTip().endsWith(QStringLiteral("= ") + fraction))
        << name.toStdString() << " " << table->item(row, 2)->toolTip().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Games, ExtrasAgreement,
    ::testing::Values(
        AgreementCase{"primitiva_reintegro", game::kPrimitiva, {4}, ExtraNumberMode::Direct, {4}, true},
        AgreementCase{
            "primitiva_switch_on_nothing_marked", game::kPrimitiva, {}, ExtraNumberMode::Direct, {}, true},
        AgreementCase{"stars_both", game::k5of50Plus2, {3, 7}, ExtraNumberMode::Direct, {3, 9}, true},
        AgreementCase{"stars_one", game::k5of50Plus2, {7}, ExtraNumberMode::Direct, {3, 7}, true},
        AgreementCase{
            "stars_not_attached", game::k5of50Plus2, {3, 7}, ExtraNumberMode::Direct, {3, 7}, false},
        AgreementCase{"key_sequential", game::k5of54Plus1, {1, 4, 8}, ExtraNumberMode::Sequential, {4}, true},
        AgreementCase{"horse_random", game::k6of31Plus1, {2, 5}, ExtraNumberMode::Random, {5}, true}),
    testing_support::ReadableName{});

}  // namespace
}  // namespace brontevaskil::testing

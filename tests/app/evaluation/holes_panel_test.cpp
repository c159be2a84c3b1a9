// The tab "Agujeros" of the guarantees window and the "Comparar sistemas" window: what they
// show is what the engines give for the same system, the repaired bets close every hole and
// are exported alone, and a complete system has nothing to mend.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/common/background_run.h"
#include "app/evaluation/frm_comparar_sistemas.h"
#include "app/evaluation/frm_garantias_total.h"
#include "app/evaluation/holes_panel.h"
#include "evaluation/compare_systems.h"
#include "evaluation/holes.h"
#include "evaluation_test_support.h"
#include "files/bet_import.h"
#include "model/game_type.h"
#include "reduction/repair/repair_system.h"

namespace brontevaskil::testing {
namespace {

// Runs the holes engine directly on the given bets, with the base's number list and k and the
// requested level. NullProgress keeps it silent. The tests compare the panel against this live
// result rather than against fixed figures.
HolesResult EngineHoles(const BetTable& bets, const BaseCombination& base, int level) {
  HolesInput in;
  in.bets = &bets;
  in.numberList = base.numberList();
  in.k = base.k;
  in.level = level;
  NullProgress quiet;
  return CountHoles(in, quiet);
}

TEST(HolesPanel, ShowsTheEngineHolesRepairsThemAndExportsTheNewBetsAlone) {
  const BaseCombination base = MakeBase(game::kPrimitiva, 49, 6, 9);
  EvaluationFixture f(base, {{1, 2, 3, 4, 5, 6}, {4, 5, 6, 7, 8, 9}});
  frmGarantiasTOTAL window(f.inputs, f.dialogs, f.opener);
  auto* tabs = Find<QTabWidget>(window, QStringLiteral("tabGarantias"));
  EXPECT_EQ(tabs->tabText(2), QStringLiteral("Agujeros"));
  HolesPanel& panel = *window.holesPanel();
  // Index 1 of the level combo is paired with level 1 in the engine call below. Changing one
  // without the other makes the report texts differ.
  Find<QComboBox>(panel, QStringLiteral("cboNivelAgujeros"))->setCurrentIndex(1);
  panel.findHoles();
  // findHoles runs in the background, so the wait is needed before the text box holds the report.
  panel.backgroundRun()->waitForFinished();
  const HolesResult engine = EngineHoles(f.reduced, base, 1);
  // At least one hole is required, or the repair step below would have nothing to add and its
  // checks would prove nothing.
  ASSERT_GT(engine.holes, 0);
  QString report = QString::fromStdString(HolesReportText(engine));
  // The engine report is stripped of carriage returns because it is compared with the text box's
  // plain text, which is compared without them.
  report.remove(QLatin1Char('\r'));
  EXPECT_EQ(Find<QPlainTextEdit>(panel, QStringLiteral("txtAgujeros"))->toPlainText(), report);

  panel.repair();
  panel.backgroundRun()->waitForFinished();
  const BetTable& added = panel.addedBets();
  ASSERT_GT(added.count(), 0);
  // The mended system is the original reduced table followed by every added bet; added bets are
  // indexed from 1 to count(). Zero holes at the same level shows the additions close every hole.
  BetTable whole = f.reduced;
  for (int32_t b = 1; b <= added.count(); ++b) whole.append(added.bet(b));
  EXPECT_EQ(EngineHoles(whole, base, 1).holes, 0);

  const QString path = f.reportPath(QStringLiteral("nuevas.txt"));
  // The fake dialogs return this path as the next chosen file name, so the export button writes
  // there with no real file dialog.
  f.dialogs.fileNames.push_back(path);
  Find<QPushButton>(panel, QStringLiteral("cmdExportarNuevas"))->click();
  NullProgress quiet;
  // The file is read back as six numbers of 49 and compared with the added bets alone. This shows
  // the two original bets are not exported.
  const BetImportResult read = ImportBetsFromText(path, {6, 49, false}, quiet);
  ASSERT_FALSE(read.refused);
  EXPECT_EQ(read.bets, added);
}

TEST(HolesPanel, ACompleteSystemHasNothingToMend) {
  const BaseCombination base = MakeBase(game::kPrimitiva, 49, 6, 7);
  // The seven bets are every six-number subset of 1..7 (7 choose 6 is 7), so the system covers
  // every combination of its base.
  EvaluationFixture f(base, {{1, 2, 3, 4, 5, 6},
                             {1, 2, 3, 4, 5, 7},
                             {1, 2, 3, 4, 6, 7},
                             {1, 2, 3, 5, 6, 7},
                             {1, 2, 4, 5, 6, 7},
                             {1, 3, 4, 5, 6, 7},
                             {2, 3, 4, 5, 6, 7}});
  frmGarantiasTOTAL window(f.inputs, f.dialogs, f.opener);
  HolesPanel& panel = *window.holesPanel();
  // Repairing this system must add no bets and must end with the nothing-to-mend message as the
  // last dialog shown.
  panel.repair();
  panel.backgroundRun()->waitForFinished();
  EXPECT_EQ(panel.addedBets().count(), 0);
  ASSERT_FALSE(f.dialogs.shown.empty());
  EXPECT_EQ(f.dialogs.shown.back().text.toStdString(), NothingToMendMessage().defaultText());
  // every bet of the full system is needed at level n
  panel.removeSurplus();
  panel.backgroundRun()->waitForFinished();
  // After removeSurplus on this system, the button that exports the remaining bets is expected to
  // stay disabled.
  EXPECT_FALSE(Find<QPushButton>(panel, QStringLiteral("cmdExportarQuedan"))->isEnabled());
}

TEST(CompareWindow, SaysWhatTheComparisonEngineSays) {
  const BaseCombination base = MakeBase(game::kPrimitiva, 49, 6, 9);
  EvaluationFixture f(base, {{1, 2, 3, 4, 5, 6}, {4, 5, 6, 7, 8, 9}});
  const BetTable other = NumberTable(6, {{1, 2, 3, 7, 8, 9}, {1, 4, 5, 6, 7, 8}, {2, 3, 4, 5, 6, 9}});
  frmCompararSistemas window(f.inputs, DrawShape{}, f.dialogs);
  window.setSystemB(other, QStringLiteral("otro.txt"));
  window.compare();
  window.backgroundRun()->waitForFinished();
  // The engine comparison is rebuilt from the same two tables in the same order, the window's
  // system first and system B second. It uses k 6 and the prize shape without extras. The verdict
  // label must match its verdict text exactly.
  CompareInput in;
  in.bets = {&f.reduced, &other};
  in.numberList = base.numberList();
  in.k = 6;
  in.shape = WithoutExtras(f.inputs.setup.prizes);
  NullProgress quiet;
  const Comparison c = CompareSystems(in, quiet);
  // ok() is asserted first so the label is only compared against a comparison that succeeded.
  ASSERT_TRUE(c.ok());
  EXPECT_EQ(Find<QLabel>(window, QStringLiteral("lblVeredicto"))->text().toStdString(), c.verdict);
}

}  // namespace
}  // namespace brontevaskil::testing

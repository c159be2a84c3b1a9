// The main window's entries "Garantías y Premios", "Escrutador Simple" and "Análisis" refuse
// to open their windows without bets, and the scrutiny and the analysis without valid extras.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QStatusBar>

#include "app/main/app_test_support.h"

namespace brontevaskil::testing {
namespace {

bool AnyEvaluationWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const QString name = w->objectName();
    if (w->isVisible() &&
        (name == QStringLiteral("frmGarantiasTOTAL") || name == QStringLiteral("frmEscrutarSimple") ||
         name == QStringLiteral("frmAnalisis")))
      return true;
  }
  return false;
}

class EvaluationOpening : public ::testing::TestWithParam<int> {};

TEST_P(EvaluationOpening, WithoutBetsNothingOpens) {
  MainWindowFixture f;
  f.window->openEvaluation(GetParam());
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text, QStringLiteral("ERROR: No hay apuestas generadas"));
  EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Error);
  EXPECT_FALSE(AnyEvaluationWindow());
}

std::string EntryName(const ::testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"Garantias", "Escrutador", "Analisis"};
  return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Entries, EvaluationOpening, ::testing::Values(0, 1, 2), EntryName);

class ExtrasCheckOpening : public ::testing::TestWithParam<int> {};

// The start-up state (Primitiva, "Activar generar números" preset, no reintegro marked) is
// the path a new player takes: the windows open over bets without reintegros and the status
// bar says so, instead of refusing with a message about a control the player never touched.
TEST_P(ExtrasCheckOpening, NoExtraMarkedMeansNoExtras) {
  MainWindowFixture f;
  for (int n = 1; n <= 7; ++n) f.window->markNumber(n);
  Compute(f);
  ASSERT_EQ(f.window->reducedCount(), 7);
  ASSERT_TRUE(
      f.find<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->isChecked());  // Primitiva presets it
  f.window->openEvaluation(GetParam());
  EXPECT_TRUE(f.dialogs.shown.empty()) << f.dialogs.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(f.dialogs.windowsRun.size(), 1u);
  EXPECT_TRUE(f.window->statusBar()->currentMessage().contains(QStringLiteral("sin Reintegros")))
      << f.window->statusBar()->currentMessage().toStdString();
}

// With an extra marked in a mode the game refuses, the check still applies and names the
// control as the screen shows it.
TEST_P(ExtrasCheckOpening, RefusedExtrasStillStopTheWindow) {
  MainWindowFixture f;
  for (int n = 1; n <= 7; ++n) f.window->markNumber(n);
  f.window->document().toggleExtra(1);
  f.window->document().toggleExtra(2);
  Compute(f);
  f.window->openEvaluation(GetParam());
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text,
            QStringLiteral("ERROR: El tipo de loto elegido sólo permite seleccionar 1 Reintegros"));
  EXPECT_TRUE(f.dialogs.windowsRun.empty());
}

INSTANTIATE_TEST_SUITE_P(Entries, ExtrasCheckOpening, ::testing::Values(1, 2), EntryName);

}  // namespace
}  // namespace brontevaskil::testing

namespace brontevaskil::testing {
namespace {

class EvaluationWindowOpens : public ::testing::TestWithParam<int> {};

// With bets (and no extras attached) each entry runs its window over the computed system.
TEST_P(EvaluationWindowOpens, EachEntryRunsItsWindow) {
  static const char* const kWindows[] = {"frmGarantiasTOTAL", "frmEscrutarSimple", "frmAnalisis"};
  MainWindowFixture f;
  for (int n = 1; n <= 7; ++n) f.window->markNumber(n);
  f.find<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(false);
  Compute(f);
  ASSERT_EQ(f.window->reducedCount(), 7);
  int betsSeen = 0;
  f.dialogs.onWindow = [&](QDialog&) { betsSeen = f.window->evaluationInputs().betCount(); };
  f.window->openEvaluation(GetParam());
  EXPECT_TRUE(f.dialogs.shown.empty());
  ASSERT_EQ(f.dialogs.windowsRun.size(), 1);
  EXPECT_EQ(f.dialogs.windowsRun[0], QString::fromLatin1(kWindows[GetParam()]));
  EXPECT_EQ(betsSeen, 7);
}

INSTANTIATE_TEST_SUITE_P(Entries, EvaluationWindowOpens, ::testing::Values(0, 1, 2), EntryName);

TEST(StampingOpening, SellarRunsTheStampingWindowOrRefusesWithoutBets) {
  MainWindowFixture f;
  f.window->openEvaluation(3);
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text, QStringLiteral("ERROR: No hay apuestas generadas"));
  for (int n = 1; n <= 7; ++n) f.window->markNumber(n);
  f.find<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(false);
  Compute(f);
  f.window->openEvaluation(3);
  EXPECT_EQ(f.dialogs.windowsRun, QStringList{QStringLiteral("frmZUNVEKConexionSellado")});
}

}  // namespace
}  // namespace brontevaskil::testing

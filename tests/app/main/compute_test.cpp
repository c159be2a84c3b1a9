// "Calcular" end to end: the run on the worker, the wait panel, the reduction window, the
// counts it leaves, and the stop.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include "app/common/progress_panel.h"
#include "app/main/app_test_support.h"
#include "app/reduction/frm_ventana_proceso.h"

namespace brontevaskil::testing {
namespace {

void MarkFirst(MainWindowFixture& f, int count) {
  for (int n = 1; n <= count; ++n) f.window->markNumber(n);
}

void SelectLevel(MainWindowFixture& f, int level) {
  f.find<QComboBox>(QStringLiteral("cboT"))->setCurrentIndex(level);
}

TEST(MainWindowCompute, TooFewNumbersWarnsAndChangesNothing) {
  MainWindowFixture f;
  MarkFirst(f, 5);
  f.window->computeSystem();
  EXPECT_FALSE(f.window->isBusy());
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text, QStringLiteral("AVISO : DEBE SELECCIONAR MINIMO 6 NUMEROS"));
  EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Warning);
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasIniciales")), QStringLiteral("0"));
}

TEST(MainWindowCompute, WithoutReductionTheReducedCountIsTheConditionedOne) {
  MainWindowFixture f;
  MarkFirst(f, 8);
  f.window->computeSystem();
  // The run goes on off the window's thread: the window is busy and refuses to close.
  EXPECT_TRUE(f.window->isBusy());
  EXPECT_FALSE(f.find(QStringLiteral("imgCalcular"))->isEnabled());
  EXPECT_FALSE(f.find(QStringLiteral("picVentanaEspera"))->isHidden());
  f.window->backgroundRun()->waitForFinished();
  EXPECT_FALSE(f.window->isBusy());
  EXPECT_TRUE(f.find(QStringLiteral("picVentanaEspera"))->isHidden());
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasIniciales")), QStringLiteral("28"));
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("28"));
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasReducidas")), QStringLiteral("28"));
  EXPECT_EQ(f.window->reducedTable().count(), 28);
  EXPECT_EQ(f.window->reductionWindowsOpened(), 0);
  EXPECT_TRUE(f.find(QStringLiteral("imgCalcular"))->isEnabled());
  EXPECT_TRUE(f.find(QStringLiteral("picNumeros"))->isEnabled());
  EXPECT_FALSE(f.find(QStringLiteral("cboK"))->isEnabled());  // only the free game
  EXPECT_FALSE(f.window->base().SavedFlag);
  EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(MainWindowCompute, ReductionRunsInItsWindowAndLeavesTheReducedCount) {
  MainWindowFixture f;
  MarkFirst(f, 10);
  SelectLevel(f, 1);  // 5 (n-1)
  {
    ReductionOptions o = f.window->reductionOptions();
    o.ActivarCiclos = 0;
    f.window->document().setReductionOptions(o);
  }  // one pass; with cycles on it runs until stopped
  Compute(f);
  EXPECT_EQ(f.window->reductionWindowsOpened(), 1);
  EXPECT_EQ(f.window->reductionWindow(), nullptr);  // closed again
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasIniciales")), QStringLiteral("210"));
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("210"));
  const int32_t reduced = f.window->reducedCount();
  EXPECT_GT(reduced, 0);
  EXPECT_LT(reduced, 210);
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasReducidas")), QString::number(reduced));
  EXPECT_EQ(f.window->reducedTable().count(), reduced);
  EXPECT_TRUE(f.dialogs.shown.empty());
  EXPECT_FALSE(f.window->isBusy());
}

TEST(MainWindowCompute, CyclesRunUntilTheStopInTheReductionWindow) {
  MainWindowFixture f;
  MarkFirst(f, 10);
  SelectLevel(f, 1);
  f.window->computeSystem();
  // wait for the reduction window and a first result, then press its stop image
  QElapsedTimer clock;
  clock.start();
  while ((f.window->reductionWindow() == nullptr || f.window->reducedCount() == 0) &&
         clock.elapsed() < 20000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (f.window->reductionWindow() != nullptr &&
        f.find<QLineEdit>(QStringLiteral("txtApuestasReducidas"))->text() != QStringLiteral("0"))
      break;
  }
  ASSERT_NE(f.window->reductionWindow(), nullptr);
  emit f.window->reductionWindow()->findChild<ProgressPanel*>()->stopRequested();
  f.window->backgroundRun()->waitForFinished();
  EXPECT_EQ(f.window->reductionWindow(), nullptr);
  EXPECT_FALSE(f.window->isBusy());
  EXPECT_GT(f.window->reducedCount(), 0);  // the best found before the stop is kept
  EXPECT_EQ(f.window->reducedTable().count(), f.window->reducedCount());
}

TEST(MainWindowCompute, StopEndsTheRunQuicklyWithTheReducedCountAtZero) {
  MainWindowFixture f;
  MarkFirst(f, 30);
  SelectLevel(f, 2);  // 4 (n-2) over C(30,6) = 593,775 bets: far longer than the stop takes
  QElapsedTimer clock;
  clock.start();
  f.window->computeSystem();
  ASSERT_TRUE(f.window->isBusy());
  f.window->stopRun();
  f.window->backgroundRun()->waitForFinished();
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_FALSE(f.window->isBusy());
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasReducidas")), QStringLiteral("0"));
  EXPECT_EQ(f.window->reducedCount(), 0);
  EXPECT_EQ(f.window->reductionWindow(), nullptr);
  EXPECT_TRUE(f.find(QStringLiteral("imgCalcular"))->isEnabled());
  // the evaluation windows see no bets
  f.window->openEvaluation(0);
  ASSERT_FALSE(f.dialogs.shown.empty());
  EXPECT_EQ(f.dialogs.shown.back().text, QStringLiteral("ERROR: No hay apuestas generadas"));
}

// While the reduction runs, its window is the only progress shown: the wait panel (and its
// blinking caption) is gone, the conditioned count is already on the main window, and the
// reduction window's stop ends the run.
TEST(MainWindowCompute, DuringAReductionOnlyItsWindowShowsProgress) {
  MainWindowFixture f;
  MarkFirst(f, 10);
  SelectLevel(f, 1);  // with cycles on the reduction runs until it is stopped
  f.window->computeSystem();
  QElapsedTimer clock;
  clock.start();
  while (f.window->reductionWindow() == nullptr && clock.elapsed() < 20000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  frmVentanaProceso* reduction = f.window->reductionWindow();
  ASSERT_NE(reduction, nullptr);
  auto* wait = f.find<ProgressPanel>(QStringLiteral("picVentanaEspera"));
  EXPECT_FALSE(wait->isVisible());
  EXPECT_FALSE(wait->isBlinking());
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("210"));
  emit reduction->progressPanel()->stopRequested();
  f.window->backgroundRun()->waitForFinished();
  EXPECT_FALSE(f.window->isBusy());
  EXPECT_EQ(f.window->conditionedCount(), 210);
}

TEST(MainWindowCompute, CloseBoxIsRefusedWhileBusy) {
  MainWindowFixture f;
  f.window->show();
  MarkFirst(f, 30);
  SelectLevel(f, 2);
  f.window->computeSystem();
  ASSERT_TRUE(f.window->isBusy());
  EXPECT_FALSE(f.window->close());
  EXPECT_TRUE(f.dialogs.shown.empty());  // refused silently
  f.window->stopRun();
  f.window->backgroundRun()->waitForFinished();
}

TEST(MainWindowCompute, GenerateToDiskWritesTheSystemAndReducesNothing) {
  MainWindowFixture f;
  MarkFirst(f, 12);
  f.find<QCheckBox>(QStringLiteral("chkGenerarADISCO"))->setChecked(true);
  f.dialogs.shown.clear();
  QTemporaryDir dir;
  f.dialogs.fileNames.push_back(dir.filePath(QStringLiteral("disco.txt")));
  Compute(f);
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasIniciales")), FormatCountForTest(924));
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasCondicionadas")), FormatCountForTest(924));
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasReducidas")), QStringLiteral("0"));
  EXPECT_TRUE(f.find(QStringLiteral("imgCalcular"))->isEnabled());
  EXPECT_FALSE(f.find(QStringLiteral("cmdVerOpcionesReduccion"))->isEnabled());
}

TEST(MainWindowCompute, ImportedBetsAreFilteredAndReducedInFileOrder) {
  MainWindowFixture f;
  f.find<QRadioButton>(QStringLiteral("optBase_1"))->setChecked(true);
  ImportFile(f, QStringLiteral("three_bets.txt"));
  Compute(f);
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasIniciales")), QStringLiteral("3"));
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasReducidas")), QStringLiteral("3"));
  ASSERT_EQ(f.window->reducedTable().count(), 3);
  EXPECT_EQ(f.window->reducedTable().at(3, 6), 12);
  EXPECT_FALSE(f.find(QStringLiteral("picNumeros"))->isEnabled());  // still from a file
}

}  // namespace
}  // namespace brontevaskil::testing

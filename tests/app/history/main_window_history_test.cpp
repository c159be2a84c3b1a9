// The main window's entries to the history: "Utilidades", "Histórico de sorteos" and
// "Desarrollos", "Comprobar en sorteos pasados", over a history in a temporary folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>

#include "app/common/background_run.h"
#include "history/draw_history.h"
#include "main/app_test_support.h"
#include "model/game_type.h"
#include "support/history_fixtures.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil::testing {
namespace {

struct MainWindowHistory : ::testing::Test {
  QTemporaryDir dir;
  MainWindowFixture f;
  QString path() const { return dir.filePath(QStringLiteral("historico.sqlite")); }
  void SetUp() override { f.window->setHistoryPath(path()); }
  void compute() {
    for (int n = 1; n <= 8; ++n) f.window->markNumber(n);
    f.window->computeSystem();
    f.window->backgroundRun()->waitForFinished();
  }
};

TEST_F(MainWindowHistory, MenusOfferTheHistoryAndTheBacktest) {
  EXPECT_NE(f.find<QAction>(QStringLiteral("menuHistorico")), nullptr);
  EXPECT_NE(f.find<QAction>(QStringLiteral("menuComprobarSorteos")), nullptr);
  f.window->openHistory();
  EXPECT_EQ(f.dialogs.windowsRun, QStringList{QStringLiteral("frmHistorico")});
}

TEST_F(MainWindowHistory, BacktestNeedsBetsAndDraws) {
  f.window->openBacktest();
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text, QStringLiteral("ERROR: No hay apuestas generadas"));
  compute();
  f.window->openBacktest();
  ASSERT_EQ(f.dialogs.shown.size(), 2u);
  EXPECT_TRUE(f.dialogs.shown[1].text.contains(QStringLiteral("no tiene sorteos")));
  {
    DrawHistory history;
    ASSERT_TRUE(history.open(path()));
    testing_support::RecordingProgress progress;
    history.importDraws(
        game::kPrimitiva,
        testing_support::GenerateHistory(DrawShapeOf(BuiltInGameTypes()[game::kPrimitiva]), 30, 1), progress);
  }
  f.window->openBacktest();
  EXPECT_EQ(f.dialogs.windowsRun.last(), QStringLiteral("frmComprobarSorteos"));
}

TEST_F(MainWindowHistory, AnUnreadableHistoryIsReportedAndKept) {
  {
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
  }
  f.window->openHistory();
  ASSERT_FALSE(f.dialogs.shown.empty());
  EXPECT_TRUE(f.dialogs.shown[0].text.contains(QStringLiteral("ilegible")));
  EXPECT_EQ(f.dialogs.windowsRun, QStringList{QStringLiteral("frmHistorico")});
}

}  // namespace
}  // namespace brontevaskil::testing

// The main window's entries to the history: "Utilidades", "Histórico de sorteos" and
// "Desarrollos", "Comprobar en sorteos pasados", over a history in a temporary folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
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
    ASSERT_TRUE(history.open(path(), HistoryAccess::ReadWrite));
    testing_support::RecordingProgress progress;
    history.importDraws(
        game::kPrimitiva,
        testing_support::GenerateHistory(DrawShapeOf(BuiltInGameTypes()[game::kPrimitiva]), 30, 1), progress);
  }
  f.window->openBacktest();
  EXPECT_EQ(f.dialogs.windowsRun.last(), QStringLiteral("frmComprobarSorteos"));
}

// The history path here is not the program's own database: a file there that is not a
// history is refused and left exactly as it was.
TEST_F(MainWindowHistory, AFileThatIsNoHistoryIsReportedAndLeftAlone) {
  const QByteArray bytes(4096, 'x');
  {
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  f.window->openHistory();
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_TRUE(f.dialogs.shown[0].text.contains(QStringLiteral("no es un histórico de sorteos")))
      << f.dialogs.shown[0].text.toStdString();
  EXPECT_TRUE(f.dialogs.windowsRun.isEmpty());
  QFile file(path());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bytes);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("historico.sqlite")});
}

}  // namespace
}  // namespace brontevaskil::testing

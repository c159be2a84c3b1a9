#include "history/draw_history.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model/game_type.h"
#include "support/history_fixtures.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

using testing_support::GenerateHistory;
using testing_support::RecordingProgress;

DrawShape Primitiva() {
  return DrawShapeOf(BuiltInGameTypes()[game::kPrimitiva]);
}
constexpr int kGame = game::kPrimitiva;

class DrawHistoryTest : public ::testing::Test {
 protected:
  QString path() const { return dir_.filePath(QStringLiteral("historico.sqlite")); }
  QTemporaryDir dir_;
};

TEST_F(DrawHistoryTest, ImportKeepsDrawsPerGameAndSkipsDuplicates) {
  DrawHistory history;
  ASSERT_TRUE(history.open(path()));
  const std::vector<PastDraw> draws = GenerateHistory(Primitiva(), 300, 1);
  RecordingProgress progress;
  HistoryImportOutcome first = history.importDraws(kGame, draws, progress);
  ASSERT_TRUE(first.ok);
  EXPECT_EQ(first.added, 300);
  EXPECT_EQ(first.duplicates, 0);
  // the same file again changes nothing
  HistoryImportOutcome again = history.importDraws(kGame, draws, progress);
  EXPECT_TRUE(again.ok);
  EXPECT_EQ(again.added, 0);
  EXPECT_EQ(again.duplicates, 300);
  EXPECT_EQ(history.draws(kGame), draws);
  // another game's draws on the same dates are no duplicates
  EXPECT_EQ(history.importDraws(game::kBonoloto, draws, progress).added, 300);
  EXPECT_EQ(history.count(kGame), 300);
  // a repeated date inside one import counts as a duplicate too
  std::vector<PastDraw> twice = GenerateHistory(Primitiva(), 3, 2, 20300101);
  twice.push_back(twice[0]);
  HistoryImportOutcome withRepeat = history.importDraws(kGame, twice, progress);
  EXPECT_EQ(withRepeat.added, 3);
  EXPECT_EQ(withRepeat.duplicates, 1);
}

TEST_F(DrawHistoryTest, AddRemoveLatestAndDateRange) {
  DrawHistory history;
  ASSERT_TRUE(history.open(path()));
  const std::vector<PastDraw> draws = GenerateHistory(Primitiva(), 10, 3);
  for (const PastDraw& d : draws) ASSERT_TRUE(history.add(kGame, d));
  QString error;
  EXPECT_FALSE(history.add(kGame, draws[4], &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(history.latest(kGame), draws.back());
  EXPECT_EQ(history.at(kGame, draws[2].date), draws[2]);
  EXPECT_EQ(history.draws(kGame, draws[2].date, draws[5].date),
            std::vector<PastDraw>(draws.begin() + 2, draws.begin() + 6));
  EXPECT_TRUE(history.remove(kGame, draws.back().date));
  EXPECT_FALSE(history.remove(kGame, draws.back().date));
  EXPECT_EQ(history.latest(kGame), draws[8]);
  EXPECT_FALSE(history.latest(game::k6of49).has_value());
}

TEST_F(DrawHistoryTest, AStoppedImportKeepsNothing) {
  DrawHistory history;
  ASSERT_TRUE(history.open(path()));
  RecordingProgress progress;
  ASSERT_TRUE(history.importDraws(kGame, GenerateHistory(Primitiva(), 5, 4, 19990101), progress).ok);
  RecordingProgress stopper(3);  // the third checkpoint: after 1,000 draws
  const HistoryImportOutcome outcome =
      history.importDraws(kGame, GenerateHistory(Primitiva(), 2000, 5), stopper);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(history.count(kGame), 5);
}

// A reporter that kills its own process in the middle of an import.
class KillingProgress final : public ProgressReporter {
 public:
  void setProgress(int) override {}
  bool checkpoint() override {
    if (++calls_ == 4) raise(SIGKILL);
    return false;
  }

 private:
  int calls_ = 0;
};

TEST_F(DrawHistoryTest, AProcessKilledWhileImportingLeavesTheHistoryAsItWas) {
  const std::vector<PastDraw> before = GenerateHistory(Primitiva(), 20, 6, 19900101);
  {
    DrawHistory history;
    ASSERT_TRUE(history.open(path()));
    RecordingProgress progress;
    ASSERT_TRUE(history.importDraws(kGame, before, progress).ok);
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DrawHistory history;
    if (!history.open(path())) _exit(3);
    KillingProgress killer;
    history.importDraws(kGame, GenerateHistory(Primitiva(), 3000, 7), killer);
    _exit(0);  // not reached: the import kills the process first
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  DrawHistory history;
  QString notice;
  ASSERT_TRUE(history.open(path(), &notice));
  EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
  EXPECT_EQ(history.draws(kGame), before);
}

TEST_F(DrawHistoryTest, AnUnreadableFileIsKeptAsideAndReported) {
  const QByteArray garbage = QByteArray("not a database at all ").repeated(200);
  {
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(garbage);
  }
  DrawHistory history;
  QString notice;
  ASSERT_TRUE(history.open(path(), &notice));
  EXPECT_FALSE(notice.isEmpty());
  ASSERT_FALSE(history.keptAside().isEmpty());
  QFile aside(history.keptAside());
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), garbage);
  EXPECT_TRUE(history.add(kGame, GenerateHistory(Primitiva(), 1, 8)[0]));
}

// Runs one statement on the file at `path` outside the history, as another program would.
void RunOnFile(const QString& path, const QString& statement) {
  const QString name = QStringLiteral("outside");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(QSqlQuery(db).exec(statement));
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
}

TEST_F(DrawHistoryTest, ASQLiteFileOfSomethingElseIsKeptAside) {
  RunOnFile(path(), QStringLiteral("CREATE TABLE photos (name TEXT)"));
  DrawHistory history;
  QString notice;
  ASSERT_TRUE(history.open(path(), &notice));
  EXPECT_FALSE(notice.isEmpty());
  EXPECT_TRUE(QFile::exists(history.keptAside()));
  EXPECT_EQ(history.count(kGame), 0);
}

TEST_F(DrawHistoryTest, ANewerSchemaIsRefusedAndLeftAlone) {
  {
    DrawHistory history;
    ASSERT_TRUE(history.open(path()));
  }
  RunOnFile(path(), QStringLiteral("PRAGMA user_version = 99"));
  DrawHistory history;
  QString error;
  EXPECT_FALSE(history.open(path(), nullptr, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QFile::exists(path()));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 1);
}

}  // namespace
}  // namespace brontevaskil

// "--db" on every command that uses the draw history: a path that is not a draw database is
// refused with a message and its bytes unchanged, nothing is created beside it, and a
// history another program holds is waited for, never taken for an empty one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "history/draw_history.h"
#include "history/draw_text_import.h"
#include "model/game_type.h"
#include "support/cli_run.h"
#include "support/history_fixtures.h"

namespace brontevaskil {
namespace {

using testing::Cli;
using testing::CliRun;

// Qt Sql loads its SQLite driver through the application object, which this test executable
// does not make for the others.
void NeedApplication() {
  // QCoreApplication keeps the argc and argv it is given, so both are static and outlive the
  // application object.
  static int argc = 1;
  static char name[] = "test_cli";
  static char* argv[] = {name, nullptr};
  // A function-local static is made on the first call and kept for the rest of the process; any
  // later call finds the instance and does nothing.
  if (QCoreApplication::instance() == nullptr) static QCoreApplication app(argc, argv);
}

QByteArray Sha256(const QString& path) {
  QFile f(path);
  // A path that cannot be opened, such as a directory or a missing file, hashes to the fixed text
  // "unreadable", so it still compares equal before and after a run.
  if (!f.open(QIODevice::ReadOnly)) return "unreadable";
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The inner block destroys the QSqlDatabase handle before removeDatabase, which Qt requires; the
// connection name "outside" keeps it apart from any other connection.
void RunOnFile(const QString& path, const QStringList& statements) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outside"));
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    for (const QString& s : statements) ASSERT_TRUE(QSqlQuery(db).exec(s)) << s.toStdString();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("outside"));
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// name labels the case in test names; make turns the given path into that kind of bad target.
struct BadPath {
  const char* name;
  void (*make)(const QString& path);
};

const BadPath kBadPaths[] = {
    {"text", [](const QString& p) { WriteBytes(p, "Fecha;N1\n01/01/2020;1\n"); }},
    {"empty", [](const QString& p) { WriteBytes(p, {}); }},
    {"directory", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); }},
    {"other_program",
     [](const QString& p) { RunOnFile(p, {QStringLiteral("CREATE TABLE photos (name TEXT)")}); }},
    {"newer_schema",
     [](const QString& p) {
       {
         // The history sits in its own block so that it is closed before RunOnFile opens the same
         // file to raise user_version.
         DrawHistory h;
         ASSERT_TRUE(h.open(p, HistoryAccess::ReadWrite));
       }
       RunOnFile(p, {QStringLiteral("PRAGMA user_version = 99")});
     }},
    {"read_only_text",
     [](const QString& p) {
       WriteBytes(p, "not a history\n");
       // Owner read only, so the command cannot write to the file either.
       QFile::setPermissions(p, QFile::ReadOwner);
     }},
    {"missing_for_a_reader", [](const QString&) {}},
};

// list and import run as history subcommands; the other two take a base file first.
const char* const kCommands[] = {"list", "import", "backtest", "backtest-filters"};

// Parameterised on every pair of bad path and command: 7 kinds × 4 commands = 28 cases.
class CliNotADrawDatabase : public ::testing::TestWithParam<std::tuple<BadPath, const char*>> {};

TEST_P(CliNotADrawDatabase, IsRefusedWithItsBytesUnchanged) {
  NeedApplication();
  const auto& [kind, command] = GetParam();
  const QString name = QString::fromLatin1(command);
  QTemporaryDir dir;
  // a missing path is fine for an import, which makes a new history there: given one in a
  // folder that does not exist, it refuses too
  const QString path = std::string(kind.name) == "missing_for_a_reader"
                           ? dir.filePath(name == QStringLiteral("import") ? QStringLiteral("no/h.sqlite")
                                                                           : QStringLiteral("h.sqlite"))
                           : dir.filePath(QStringLiteral("h.sqlite"));
  kind.make(path);
  const QString draws = dir.filePath(QStringLiteral("r.csv"));
  const DrawShape shape = DrawShapeOf(BuiltInGameTypes()[game::kPrimitiva]);
  WriteBytes(draws, DrawsCsvText(testing_support::GenerateHistory(shape, 5, 1), shape).toUtf8());
  // The hash and the folder listing are taken before the run, so the checks below catch any write
  // to the path or any file created beside it.
  const QByteArray before = Sha256(path);
  const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  const QString base = QStringLiteral(TEST_DATA_DIR "/cli/ten_numbers.xml");
  QStringList args;
  if (name == QStringLiteral("list"))
    args = {QStringLiteral("history"), QStringLiteral("list"), QStringLiteral("--game"), QStringLiteral("8")};
  else if (name == QStringLiteral("import"))
    args = {QStringLiteral("history"), QStringLiteral("import"), draws, QStringLiteral("--game"),
            QStringLiteral("8")};
  else
    args = {name, base};
  args << QStringLiteral("--db") << path;
  const CliRun run = Cli(args);
  // 1, not the usage error 2: the arguments are well formed, and only the path is refused; the
  // message must name the path.
  EXPECT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
  EXPECT_TRUE(run.err.contains(path)) << run.err.toStdString();
  EXPECT_EQ(Sha256(path), before);
  // An equal listing means the command left no new file or folder, such as a journal, beside the
  // path.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
}

INSTANTIATE_TEST_SUITE_P(Paths, CliNotADrawDatabase,
                         ::testing::Combine(::testing::ValuesIn(kBadPaths), ::testing::ValuesIn(kCommands)),
                         [](const auto& info) {
                           // Test names may only hold letters, digits and underscores, so
                           // "backtest-filters" becomes "backtest_filters", giving names such as
                           // "directory_backtest_filters".
                           std::string command = std::get<1>(info.param);
                           std::replace(command.begin(), command.end(), '-', '_');
                           return std::string(std::get<0>(info.param).name) + "_" + command;
                         });

// Another program holds the history: the list waits, says so, and lists every draw once the
// other program lets go.
TEST(CliHistoryBusy, AReaderWaitsAndListsEverything) {
  NeedApplication();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("h.sqlite"));
  const DrawShape shape = DrawShapeOf(BuiltInGameTypes()[game::kPrimitiva]);
  {
    DrawHistory h;
    ASSERT_TRUE(h.open(path, HistoryAccess::ReadWrite));
    NullProgress progress;
    ASSERT_TRUE(h.importDraws(game::kPrimitiva, testing_support::GenerateHistory(shape, 25, 2), progress).ok);
  }
  QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
  holder.setDatabaseName(path);
  ASSERT_TRUE(holder.open());
  {
    QSqlQuery lock(holder);
    // BEGIN EXCLUSIVE on a second connection holds the SQLite lock, so the CLI can neither read
    // nor write until it is released.
    ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    QProcess list;
    list.start(QStringLiteral(CLI_PATH),
               {QStringLiteral("history"), QStringLiteral("list"), QStringLiteral("--game"),
                QStringLiteral("8"), QStringLiteral("--db"), path});
    ASSERT_TRUE(list.waitForStarted());
    // waitForFinished returns false after 1500 ms while the process is still running, which shows
    // that it waits instead of failing or listing an empty history.
    EXPECT_FALSE(list.waitForFinished(1500));  // still waiting
    // ROLLBACK releases the lock; after that the list must finish within 30000 ms.
    ASSERT_TRUE(lock.exec(QStringLiteral("ROLLBACK")));
    ASSERT_TRUE(list.waitForFinished(30000));
    EXPECT_EQ(list.exitCode(), 0);
    EXPECT_TRUE(
        QString::fromUtf8(list.readAllStandardError()).contains(QStringLiteral("en uso por otro proceso")));
    // One output line per draw: 25 newlines for the 25 imported draws.
    EXPECT_EQ(QString::fromUtf8(list.readAllStandardOutput()).count(QLatin1Char('\n')), 25);
  }
  // The handle is closed and replaced by a default one before removeDatabase, so no object still
  // refers to the "holder" connection.
  holder.close();
  holder = QSqlDatabase();
  QSqlDatabase::removeDatabase(QStringLiteral("holder"));
}

}  // namespace
}  // namespace brontevaskil

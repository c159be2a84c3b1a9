/*
 * Tests DrawHistory, the SQLite store of past draws kept per game, against real files in temporary
 * folders. The cases cover imports with duplicates, fill-ins and conflicts, single adds and
 * removals, stopped or killed imports, and two processes writing while a third reads. They also
 * cover files that are not a draw database, a locked database, read-only opening, the default
 * database that alone may be set aside, and the move from schema 1 list indexes to games that keep
 * their draws. RunOnFile and the direct QSqlDatabase blocks reach the file as another program
 * would, each through a named connection that is removed once its handle is out of scope.
 */
#include "history/draw_history.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "model/game_type.h"
#include "support/history_fixtures.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

using testing_support::GenerateHistory;
using testing_support::RecordingProgress;

const GameType& Builtin(int index) {
  return BuiltInGameTypes()[static_cast<size_t>(index)];
}
DrawShape Primitiva() {
  return DrawShapeOf(Builtin(game::kPrimitiva));
}
constexpr int kGame = game::kPrimitiva;

// A file that cannot be opened gives a fixed marker instead of a hash, so a path that stays
// unopenable compares equal before and after, while one that becomes readable does not.
QByteArray Sha256(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "unreadable";
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Hidden entries are listed too, so any file an open leaves behind in the folder, such as a
// journal or a set-aside copy, changes the list.
QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Runs statements on the file at `path` outside the history, as another program would.
void RunOnFile(const QString& path, const QStringList& statements) {
  // The connection gets its own name so it never replaces the default one, and the inner scope
  // ends the QSqlDatabase handle before removeDatabase, which Qt expects of a connection being
  // removed.
  const QString name = QStringLiteral("outside");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    for (const QString& s : statements) ASSERT_TRUE(QSqlQuery(db).exec(s)) << s.toStdString();
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
}

// Each test gets a fresh QTemporaryDir, removed with the fixture, so path() never holds a file
// from another test.
class DrawHistoryTest : public ::testing::Test {
 protected:
  QString path() const { return dir_.filePath(QStringLiteral("historico.sqlite")); }
  // A history at path() open to write.
  void openToWrite(DrawHistory& history) const {
    QString error;
    ASSERT_TRUE(history.open(path(), HistoryAccess::ReadWrite, nullptr, &error)) << error.toStdString();
  }
  QTemporaryDir dir_;
};

TEST_F(DrawHistoryTest, ImportKeepsDrawsPerGameAndSkipsDuplicates) {
  DrawHistory history;
  openToWrite(history);
  const std::vector<PastDraw> draws = GenerateHistory(Primitiva(), 300, 1);
  RecordingProgress progress;
  // 300 draws on distinct dates into an empty history: all are added, none counted as duplicates.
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
  // Four draws where the last repeats the first: 3 added and 1 duplicate, and the later start
  // keeps them clear of the 300 already stored.
  twice.push_back(twice[0]);
  HistoryImportOutcome withRepeat = history.importDraws(kGame, twice, progress);
  EXPECT_EQ(withRepeat.added, 3);
  EXPECT_EQ(withRepeat.duplicates, 1);
}

TEST_F(DrawHistoryTest, AddRemoveLatestAndDateRange) {
  DrawHistory history;
  openToWrite(history);
  const std::vector<PastDraw> draws = GenerateHistory(Primitiva(), 10, 3);
  for (const PastDraw& d : draws) ASSERT_TRUE(history.add(kGame, d));
  QString error;
  // add refuses a date the game already has and fills the error text.
  EXPECT_FALSE(history.add(kGame, draws[4], &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(history.latest(kGame), draws.back());
  EXPECT_EQ(history.at(kGame, draws[2].date), draws[2]);
  // The range includes both ends: the dates of draws[2] and draws[5] give the four draws from
  // index 2 to 5.
  EXPECT_EQ(history.draws(kGame, draws[2].date, draws[5].date),
            std::vector<PastDraw>(draws.begin() + 2, draws.begin() + 6));
  EXPECT_TRUE(history.remove(kGame, draws.back().date));
  // A second remove of the same date finds nothing and returns false; latest then falls back to
  // the draw before.
  EXPECT_FALSE(history.remove(kGame, draws.back().date));
  EXPECT_EQ(history.latest(kGame), draws[8]);
  // A game with no stored draws gives an empty optional, not a default draw.
  EXPECT_FALSE(history.latest(game::k6of49).has_value());
}

TEST_F(DrawHistoryTest, AStoppedImportKeepsNothing) {
  DrawHistory history;
  openToWrite(history);
  RecordingProgress progress;
  ASSERT_TRUE(history.importDraws(kGame, GenerateHistory(Primitiva(), 5, 4, 19990101), progress).ok);
  RecordingProgress stopper(3);  // the third checkpoint: after 1,000 draws
  const HistoryImportOutcome outcome =
      history.importDraws(kGame, GenerateHistory(Primitiva(), 2000, 5), stopper);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_FALSE(outcome.ok);
  // The stop throws away the whole second import, including the draws before the checkpoint; only
  // the 5 earlier draws remain.
  EXPECT_EQ(history.count(kGame), 5);
}

// Unknown values stay unknown, a later import that brings them fills them in, and one that
// brings other numbers is a conflict that changes nothing until the player chooses.
TEST_F(DrawHistoryTest, UnknownValuesAreFilledInAndConflictsKeepTheStoredDraw) {
  DrawHistory history;
  openToWrite(history);
  const std::vector<PastDraw> full = GenerateHistory(Primitiva(), 6, 9);
  // All six stored draws have an unknown first extra and the second also an unknown complementary
  // number.
  std::vector<PastDraw> partial = full;
  for (PastDraw& d : partial) d.extras[0] = kUnknownNumber;
  partial[1].complementary = kUnknownNumber;
  RecordingProgress progress;
  ASSERT_TRUE(history.importDraws(kGame, partial, progress).ok);
  EXPECT_EQ(history.draws(kGame), partial);

  std::vector<PastDraw> later = full;
  later[3].numbers[0] = later[3].numbers[0] == 1 ? 2 : 1;  // another draw on that date
  std::sort(later[3].numbers.begin(), later[3].numbers.begin() + 6);
  // Worked through: draws 0, 1, 2 and 5 bring the missing extra and are completed (4), draw 4
  // brings nothing new and counts as a duplicate (1), and draw 3 brings other numbers and becomes
  // the one conflict.
  later[4].extras[0] = kUnknownNumber;  // gives nothing new for this one
  later[4].complementary = kUnknownNumber;
  const HistoryImportOutcome outcome = history.importDraws(kGame, later, progress);
  ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
  EXPECT_EQ(outcome.added, 0);
  EXPECT_EQ(outcome.completed, 4);
  EXPECT_EQ(outcome.duplicates, 1);
  ASSERT_EQ(outcome.conflicts.size(), 1u);
  EXPECT_EQ(outcome.conflicts[0].stored, partial[3]);
  EXPECT_EQ(outcome.conflicts[0].incoming, later[3]);
  // Draw 3 keeps its stored value because a conflict changes nothing, and draw 4 stays partial
  // because the incoming draw had no values to fill.
  std::vector<PastDraw> expected = full;
  expected[3] = partial[3];
  expected[4] = partial[4];
  EXPECT_EQ(history.draws(kGame), expected);

  // replace is the way a conflict is settled: it takes the game type and writes the incoming draw
  // over the stored one.
  ASSERT_TRUE(history.replace(Builtin(kGame), later[3]));
  EXPECT_EQ(history.at(kGame, later[3].date), later[3]);
  // a known value that differs is a conflict too, not a fill
  PastDraw otherReintegro = full[0];
  // Adding one modulo 10 always gives a different reintegro in 0..9, so 9 becomes 0; the known
  // value that differs is reported as a conflict and the stored draw stays.
  otherReintegro.extras[0] = static_cast<uint8_t>((full[0].extras[0] + 1) % 10);
  EXPECT_EQ(history.importDraws(kGame, {otherReintegro}, progress).conflicts.size(), 1u);
  EXPECT_EQ(history.at(kGame, full[0].date), full[0]);
}

TEST_F(DrawHistoryTest, RowsThatDoNotFitTheirGameAreLeftOutAndCounted) {
  DrawHistory history;
  openToWrite(history);
  const std::vector<PastDraw> draws = GenerateHistory(Primitiva(), 4, 10);
  RecordingProgress progress;
  ASSERT_TRUE(history.importDraws(kGame, draws, progress).ok);
  // another program (or a damaged disk) writes rows no Primitiva draw can have
  RunOnFile(path(),
            {QStringLiteral("UPDATE draws SET numbers = '1 2 3 4 5 60' WHERE date = %1").arg(draws[0].date),
             QStringLiteral("UPDATE draws SET extra1 = 12 WHERE date = %1").arg(draws[1].date)});
  EXPECT_EQ(history.draws(kGame), std::vector<PastDraw>(draws.begin() + 2, draws.end()));
  EXPECT_EQ(history.skippedOnRead(), 2);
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
    openToWrite(history);
    RecordingProgress progress;
    ASSERT_TRUE(history.importDraws(kGame, before, progress).ok);
  }
  // The import runs in a forked child so that only the child dies; _exit skips the static
  // destructors and gtest's end-of-run work the child inherited, and exit code 3 marks a failed
  // open rather than a kill.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DrawHistory history;
    if (!history.open(path(), HistoryAccess::ReadWrite)) _exit(3);
    KillingProgress killer;
    history.importDraws(kGame, GenerateHistory(Primitiva(), 3000, 7), killer);
    _exit(0);  // not reached: the import kills the process first
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  DrawHistory history;
  QString notice;
  // After the kill the history opens with no notice and holds exactly the 20 earlier draws, none
  // of the 3000 the child was writing.
  ASSERT_TRUE(history.open(path(), HistoryAccess::ReadWrite, &notice));
  EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
  EXPECT_EQ(history.draws(kGame), before);
}

// Two programs on one database: every draw of each import stored once, and a reader that
// runs during an import sees the history before it or after it, or is told it is busy; never
// an empty history.
TEST_F(DrawHistoryTest, TwoProcessesOnOneDatabaseLoseNothingAndDoubleNothing) {
  // 8,000 draws at most four days apart fill less than 88 years: the files share no date
  const std::vector<PastDraw> first = GenerateHistory(Primitiva(), 8000, 11, 19000101);
  const std::vector<PastDraw> second = GenerateHistory(Primitiva(), 8000, 12, 19900101);
  // Ten seed draws from a later start give the reader a nonzero count to see before either import
  // lands.
  const std::vector<PastDraw> seed = GenerateHistory(Primitiva(), 10, 13, 20990101);
  {
    DrawHistory history;
    openToWrite(history);
    RecordingProgress progress;
    ASSERT_TRUE(history.importDraws(kGame, seed, progress).ok);
  }
  std::vector<pid_t> children;
  // Both children import at once; exit code 3 means the open failed and 4 means the import failed,
  // either of which fails the check below.
  for (const std::vector<PastDraw>* draws : {&first, &second}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      DrawHistory history;
      if (!history.open(path(), HistoryAccess::ReadWrite)) _exit(3);
      RecordingProgress progress;
      _exit(history.importDraws(kGame, *draws, progress).ok ? 0 : 4);
    }
    children.push_back(child);
  }
  // the reader, meanwhile
  std::set<int32_t> seen;
  int busy = 0;
  for (int i = 0; i < 40; ++i) {
    DrawHistory reader;
    // A 50 ms busy timeout lets the reader give up instead of waiting out an import; a refused
    // open or a count that sets lastError counts as busy and is not recorded.
    reader.setBusyTimeout(50);
    if (!reader.open(path())) {
      ++busy;
      continue;
    }
    const int32_t n = reader.count(kGame);
    if (!reader.lastError().isEmpty()) {
      ++busy;
      continue;
    }
    seen.insert(n);
    usleep(5000);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  DrawHistory history;
  ASSERT_TRUE(history.open(path()));
  // Worked: 10 seed draws plus two imports of 8000 give 16010, and a set of dates as large as the
  // list shows no date stored twice.
  EXPECT_EQ(history.count(kGame), 10 + 2 * 8000);
  const std::vector<PastDraw> all = history.draws(kGame);
  std::set<int32_t> dates;
  for (const PastDraw& d : all) dates.insert(d.date);
  EXPECT_EQ(dates.size(), all.size());
  // Each count the reader saw must be a whole state: 10 before both imports, 8010 after one, 16010
  // after both; anything between would be half an import seen, and 0 an emptied history.
  for (int32_t n : seen) EXPECT_TRUE(n == 10 || n == 10 + 8000 || n == 10 + 2 * 8000) << n;
}

// What a path that is not a draw database is, made in `dir`; empty when the case is a folder.
struct NotAHistory {
  const char* name;
  // Builds the case at the given path; name also forms the test names given to
  // INSTANTIATE_TEST_SUITE_P.
  void (*make)(const QString& path);
};

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Text, an empty file, a folder, databases of other programs, a newer schema of this program, an
// unwritable text file, and a file with SQLite's 16-byte header followed by 4080 junk bytes, one
// 4096-byte page that only a real read can reject.
const NotAHistory kNotAHistory[] = {
    {"text",
     [](const QString& p) { WriteBytes(p, QByteArray("Fecha;N1;N2\r\n01/01/2020;1;2\r\n").repeated(50)); }},
    {"empty", [](const QString& p) { WriteBytes(p, {}); }},
    {"directory", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); }},
    {"other_program",
     [](const QString& p) {
       RunOnFile(p, {QStringLiteral("CREATE TABLE photos (name TEXT)"),
                     QStringLiteral("INSERT INTO photos VALUES ('playa.jpg')")});
     }},
    {"other_program_with_a_draws_table",
     [](const QString& p) {
       RunOnFile(
           p, {QStringLiteral("CREATE TABLE draws (id INTEGER)"), QStringLiteral("PRAGMA user_version = 2")});
     }},
    {"newer_schema",
     [](const QString& p) {
       {
         DrawHistory h;
         ASSERT_TRUE(h.open(p, HistoryAccess::ReadWrite));
       }
       // The file is first made by DrawHistory itself, then only its schema version is raised, so
       // a schema number above what the program knows is all that differs.
       RunOnFile(p, {QStringLiteral("PRAGMA user_version = 99")});
     }},
    {"read_only_text",
     [](const QString& p) {
       WriteBytes(p, QByteArray("not a database\n").repeated(100));
       // Without write permission even a write open cannot touch the file, so the write case
       // checks that the refusal still comes as this program's message.
       QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadUser);
     }},
    {"sqlite_header_then_garbage",
     [](const QString& p) { WriteBytes(p, QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x7f')); }},
};

// Each of the 8 cases runs in both access modes, 16 tests named like "text_read" or "empty_write".
class NotAHistoryTest : public ::testing::TestWithParam<std::tuple<NotAHistory, HistoryAccess>> {};

TEST_P(NotAHistoryTest, IsRefusedWithItsBytesUnchanged) {
  const auto& [kind, access] = GetParam();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("h.sqlite"));
  kind.make(path);
  const QByteArray before = Sha256(path);
  const QStringList entries = Entries(dir.path());
  DrawHistory history;
  QString notice, error;
  // Every case is refused with an error and no notice, whichever the access mode.
  EXPECT_FALSE(history.open(path, access, &notice, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(notice.isEmpty());
  // Spanish, with the path: never SQLite's or Qt's English
  EXPECT_TRUE(error.contains(path)) << error.toStdString();
  for (const char* english : {"database", "file is not", "unable", "locked", "attempt"})
    EXPECT_FALSE(error.contains(QLatin1String(english))) << error.toStdString();
  // The hash and the folder listing both stay the same, so the refusal neither rewrote the file
  // nor left a journal or copy beside it.
  EXPECT_EQ(Sha256(path), before);
  EXPECT_EQ(Entries(dir.path()), entries);
}

INSTANTIATE_TEST_SUITE_P(Paths, NotAHistoryTest,
                         ::testing::Combine(::testing::ValuesIn(kNotAHistory),
                                            ::testing::Values(HistoryAccess::ReadOnly,
                                                              HistoryAccess::ReadWrite)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == HistoryAccess::ReadOnly ? "_read" : "_write");
                         });

TEST_F(DrawHistoryTest, ABusyDatabaseIsReportedAsBusyAndLeftAlone) {
  {
    DrawHistory history;
    openToWrite(history);
    RecordingProgress progress;
    ASSERT_TRUE(history.importDraws(kGame, GenerateHistory(Primitiva(), 50, 14), progress).ok);
  }
  const QString name = QStringLiteral("holder");
  {
    QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    holder.setDatabaseName(path());
    ASSERT_TRUE(holder.open());
    QSqlQuery lock(holder);
    // An exclusive transaction held by another connection blocks readers and writers alike until
    // the ROLLBACK below.
    ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    const QByteArray before = Sha256(path());
    for (HistoryAccess access : {HistoryAccess::ReadOnly, HistoryAccess::ReadWrite}) {
      DrawHistory history;
      // A 100 ms busy timeout makes each open give up on the lock rather than wait, and neither
      // mode sets the file aside.
      history.setBusyTimeout(100);
      QString notice, error;
      EXPECT_FALSE(history.open(path(), access, &notice, &error));
      EXPECT_TRUE(error.contains(QStringLiteral("en uso por otro proceso"))) << error.toStdString();
      EXPECT_TRUE(history.keptAside().isEmpty());
    }
    EXPECT_EQ(Sha256(path()), before);
    ASSERT_TRUE(lock.exec(QStringLiteral("ROLLBACK")));
    holder.close();
  }
  QSqlDatabase::removeDatabase(name);
  // Once the lock is released and the holder removed, the 50 draws are all there, so the busy
  // refusals lost nothing.
  DrawHistory history;
  ASSERT_TRUE(history.open(path()));
  EXPECT_EQ(history.count(kGame), 50);
}

TEST_F(DrawHistoryTest, ReadingNeverCreatesOrChangesAFile) {
  // a path that does not exist, in a folder that does not exist either
  const QString missing = dir_.filePath(QStringLiteral("no/such/h.sqlite"));
  DrawHistory history;
  QString error;
  EXPECT_FALSE(history.open(missing, HistoryAccess::ReadOnly, nullptr, &error));
  EXPECT_FALSE(history.open(missing, HistoryAccess::ReadWrite, nullptr, &error));
  // Neither mode created the missing folder or file, so the test folder is still empty.
  EXPECT_TRUE(Entries(dir_.path()).isEmpty());
  // a history of this program read without a change, even the schema an older one wrote
  {
    DrawHistory writer;
    openToWrite(writer);
    RecordingProgress progress;
    ASSERT_TRUE(writer.importDraws(kGame, GenerateHistory(Primitiva(), 30, 15), progress).ok);
  }
  const QByteArray before = Sha256(path());
  // open with no access argument opens to read: the import and add below are refused and the file
  // hash stays the same.
  ASSERT_TRUE(history.open(path()));
  EXPECT_EQ(history.count(kGame), 30);
  RecordingProgress progress;
  EXPECT_FALSE(history.importDraws(kGame, GenerateHistory(Primitiva(), 3, 16, 20500101), progress).ok);
  EXPECT_FALSE(history.add(kGame, GenerateHistory(Primitiva(), 1, 16, 20500101)[0]));
  EXPECT_EQ(Sha256(path()), before);
}

// The program's own database, in a test folder: the only file ever set aside, and only when
// SQLite cannot read it.
class OwnDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test mode redirects QStandardPaths, so defaultPath points into a test location, and its
    // folder is removed before and after each test so no database carries over.
    QStandardPaths::setTestModeEnabled(true);
    path_ = DrawHistory::defaultPath();
    QDir(QFileInfo(path_).absolutePath()).removeRecursively();
  }
  void TearDown() override {
    QDir(QFileInfo(path_).absolutePath()).removeRecursively();
    QStandardPaths::setTestModeEnabled(false);
  }
  QString path_;
};

TEST_F(OwnDatabaseTest, MissingIsEmptyToReadAndMadeToWrite) {
  DrawHistory reader;
  // Reading the missing default database gives an empty history without creating the file; only a
  // write open makes it.
  ASSERT_TRUE(reader.open(path_));
  EXPECT_EQ(reader.count(kGame), 0);
  EXPECT_FALSE(QFile::exists(path_));
  DrawHistory writer;
  ASSERT_TRUE(writer.open(path_, HistoryAccess::ReadWrite));
  EXPECT_TRUE(QFile::exists(path_));
}

TEST_F(OwnDatabaseTest, AnUnreadableOneIsSetAsideOnlyWhenOpenedToWrite) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path_).absolutePath()));
  // 22 characters repeated 200 times, 4400 bytes that SQLite cannot read as a database.
  const QByteArray garbage = QByteArray("not a database at all ").repeated(200);
  WriteBytes(path_, garbage);
  DrawHistory reader;
  QString notice, error;
  // The read-only open fails and the garbage stays in place, byte for byte.
  EXPECT_FALSE(reader.open(path_, &notice, &error));
  EXPECT_EQ(Sha256(path_), QCryptographicHash::hash(garbage, QCryptographicHash::Sha256));

  DrawHistory history;
  ASSERT_TRUE(history.open(path_, HistoryAccess::ReadWrite, &notice, &error)) << error.toStdString();
  // The write open moves the garbage aside, names the copy in its notice, and the copy holds the
  // same bytes, while a new history takes its place and accepts an add.
  EXPECT_TRUE(notice.contains(history.keptAside())) << notice.toStdString();
  QFile aside(history.keptAside());
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), garbage);
  EXPECT_TRUE(history.add(kGame, GenerateHistory(Primitiva(), 1, 8)[0]));
}

TEST_F(OwnDatabaseTest, AnotherProgramsDatabaseInItsPlaceIsRefusedNotSetAside) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path_).absolutePath()));
  // A readable database of another program at the default path is refused and left as it is; only
  // a file SQLite cannot read is set aside.
  RunOnFile(path_, {QStringLiteral("CREATE TABLE photos (name TEXT)")});
  const QByteArray before = Sha256(path_);
  DrawHistory history;
  QString notice, error;
  EXPECT_FALSE(history.open(path_, HistoryAccess::ReadWrite, &notice, &error));
  EXPECT_TRUE(history.keptAside().isEmpty());
  EXPECT_EQ(Sha256(path_), before);
}

// A history of schema 1 kept draws under list indexes. Migrated, a custom game's draws stay
// with that game when the catalogue later puts another game in its place.
TEST_F(DrawHistoryTest, MigrationKeepsCustomGameDrawsWhenTheCatalogueChanges) {
  // Two custom entries that differ only in description; in before, the mine entry sits at list
  // index 8 and in after, other takes index 8 and pushes mine to 9.
  const CatalogueEntry mine{"Mi juego", 40, 5, 0};
  const CatalogueEntry other{"Otro juego", 40, 5, 0};
  GameCatalogue before;
  before.setCustomEntries({mine});
  GameCatalogue after;
  after.setCustomEntries({other, mine});
  const DrawShape shape = DrawShapeOf(*before.find(8));
  const std::vector<PastDraw> custom = GenerateHistory(shape, 12, 17);
  const std::vector<PastDraw> primitiva = GenerateHistory(Primitiva(), 7, 18);
  // The schema 1 table keys draws by list index and date, and user_version 1 marks the file as
  // that schema.
  QStringList statements = {
      QStringLiteral(
          "CREATE TABLE draws (game INTEGER NOT NULL, date INTEGER NOT NULL, numbers TEXT NOT NULL, "
          "complementario INTEGER NOT NULL DEFAULT 0, extra1 INTEGER NOT NULL DEFAULT 0, "
          "extra2 INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (game, date)) WITHOUT ROWID"),
      QStringLiteral("PRAGMA user_version = 1")};
  // Writes one row as schema 1 stored it: the first k numbers joined by spaces, the complementary
  // number, the first extra and a zero second extra.
  const auto insert = [&](int game, const PastDraw& d, int k) {
    QStringList numbers;
    for (int p = 0; p < k; ++p) numbers << QString::number(d.numbers[p]);
    statements << QStringLiteral("INSERT INTO draws VALUES (%1, %2, '%3', %4, %5, 0)")
                      .arg(game)
                      .arg(d.date)
                      .arg(numbers.join(QLatin1Char(' ')))
                      .arg(d.complementary)
                      .arg(d.extras[0]);
  };
  for (const PastDraw& d : custom) insert(8, d, 5);
  for (const PastDraw& d : primitiva) insert(kGame, d, 6);
  // Index 12 matches no entry of either catalogue, so this row belongs to no game after the move.
  insert(12, custom[0], 5);  // a list index no catalogue has any more
  RunOnFile(path(), statements);

  // read as it is, without a change
  const QByteArray v1 = Sha256(path());
  {
    DrawHistory reader;
    reader.setCatalogue(before);
    ASSERT_TRUE(reader.open(path()));
    EXPECT_EQ(reader.draws(8), custom);
    EXPECT_EQ(reader.draws(kGame), primitiva);
  }
  EXPECT_EQ(Sha256(path()), v1);
  {
    DrawHistory history;
    history.setCatalogue(before);
    // Opened to write with the catalogue the file was made under, the custom draws still come back
    // under index 8.
    ASSERT_TRUE(history.open(path(), HistoryAccess::ReadWrite));
    EXPECT_EQ(history.draws(8), custom);
  }
  DrawHistory history;
  history.setCatalogue(after);
  ASSERT_TRUE(history.open(path(), HistoryAccess::ReadWrite));
  // After migration the draws follow the game, not its place in the list: with the new catalogue
  // they come back under index 9 and under the game type itself.
  EXPECT_TRUE(history.draws(8).empty());  // "Otro juego" now stands at index 8
  EXPECT_EQ(history.draws(9), custom);
  EXPECT_EQ(history.draws(kGame), primitiva);
  EXPECT_EQ(history.draws(*after.find(9)), custom);
  int rows = 0;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
    db.setDatabaseName(path());
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM draws")) && q.next());
    rows = q.value(0).toInt();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("count"));
  // Worked: 12 custom draws, 7 Primitiva draws and the orphan row give 20 rows, so migration
  // dropped nothing.
  EXPECT_EQ(rows, 12 + 7 + 1);  // every stored draw kept, the orphan included
}

TEST(GameKeyTest, TellsEveryGameOfTheListApart) {
  GameCatalogue catalogue;
  // Two entries share every number and differ only in description, and a third adds extras; each
  // must still get its own key.
  catalogue.setCustomEntries({{"Mi 6/49", 49, 6, 0}, {"Con extras", 49, 6, 10}, {"Mi 6/49 bis", 49, 6, 0}});
  std::set<QString> keys;
  for (int i = 0; i < catalogue.size(); ++i) keys.insert(GameKey(*catalogue.find(i)));
  EXPECT_EQ(keys.size(), static_cast<size_t>(catalogue.size()));
  // The built-in key is pinned to an exact text, so any change to how keys are made shows up here.
  EXPECT_EQ(GameKey(Builtin(kGame)), QStringLiteral("6/49+C+1x0-9R"));
}

}  // namespace
}  // namespace brontevaskil

// Every file a command reads or writes, given as something it cannot use: a missing file, a
// folder, a binary or an empty file, a place that cannot be written, a missing folder. The
// command fails with exit 1 and a Spanish message that names the path as it was given, and
// prints no English words of the system, Qt or SQLite.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/cli_run.h"

namespace brontevaskil::testing {
namespace {

QString Data(const char* name) {
  return QStringLiteral(TEST_DATA_DIR "/") + QString::fromLatin1(name);
}

enum class Bad { Missing, Folder, Binary, Empty, Unwritable, MissingFolder };

const char* KindName(Bad kind) {
  switch (kind) {
    case Bad::Missing:
      return "Missing";
    case Bad::Folder:
      return "Folder";
    case Bad::Binary:
      return "Binary";
    case Bad::Empty:
      return "Empty";
    case Bad::Unwritable:
      return "Unwritable";
    case Bad::MissingFolder:
      return "MissingFolder";
  }
  return "";
}

struct BadPathCase {
  const char* name;
  // the arguments; "@" stands for the bad path, "BASE" for a good base file
  std::vector<const char*> args;
  Bad kind;
};

// Texts the system, Qt and SQLite give in English; none may reach the user.
const char* const kEnglish[] = {"No such file", "directory",     "not writable", "Premature",     "unable to",
                                "Permission",   "Unknown error", "database",     "Extra content", "Start tag",
                                "Driver",       "expected",      "Is a ",        "Not a "};

class CliBadPath : public ::testing::TestWithParam<BadPathCase> {
 protected:
  // The bad path of its kind, made in a fresh folder.
  QString Make(Bad kind) {
    const QString path = dir_.filePath(QStringLiteral("bad-file.txt"));
    switch (kind) {
      case Bad::Missing:
        return dir_.filePath(QStringLiteral("no-existe.txt"));
      case Bad::Folder:
        QDir().mkpath(dir_.filePath(QStringLiteral("una-carpeta")));
        return dir_.filePath(QStringLiteral("una-carpeta"));
      case Bad::Binary: {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes;
        for (int i = 0; i < 4096; ++i) bytes.append(static_cast<char>((i * 7919) % 256));
        f.write(bytes);
        return path;
      }
      case Bad::Empty: {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
      }
      case Bad::Unwritable: {
        // under a regular file: no one, root included, can create it
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path + QStringLiteral("/salida.txt");
      }
      case Bad::MissingFolder:
        return dir_.filePath(QStringLiteral("no-hay-carpeta/salida.txt"));
    }
    return {};
  }

  QTemporaryDir dir_;
};

TEST_P(CliBadPath, FailsWithASpanishMessageNamingThePath) {
  ASSERT_TRUE(dir_.isValid());
  const QString bad = Make(GetParam().kind);
  QStringList args;
  for (const char* a : GetParam().args) {
    const QString arg = QString::fromUtf8(a);
    if (arg == QStringLiteral("BASE"))
      args << Data("cli/ten_numbers.xml");
    else if (arg == QStringLiteral("SEVEN"))
      args << Data("evaluation/cli_seven_numbers.xml");
    else if (arg == QStringLiteral("DB"))
      args << dir_.filePath(QStringLiteral("h.sqlite"));
    else
      args << QString(arg).replace(QStringLiteral("@"), bad);
  }
  const CliRun run = Cli(args);
  EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(bad)) << "the message names " << bad.toStdString() << ":\n"
                                     << run.err.toStdString();
  for (const char* english : kEnglish)
    EXPECT_FALSE(run.err.contains(QString::fromLatin1(english))) << run.err.toStdString();
}

std::vector<BadPathCase> Cases() {
  std::vector<BadPathCase> cases;
  const auto add = [&](const char* name, std::vector<const char*> args, std::initializer_list<Bad> kinds) {
    for (Bad kind : kinds) cases.push_back({name, args, kind});
  };
  const auto reading = {Bad::Missing, Bad::Folder, Bad::Binary, Bad::Empty};
  const auto writing = {Bad::Folder, Bad::Unwritable, Bad::MissingFolder};
  add("ComputeBase", {"compute", "@"}, reading);
  add("ComputeImport", {"compute", "BASE", "--import", "@"}, reading);
  add("ComputeBetGroup", {"compute", "BASE", "--bet-group=1=@"}, reading);
  add("ComputeOut", {"compute", "BASE", "--out", "@"}, writing);
  add("ComputeToDisk", {"compute", "BASE", "--to-disk", "@"}, writing);
  add("GuaranteesBase", {"guarantees", "@"}, reading);
  add("GuaranteesBets", {"guarantees", "SEVEN", "--bets", "@"}, reading);
  add("ScrutinyBets", {"scrutiny", "SEVEN", "--bets", "@"}, reading);
  add("AnalysisBets", {"analysis", "SEVEN", "--bets", "@"}, reading);
  add("OddsBets", {"odds", "SEVEN", "--bets", "@"}, reading);
  add("OddsPrizes", {"odds", "SEVEN", "--prizes", "@"}, {Bad::Missing, Bad::Folder, Bad::Binary});
  add("HistoryImport", {"history", "import", "@", "--game=8", "--db", "DB"}, reading);
  add("HistoryDb", {"history", "list", "--game=8", "--db", "@"}, {Bad::Folder, Bad::Unwritable});
  add("BacktestBase", {"backtest", "@", "--db", "DB"}, reading);
  add("BacktestFiltersBase", {"backtest-filters", "@", "--db", "DB"}, reading);
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryFileOfEveryCommand, CliBadPath, ::testing::ValuesIn(Cases()),
                         [](const auto& info) {
                           return std::string(info.param.name) + KindName(info.param.kind);
                         });

}  // namespace
}  // namespace brontevaskil::testing

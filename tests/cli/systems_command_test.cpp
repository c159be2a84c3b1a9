// brontevaskil-cli systems: the list, one system onto the player's numbers, a damaged entry
// named and refused, and find writing only a smaller system.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include "library/system_file.h"
#include "library/system_library.h"
#include "support/cli_run.h"

namespace brontevaskil::testing {
namespace {

// Every six of eight numbers: holds n-1 (and every level).
SystemEntry EveryTwentyEight() {
  // Fills the entry directly: v=8 numbers, k=6 per bet, draw 6, match 5. Each pair a<b picks the
  // bet of the other six numbers, appended flat six values at a time, so count reaches C(8,2)=28.
  // The first pair (1,2) gives 3..8 and the last (7,8) gives 1..6, the first and last lines the
  // show test expects.
  SystemEntry e;
  e.v = 8;
  e.k = 6;
  e.draw = 6;
  e.match = 5;
  for (int a = 1; a <= 8; ++a)
    for (int b = a + 1; b <= 8; ++b) {
      // the six numbers other than a and b
      for (int n = 1; n <= 8; ++n)
        if (n != a && n != b) e.bets.push_back(static_cast<uint8_t>(n));
      ++e.count;
    }
  // With 28 bets, published 4 goes with the gap of 24 the listing test expects.
  e.published = 4;
  e.name = SystemEntryName(8, 6, 6, 5);
  e.command = QStringLiteral("prueba");
  return e;
}

struct LibraryFolder {
  // Writes two files: the sound 28-bet entry and a copy cut short under the match-4 name, which
  // the listing must refuse by name. dir is built before this body runs, so its paths are usable
  // here.
  LibraryFolder() {
    const SystemEntry e = EveryTwentyEight();
    EXPECT_TRUE(WriteSystemFile(dir.filePath(e.name + QStringLiteral(".txt")), e, nullptr));
    // a cut entry beside it
    QByteArray cut = SystemFileText(e);
    // Dropping the last 30 bytes cuts the text before its end, so that entry cannot be read whole.
    cut.chop(30);
    SystemEntry other = e;
    other.match = 4;
    other.name = SystemEntryName(8, 6, 6, 4);
    QFile f(dir.filePath(other.name + QStringLiteral(".txt")));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The cut text also has "aciertos 5" turned into "aciertos 4", so it declares the same match
    // as the name it is saved under.
    f.write(cut.replace("aciertos 5", "aciertos 4"));
  }
  QString path() const { return dir.path(); }
  QTemporaryDir dir;
};

TEST(SystemsCommand, ListsTheEntriesAndNamesTheDamagedOne) {
  LibraryFolder library;
  const CliRun run =
      Cli({QStringLiteral("systems"), QStringLiteral("--library"), library.path(), QStringLiteral("--json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonArray entries = run.json().value(QStringLiteral("entries")).toArray();
  // Only the sound entry is listed; the cut one is in refused, and its name k6-v8-n2 also appears
  // on stderr.
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].toObject().value(QStringLiteral("bets")).toInt(), 28);
  EXPECT_EQ(entries[0].toObject().value(QStringLiteral("gap")).toInt(), 24);
  const QJsonArray refused = run.json().value(QStringLiteral("refused")).toArray();
  ASSERT_EQ(refused.size(), 1);
  EXPECT_EQ(refused[0].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("k6-v8-n2"));
  EXPECT_TRUE(run.err.contains(QStringLiteral("k6-v8-n2")));
  // the filters of the list
  const CliRun none = Cli({QStringLiteral("systems"), QStringLiteral("--library"), library.path(),
                           QStringLiteral("--k"), QStringLiteral("5"), QStringLiteral("--json")});
  // --k 5 matches nothing, since both entries are for k=6.
  EXPECT_TRUE(none.json().value(QStringLiteral("entries")).toArray().isEmpty());
}

// The system's numbers 1..8 are placed in order on 5,9,13,21,30,38,44,49, one output line per bet.
TEST(SystemsCommand, ShowPutsTheIthNumberOfTheSystemOnTheIthNumberGiven) {
  LibraryFolder library;
  const CliRun run =
      Cli({QStringLiteral("systems"), QStringLiteral("show"), QStringLiteral("8"), QStringLiteral("6"),
           QStringLiteral("n-1"), QStringLiteral("--numbers"), QStringLiteral("5,9,13,21,30,38,44,49"),
           QStringLiteral("--library"), library.path()});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 28);
  EXPECT_EQ(lines.first(), QStringLiteral("13 21 30 38 44 49"));  // positions 3..8
  EXPECT_EQ(lines.last(), QStringLiteral("5 9 13 21 30 38"));     // positions 1..6
}

struct RefusedShow {
  const char* name;
  QStringList args;
  int exitCode;
  const char* says;
};

class SystemsShowRefused : public ::testing::TestWithParam<RefusedShow> {};

TEST_P(SystemsShowRefused, SaysWhy) {
  LibraryFolder library;
  QStringList args = {QStringLiteral("systems"), QStringLiteral("show")};
  // Each case adds its own arguments after systems show, then the same library folder.
  args << GetParam().args << QStringLiteral("--library") << library.path();
  const CliRun run = Cli(args);
  EXPECT_EQ(run.exitCode, GetParam().exitCode);
  EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().says))) << run.err.toStdString();
  // A refusal prints nothing on stdout.
  EXPECT_TRUE(run.out.isEmpty());
}

// Library problems, a damaged or absent entry, exit 1; bad usage, an unknown level, fewer than
// eight numbers or numbers out of order, exit 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemsShowRefused,
    ::testing::Values(
        RefusedShow{
            "DamagedEntry", {QStringLiteral("8"), QStringLiteral("6"), QStringLiteral("n-2")}, 1, "k6-v8-n2"},
        RefusedShow{
            "NoSuchEntry", {QStringLiteral("9"), QStringLiteral("6"), QStringLiteral("n-1")}, 1, "no tiene"},
        RefusedShow{"BadLevel", {QStringLiteral("8"), QStringLiteral("6"), QStringLiteral("n-7")}, 2, "Uso:"},
        RefusedShow{"TooFewNumbers",
                    {QStringLiteral("8"), QStringLiteral("6"), QStringLiteral("n-1"),
                     QStringLiteral("--numbers"), QStringLiteral("1,2,3")},
                    2,
                    "--numbers"},
        RefusedShow{"NotAscending",
                    {QStringLiteral("8"), QStringLiteral("6"), QStringLiteral("n-1"),
                     QStringLiteral("--numbers"), QStringLiteral("1,2,3,4,5,6,8,7")},
                    2,
                    "--numbers"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the same find three times on one output file: a fresh write, a rerun that starts from that
// file, and a rerun after the file is damaged.
TEST(SystemsCommand, FindWritesASoundEntryAndKeepsASmallerOne) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("k6-v9-n1.txt"));
  const QStringList find = {QStringLiteral("systems"),
                            QStringLiteral("find"),
                            QStringLiteral("9"),
                            QStringLiteral("6"),
                            QStringLiteral("n-1"),
                            QStringLiteral("--seconds"),
                            QStringLiteral("5"),
                            QStringLiteral("--moves"),
                            QStringLiteral("2000"),
                            QStringLiteral("--published"),
                            QStringLiteral("7"),
                            QStringLiteral("--out"),
                            out,
                            QStringLiteral("--json")};
  const CliRun first = Cli(find);
  ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
  // The file reads back with the count the run reports as found, the --published value and a
  // command line that records --moves 2000.
  const SystemFileRead read = ReadSystemFile(out);
  ASSERT_TRUE(read.entry) << read.error.toStdString();
  EXPECT_EQ(read.entry->count, first.json().value(QStringLiteral("found")).toInt());
  EXPECT_EQ(read.entry->published, 7);
  EXPECT_TRUE(read.entry->command.contains(QStringLiteral("--moves 2000")));
  EXPECT_TRUE(first.json().value(QStringLiteral("written")).toBool());

  // the entry already there is the start; it is replaced only by fewer bets
  const CliRun second = Cli(find);
  ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
  // The second run reports the stored count as previous and writes only when it found fewer bets;
  // otherwise the stored bets stay the same.
  EXPECT_EQ(second.json().value(QStringLiteral("previous")).toInt(), read.entry->count);
  const bool fewer = second.json().value(QStringLiteral("found")).toInt() < read.entry->count;
  EXPECT_EQ(second.json().value(QStringLiteral("written")).toBool(), fewer);
  if (!fewer) {
    EXPECT_EQ(ReadSystemFile(out).entry->bets, read.entry->bets);
  }

  // an altered entry is named and replaced
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray text = f.readAll();
  // Removing the "fin" line is enough for the third run to call the file cut ("cortado") and write
  // a new entry that reads back.
  text.replace("fin\n", "");
  f.resize(0);
  f.write(text);
  f.close();
  const CliRun third = Cli(find);
  ASSERT_EQ(third.exitCode, 0) << third.err.toStdString();
  EXPECT_TRUE(third.err.contains(QStringLiteral("cortado"))) << third.err.toStdString();
  EXPECT_TRUE(third.json().value(QStringLiteral("written")).toBool());
  EXPECT_TRUE(ReadSystemFile(out).entry);
}

}  // namespace
}  // namespace brontevaskil::testing

namespace brontevaskil::testing {
namespace {

// Pieces found by the tool, then composed: the system of A + B numbers holds n-3 over every
// draw, and has the bets of both pieces.
TEST(SystemsCommand, ComposesAnN3SystemFromTwoPiecesFound) {
  QTemporaryDir dir;
  // Builds two pieces in the temporary folder, triples on 9 numbers and fours on 10, under the
  // names compose reads them by.
  for (auto [kind, v] : {std::pair{"triples", "9"}, std::pair{"fours", "10"}}) {
    const QString name = QStringLiteral("k6-%1-v%2.txt").arg(QLatin1String(kind), QLatin1String(v));
    const CliRun piece =
        Cli({QStringLiteral("systems"), QStringLiteral("piece"), QLatin1String(kind), QLatin1String(v),
             QStringLiteral("--seconds"), QStringLiteral("5"), QStringLiteral("--moves"),
             QStringLiteral("5000"), QStringLiteral("--out"), dir.filePath(name)});
    ASSERT_EQ(piece.exitCode, 0) << piece.err.toStdString();
  }
  const SystemFileRead a = ReadSystemFile(dir.filePath(QStringLiteral("k6-triples-v9.txt")));
  const SystemFileRead b = ReadSystemFile(dir.filePath(QStringLiteral("k6-fours-v10.txt")));
  ASSERT_TRUE(a.entry && b.entry);
  const QString out = dir.filePath(QStringLiteral("k6-v19-n3.txt"));
  // compose 9 10 finds both pieces in the folder given by --library.
  const CliRun run =
      Cli({QStringLiteral("systems"), QStringLiteral("compose"), QStringLiteral("9"), QStringLiteral("10"),
           QStringLiteral("--library"), dir.path(), QStringLiteral("--out"), out});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const SystemFileRead composed = ReadSystemFile(out);
  ASSERT_TRUE(composed.entry) << composed.error.toStdString();
  // The composed entry holds the bets of both pieces, 9+10=19 numbers at level 3, and an empty
  // result from CheckSystemGuarantee means the check found no failure.
  EXPECT_EQ(composed.entry->count, a.entry->count + b.entry->count);
  EXPECT_EQ(composed.entry->v, 19);
  EXPECT_EQ(composed.entry->level(), 3);
  EXPECT_TRUE(CheckSystemGuarantee(*composed.entry).isEmpty());

  // without its pieces nothing is written
  const CliRun missing = Cli({QStringLiteral("systems"), QStringLiteral("compose"), QStringLiteral("8"),
                              QStringLiteral("10"), QStringLiteral("--library"), dir.path(),
                              QStringLiteral("--out"), dir.filePath(QStringLiteral("k6-v18-n3.txt"))});
  // compose 8 10 needs a triples piece on 8 numbers that was never built: exit 1, the piece named,
  // and no file.
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.err.contains(QStringLiteral("k6-triples-v8")));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("k6-v18-n3.txt"))));
}

}  // namespace
}  // namespace brontevaskil::testing

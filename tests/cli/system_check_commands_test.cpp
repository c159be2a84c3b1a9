// brontevaskil-cli holes, repair, redundant and compare on a system of 30 bets on 12 numbers:
// each agrees with the guarantees of the same bets, a repaired system has no holes and
// nothing left to mend, removal keeps the level, and bad systems get the import's messages.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include "support/cli_run.h"
#include "support/param_names.h"

namespace brontevaskil::testing {
namespace {

// These tests take their data from the cli folder, not the evaluation folder.
QString Data(const char* name) {
  return QStringLiteral(TEST_DATA_DIR "/cli/") + QString::fromLatin1(name);
}

const QString kBase = Data("twelve_numbers.xml");
const QString kThirty = Data("twelve_thirty_bets.txt");

// The draws of the full system whose best bet has fewer than `required` hits, from the
// guarantees command.
int DrawsBelow(const QString& bets, int required) {
  const CliRun run =
      Cli({QStringLiteral("guarantees"), kBase, QStringLiteral("--bets"), bets, QStringLiteral("--json")});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  // Sums the count of every guarantees row whose index, the best bet's hits, is below required;
  // with required 4 that is every draw on which no bet reaches four hits.
  int below = 0;
  for (const auto& row : run.json().value(QStringLiteral("rows")).toArray())
    if (row.toObject().value(QStringLiteral("index")).toInt() < required)
      below += row.toObject().value(QStringLiteral("count")).toInt();
  return below;
}

// Runs holes at the given level, n-2 unless told otherwise; a failing run is recorded but its JSON
// is still returned.
QJsonObject Holes(const QString& bets, const char* level = "n-2") {
  const CliRun run = Cli({QStringLiteral("holes"), kBase, QStringLiteral("--bets"), bets,
                          QStringLiteral("--level"), QString::fromLatin1(level), QStringLiteral("--json")});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  return run.json();
}

TEST(CliSystemCheck, HolesAgreeWithTheGuaranteesAtEveryLevel) {
  // Each level pairs with the hits it requires: n with 6, n-1 with 5, n-2 with 4, and the holes at
  // a level must equal the draws whose best bet falls short of that many.
  for (const auto& [level, required] : {std::pair{"n", 6}, std::pair{"n-1", 5}, std::pair{"n-2", 4}}) {
    const QJsonObject holes = Holes(kThirty, level);
    // 924 is C(12,6), every draw of six from the twelve numbers of the base.
    EXPECT_EQ(holes.value(QStringLiteral("draws")).toInt(), 924);
    EXPECT_EQ(holes.value(QStringLiteral("holes")).toInt(), DrawsBelow(kThirty, required)) << level;
  }
}

TEST(CliSystemCheck, RepairReachesEveryDrawThenHasNothingToMendAndRemovalKeepsTheLevel) {
  QTemporaryDir dir;
  const QString added = dir.filePath(QStringLiteral("added.txt"));
  const QString all = dir.filePath(QStringLiteral("all.txt"));
  // This first repair writes only the added bets to added.txt; the second, with --all, writes the
  // whole system to all.txt.
  CliRun run =
      Cli({QStringLiteral("repair"), kBase, QStringLiteral("--bets"), kThirty, QStringLiteral("--level"),
           QStringLiteral("n-2"), QStringLiteral("--out"), added, QStringLiteral("--json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const int holesBefore = Holes(kThirty).value(QStringLiteral("holes")).toInt();
  // The thirty bets must have holes at n-2, or the repair would have nothing to prove.
  ASSERT_GT(holesBefore, 0);
  EXPECT_EQ(run.json().value(QStringLiteral("holesBefore")).toInt(), holesBefore);
  EXPECT_GE(run.json().value(QStringLiteral("added")).toInt(), 1);
  run = Cli({QStringLiteral("repair"), kBase, QStringLiteral("--bets"), kThirty, QStringLiteral("--level"),
             QStringLiteral("n-2"), QStringLiteral("--out"), all, QStringLiteral("--all")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // the whole system is the old bets followed by the added ones
  QFile oldFile(kThirty), addedFile(added), allFile(all);
  ASSERT_TRUE(oldFile.open(QIODevice::ReadOnly) && addedFile.open(QIODevice::ReadOnly) &&
              allFile.open(QIODevice::ReadOnly));
  // Byte equality: the --all file is the original file unchanged followed by the added file, same
  // line format and endings.
  EXPECT_EQ(allFile.readAll(), oldFile.readAll() + addedFile.readAll());
  EXPECT_EQ(Holes(all).value(QStringLiteral("holes")).toInt(), 0);

  const QString again = dir.filePath(QStringLiteral("again.txt"));
  run = Cli({QStringLiteral("repair"), kBase, QStringLiteral("--bets"), all, QStringLiteral("--level"),
             QStringLiteral("n-2"), QStringLiteral("--out"), again, QStringLiteral("--json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // A system with no holes left yields nothingToMend, a message on stderr and no output file.
  EXPECT_TRUE(run.json().value(QStringLiteral("nothingToMend")).toBool());
  EXPECT_TRUE(run.err.contains(QStringLiteral("no hay nada que reparar")));
  EXPECT_FALSE(QFile::exists(again));

  const QString kept = dir.filePath(QStringLiteral("kept.txt"));
  run = Cli({QStringLiteral("redundant"), kBase, QStringLiteral("--bets"), all, QStringLiteral("--level"),
             QStringLiteral("n-2"), QStringLiteral("--out"), kept, QStringLiteral("--json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // removed counts the dropped bets and must match the length of the removedBets list.
  const int removed = run.json().value(QStringLiteral("removed")).toInt();
  EXPECT_GT(removed, 0);
  EXPECT_EQ(run.json().value(QStringLiteral("removedBets")).toArray().size(), removed);
  EXPECT_EQ(Holes(kept).value(QStringLiteral("holes")).toInt(), 0);
  // The kept system is checked twice at four hits, through holes and through the guarantees rows.
  EXPECT_EQ(DrawsBelow(kept, 4), 0);
}

TEST(CliSystemCheck, CompareAgreesWithTheGuaranteesAndOddsOfEachSystem) {
  const QString twelve = Data("twelve_twelve_bets.txt");
  const CliRun run = Cli({QStringLiteral("compare"), kBase, QStringLiteral("--bets"), kThirty,
                          QStringLiteral("--bets"), twelve, QStringLiteral("--json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonArray systems = run.json().value(QStringLiteral("systems")).toArray();
  ASSERT_EQ(systems.size(), 2);
  // Side s of compare is the s-th --bets file given on its command line.
  const QString files[] = {kThirty, twelve};
  for (int s = 0; s < 2; ++s) {
    const QJsonObject side = systems[s].toObject();
    const CliRun g = Cli(
        {QStringLiteral("guarantees"), kBase, QStringLiteral("--bets"), files[s], QStringLiteral("--json")});
    const QJsonArray rows = g.json().value(QStringLiteral("rows")).toArray();
    const QJsonArray compared = side.value(QStringLiteral("guarantees")).toArray();
    ASSERT_EQ(rows.size(), compared.size());
    // Rows are matched by position, so compare must list its guarantees in the same order as the
    // guarantees command does.
    for (qsizetype r = 0; r < rows.size(); ++r)
      EXPECT_EQ(compared[r].toObject().value(QStringLiteral("draws")).toInt(),
                rows[r].toObject().value(QStringLiteral("count")).toInt());
    const CliRun odds =
        Cli({QStringLiteral("odds"), kBase, QStringLiteral("--bets"), files[s], QStringLiteral("--json")});
    ASSERT_EQ(odds.exitCode, 0) << odds.err.toStdString();
    const QJsonObject o = odds.json();
    EXPECT_EQ(side.value(QStringLiteral("odds")).toObject().value(QStringLiteral("draws")).toDouble(),
              o.value(QStringLiteral("draws")).toDouble());
  }
  // The verdict names B only when B guarantees strictly more hits; on a tie it names A.
  const int hitsA = systems[0].toObject().value(QStringLiteral("guaranteedHits")).toInt();
  const int hitsB = systems[1].toObject().value(QStringLiteral("guaranteedHits")).toInt();
  const QString verdict = run.json().value(QStringLiteral("verdict")).toString();
  EXPECT_TRUE(
      verdict.startsWith(hitsB > hitsA ? QStringLiteral("El sistema B") : QStringLiteral("El sistema A")))
      << verdict.toStdString();
}

// One bad bets file: a name for the case, its raw text and a fragment the error must contain.
struct BadSystem {
  const char* name;
  const char* lines;
  const char* expected;
};

class CliSystemCheckBadInput : public ::testing::TestWithParam<BadSystem> {};

// Every command that reads bets must fail with exit 1 and the import's message; out.txt, passed
// only to repair, must never appear.
TEST_P(CliSystemCheckBadInput, EveryCommandRefusesWithTheImportMessage) {
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("bad.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Writes the case's raw bytes, CRLF endings included, with no checks of its own.
  file.write(GetParam().lines);
  file.close();
  const QString out = dir.filePath(QStringLiteral("out.txt"));
  for (const QStringList& args :
       {QStringList{QStringLiteral("holes"), kBase, QStringLiteral("--bets"), file.fileName()},
        QStringList{QStringLiteral("repair"), kBase, QStringLiteral("--bets"), file.fileName(),
                    QStringLiteral("--out"), out},
        QStringList{QStringLiteral("redundant"), kBase, QStringLiteral("--bets"), file.fileName()},
        QStringList{QStringLiteral("compare"), kBase, QStringLiteral("--bets"), kThirty,
                    QStringLiteral("--bets"), file.fileName()}}) {
    const CliRun run = Cli(args);
    EXPECT_EQ(run.exitCode, 1) << args[0].toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().expected)))
        << args[0].toStdString() << ": " << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
  }
}

// notMarked differs from its first line only by 01 in place of 03, and the message points to bet
// 2; tooFew has five numbers where K=6 is expected; notAscending puts 07 before 03.
INSTANTIATE_TEST_SUITE_P(
    Systems, CliSystemCheckBadInput,
    ::testing::Values(
        BadSystem{"notMarked", "03 07 11 15 19 23\r\n01 07 11 15 19 23\r\n",
                  "Apuestas con números fuera de los números marcados (Apuesta 2)"},
        BadSystem{"tooFew", "03 07 11 15 19\r\n", "Ha elegido K=6) y hay apuestas con 5 números"},
        BadSystem{"notAscending", "07 03 11 15 19 23\r\n", "no en orden ascendente (Apuesta 1)"}),
    testing_support::ReadableName());

}  // namespace
}  // namespace brontevaskil::testing

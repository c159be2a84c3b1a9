// End-to-end runs of brontevaskil-cli history, backtest and backtest-filters on a generated
// history in a temporary database.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include "evaluation/backtest.h"
#include "history/draw_text_import.h"
#include "model/game_type.h"
#include "support/cli_run.h"
#include "support/history_fixtures.h"

namespace brontevaskil {
namespace {

using testing::Cli;
using testing::CliRun;

// Builds the path of a file in the test data's cli folder.
QString Data(const char* name) {
  return QStringLiteral(TEST_DATA_DIR "/cli/") + QString::fromLatin1(name);
}

// Each test gets a fresh temporary folder and database, so draws imported by one test never reach
// another; the history is 200 generated Primitiva-shaped draws.
struct CliHistory : ::testing::Test {
  QTemporaryDir dir;
  DrawShape shape = DrawShapeOf(BuiltInGameTypes()[game::kPrimitiva]);
  std::vector<PastDraw> draws = testing_support::GenerateHistory(shape, 200, 17);
  // Only names the database file inside the temporary folder; every run here passes it with --db.
  QString db() const { return dir.filePath(QStringLiteral("h.sqlite")); }
  // Returns the full path of the written file; a failed open is recorded as a test failure, but
  // the path is still returned.
  QString write(const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  }
  // Imports into game 8 with --json, because every test reads its counts from the JSON object.
  CliRun import(const QString& file) {
    return Cli({QStringLiteral("history"), QStringLiteral("import"), file, QStringLiteral("--game"),
                QStringLiteral("8"), QStringLiteral("--db"), db(), QStringLiteral("--json")});
  }
};

TEST_F(CliHistory, ImportCountsAddedDuplicatesAndRefusedLines) {
  const QString file =
      write(QStringLiteral("r.csv"),
            (DrawsCsvText(draws, shape) + QStringLiteral("01/01/2001;1;1;2;3;4;5;6;0\n")).toUtf8());
  CliRun run = import(file);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.json().value(QStringLiteral("added")).toInt(), 200);
  const QJsonArray refused = run.json().value(QStringLiteral("refused")).toArray();
  ASSERT_EQ(refused.size(), 1);
  EXPECT_EQ(refused[0].toObject().value(QStringLiteral("line")).toInt(), 202);
  // A second import of the same file adds nothing: each of the 200 draws is now counted as a
  // duplicate.
  run = import(file);
  EXPECT_EQ(run.json().value(QStringLiteral("added")).toInt(), 0);
  EXPECT_EQ(run.json().value(QStringLiteral("duplicates")).toInt(), 200);

  run = Cli({QStringLiteral("history"), QStringLiteral("list"), QStringLiteral("--game"), QStringLiteral("8"),
             QStringLiteral("--db"), db(), QStringLiteral("--json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonArray listed = run.json().value(QStringLiteral("draws")).toArray();
  ASSERT_EQ(listed.size(), 200);
  // The list gives the newest draw first, so its first entry must match the last generated draw.
  const QJsonObject newest = listed[0].toObject();
  EXPECT_EQ(newest.value(QStringLiteral("numbers")).toArray()[0].toInt(), draws.back().numbers[0]);
  EXPECT_EQ(newest.value(QStringLiteral("complementary")).toInt(), draws.back().complementary);
}

// Each of these is a usage error (exit 2): game 0, an unknown history subcommand, and a --from
// value that is not a date.
TEST_F(CliHistory, BadUsage) {
  EXPECT_EQ(Cli({QStringLiteral("history"), QStringLiteral("list"), QStringLiteral("--game"),
                 QStringLiteral("0"), QStringLiteral("--db"), db()})
                .exitCode,
            2);
  EXPECT_EQ(Cli({QStringLiteral("history"), QStringLiteral("forget")}).exitCode, 2);
  EXPECT_EQ(Cli({QStringLiteral("backtest"), Data("ten_numbers.xml"), QStringLiteral("--from"),
                 QStringLiteral("ayer"), QStringLiteral("--db"), db()})
                .exitCode,
            2);
}

TEST_F(CliHistory, BacktestTotalsAreTheEngineCountsOverTheDatesGiven) {
  ASSERT_EQ(import(write(QStringLiteral("r.csv"), DrawsCsvText(draws, shape).toUtf8())).exitCode, 0);
  const QString bets =
      write(QStringLiteral("bets.txt"), "1 2 3 4 5 6\n1 2 3 4 5 7\n7 8 9 10 11 12\n20 21 22 23 24 25\n");
  // The prize file sets a bet price of 2 and a prize of 10 for three hits; the text after # is a
  // comment the reader must skip.
  const QString prizes = write(QStringLiteral("p.txt"), "precio=2\n3=10 # a round figure\n");
  // --from draws[50] to --to draws[149] covers both ends, 100 draws, the count asserted below.
  const CliRun run = Cli({QStringLiteral("backtest"), Data("ten_numbers.xml"), QStringLiteral("--bets"), bets,
                          QStringLiteral("--from"), DrawDateText(draws[50].date), QStringLiteral("--to"),
                          DrawDateText(draws[149].date), QStringLiteral("--prizes"), prizes,
                          QStringLiteral("--db"), db(), QStringLiteral("--json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonObject o = run.json();
  EXPECT_EQ(o.value(QStringLiteral("draws")).toInt(), 100);

  // The same four six-number bets built in memory, so the engine can be run directly and its
  // counts used as the expected values.
  BetTable table(6, BetCoding::Number);
  for (std::vector<uint8_t> bet : {std::vector<uint8_t>{1, 2, 3, 4, 5, 6},
                                   {1, 2, 3, 4, 5, 7},
                                   {7, 8, 9, 10, 11, 12},
                                   {20, 21, 22, 23, 24, 25}})
    table.append(bet.data());
  // draws.begin() + 150 is exclusive, so this is exactly draws[50] through draws[149], the range
  // the CLI was given.
  const std::vector<PastDraw> used(draws.begin() + 50, draws.begin() + 150);
  BacktestInput in;
  in.bets = &table;
  in.draws = &used;
  in.drawShape = shape;
  in.prizeShape = {6, true, false};
  // Starts from the built-in Primitiva table and applies the same two changes the prize file made.
  in.prizes = DefaultPrizeTable(game::kPrimitiva, in.prizeShape);
  in.prizes.betPrice = 2;
  in.prizes.setAmount("3", 10);
  NullProgress progress;
  const BacktestResult expected = RunBacktest(in, progress);
  const QJsonObject totals = o.value(QStringLiteral("totals")).toObject();
  const QJsonArray hits = totals.value(QStringLiteral("hits")).toArray();
  // One count for each number of hits, 0 through 6, hence seven entries.
  ASSERT_EQ(hits.size(), 7);
  for (int h = 0; h <= 6; ++h) EXPECT_EQ(hits[h].toInt(), expected.totals.hits[h]) << h;
  EXPECT_EQ(totals.value(QStringLiteral("fivePlusC")).toInt(), expected.totals.fivePlusComplementary);
  EXPECT_EQ(totals.value(QStringLiteral("reintegros")).toInt(), 0);
  // Cost is price × bets × draws: 2 × 4 × 100 = 800.
  EXPECT_DOUBLE_EQ(o.value(QStringLiteral("cost")).toDouble(), 2.0 * 4 * 100);
  // Winnings are a floating-point sum, so they are compared within 0.01 rather than exactly.
  EXPECT_NEAR(o.value(QStringLiteral("winnings")).toDouble(), expected.winnings, 0.01);
}

// How a Primitiva base starts (the switch ticked, no reintegro marked) plays the bets without
// a reintegro in every command, as in the windows: never "ha de seleccionar mínimo 1".
TEST_F(CliHistory, EveryCommandAcceptsTheSwitchOnWithNothingMarked) {
  ASSERT_EQ(import(write(QStringLiteral("r.csv"), DrawsCsvText(draws, shape).toUtf8())).exitCode, 0);
  const QString base = Data("switch_on_nothing_marked.xml");
  for (const QStringList& args :
       {QStringList{QStringLiteral("backtest"), base, QStringLiteral("--db"), db()},
        QStringList{QStringLiteral("scrutiny"), base}, QStringList{QStringLiteral("odds"), base}}) {
    // --json is appended to each run; no "R" key may appear, as the bets are played without a
    // reintegro.
    const CliRun run = Cli(args + QStringList{QStringLiteral("--json")});
    EXPECT_EQ(run.exitCode, 0) << args.join(QLatin1Char(' ')).toStdString() << ": " << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("\"R\""))) << args.front().toStdString();
  }
}

TEST_F(CliHistory, BacktestFiltersGivesEachFilterAndAllTogether) {
  ASSERT_EQ(import(write(QStringLiteral("r.csv"), DrawsCsvText(draws, shape).toUtf8())).exitCode, 0);
  // This run is given 300000 ms, far more than the 60000 passed elsewhere.
  const CliRun run = Cli({QStringLiteral("backtest-filters"), Data("ten_numbers.xml"), QStringLiteral("--db"),
                          db(), QStringLiteral("--json")},
                         300000);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonObject o = run.json();
  EXPECT_EQ(o.value(QStringLiteral("draws")).toInt(), 200);
  // 13983816 is C(49,6), the number of six-number combinations of 49.
  EXPECT_EQ(o.value(QStringLiteral("combinations")).toDouble(), 13983816.0);
  const QJsonArray filters = o.value(QStringLiteral("filters")).toArray();
  ASSERT_EQ(filters.size(), 2);
  EXPECT_EQ(filters[0].toObject().value(QStringLiteral("filter")).toString(), QStringLiteral("PARESIMPARES"));
  EXPECT_EQ(filters[1].toObject().value(QStringLiteral("filter")).toString(), QStringLiteral("TODOS"));
  // even/odd 2..4 of six keeps most combinations: it removes the 0,1,5,6 splits
  const double share = filters[0].toObject().value(QStringLiteral("combinationShare")).toDouble();
  EXPECT_GT(share, 0.1);
  EXPECT_LT(share, 0.3);
  EXPECT_FALSE(filters[0].toObject().value(QStringLiteral("verdict")).toString().isEmpty());
}

}  // namespace
}  // namespace brontevaskil

// brontevaskil-cli odds on a Primitiva base: the JSON's exact fractions, the prize file and
// the refusals.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QStringList>

#include "support/cli_run.h"

namespace {

using brontevaskil::testing::Cli;
using brontevaskil::testing::CliRun;

QString Data(const char* name) {
  return QStringLiteral(TEST_DATA_DIR "/evaluation/") + QString::fromLatin1(name);
}

QString Field(const QJsonObject& categories, const char* name, const char* field) {
  return categories.value(QLatin1String(name)).toObject().value(QLatin1String(field)).toString();
}

TEST(CliOdds, OneBetHasTheTicketOddsAsExactFractions) {
  const CliRun run = Cli({QStringLiteral("odds"), Data("cli_odds_reintegro.xml"), QStringLiteral("--bets"),
                          Data("cli_one_bet.txt"), QStringLiteral("--prizes"), Data("cli_odds_prizes.txt"),
                          QStringLiteral("--json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // The categories keep the scrutiny's order, which a reader of the text can rely on.
  EXPECT_TRUE(run.out.contains(QStringLiteral("{\"6\":{\"pBest\":\"1/13983816\",\"pAny\":\"1/13983816\"")));
  const QJsonObject o = run.json();
  // C(49,6) numbers, 43 complementarios, 10 digits: more than 32 bits, written whole.
  EXPECT_EQ(o.value(QStringLiteral("draws")).toInteger(), 6013040880LL);
  const QJsonObject c = o.value(QStringLiteral("categories")).toObject();
  EXPECT_EQ(c.keys(), (QStringList{"3", "4", "5", "5+C", "6", "R"}));
  EXPECT_EQ(Field(c, "5+C", "pAny"), QStringLiteral("1/2330636"));  // 6 of C(49,6)
  EXPECT_EQ(Field(c, "5", "pAny"), QStringLiteral("3/166474"));     // 6·42 of C(49,6)
  EXPECT_EQ(Field(c, "4", "pAny"), QStringLiteral("645/665896"));   // 15·903
  EXPECT_EQ(Field(c, "3", "pAny"), QStringLiteral("8815/499422"));  // 20·12341
  EXPECT_EQ(Field(c, "R", "pAny"), QStringLiteral("1/10"));
  // The reintegro is the best prize only when the numbers win nothing: a tenth of the rest.
  EXPECT_EQ(Field(c, "R", "pBest"), QStringLiteral("245057/2497110"));
  EXPECT_DOUBLE_EQ(c.value(QStringLiteral("R")).toObject().value(QStringLiteral("expectedBets")).toDouble(),
                   0.1);
  // "3" pays nothing in the prize file: any prize is a 4 or better, or else the reintegro.
  EXPECT_EQ(o.value(QStringLiteral("pAnyPrize")).toString(), QStringLiteral("167953/1664740"));
}

TEST(CliOdds, TheComputedSystemAndATableWithoutJson) {
  const CliRun run = Cli({QStringLiteral("odds"), Data("cli_seven_numbers.xml")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.startsWith(QStringLiteral("Apuestas: 7\n"))) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("5+C"))) << run.out.toStdString();
}

struct Refusal {
  const char* name;
  QStringList args;
  int exitCode;
};

TEST(CliOdds, Refusals) {
  const Refusal cases[] = {
      {"no base", {QStringLiteral("odds")}, 2},
      {"unknown option",
       {QStringLiteral("odds"), Data("cli_seven_numbers.xml"), QStringLiteral("--nope")},
       2},
      {"bad prize file",
       {QStringLiteral("odds"), Data("cli_seven_numbers.xml"), QStringLiteral("--prizes"),
        Data("cli_odds_bad_prizes.txt")},
       1},
      {"missing prize file",
       {QStringLiteral("odds"), Data("cli_seven_numbers.xml"), QStringLiteral("--prizes"),
        Data("no_such_file.txt")},
       1},
  };
  for (const Refusal& r : cases) {
    const CliRun run = Cli(r.args);
    EXPECT_EQ(run.exitCode, r.exitCode) << r.name;
    EXPECT_FALSE(run.err.isEmpty()) << r.name;
  }
}

}  // namespace

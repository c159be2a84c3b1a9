// End-to-end runs of brontevaskil-cli guarantees, scrutiny and analysis on small bases.
#include <gtest/gtest.h>

#include "support/cli_run.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include "support/param_names.h"

namespace {

// Builds the path of a test file under the evaluation data folder.
QString Data(const char* name) {
  return QStringLiteral(TEST_DATA_DIR "/evaluation/") + QString::fromLatin1(name);
}

using brontevaskil::testing::Cli;
using brontevaskil::testing::CliRun;

// Counts of the rows, index 6 first.
std::vector<int> RowCounts(const QJsonObject& o) {
  // A row with no "count" reads as 0.
  std::vector<int> counts;
  for (const auto& row : o.value(QStringLiteral("rows")).toArray())
    counts.push_back(row.toObject().value(QStringLiteral("count")).toInt());
  return counts;
}

TEST(CliGuarantees, OneBetOverTheFullSystemOfSevenNumbers) {
  const CliRun run = Cli({QStringLiteral("guarantees"), Data("cli_seven_numbers.xml"),
                          QStringLiteral("--bets"), Data("cli_one_bet.txt"), QStringLiteral("--json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonObject o = run.json();
  // Over seven numbers the full system has C(7,6) = 7 draws.
  EXPECT_EQ(o.value(QStringLiteral("total")).toInt(), 7);
  // One draw equals the bet and the six others share five of its numbers.
  EXPECT_EQ(RowCounts(o), (std::vector<int>{1, 6, 0, 0, 0, 0, 0}));
  const QJsonObject top = o.value(QStringLiteral("rows")).toArray()[0].toObject();
  // 1 of 7 draws is 14.2857%, rounded to three decimals.
  EXPECT_DOUBLE_EQ(top.value(QStringLiteral("percent")).toDouble(), 14.286);  // as the window rounds
  const QJsonArray cells = top.value(QStringLiteral("cells")).toArray();
  // The top row has one cell per draw.
  ASSERT_EQ(cells.size(), 7);
  EXPECT_EQ(cells[0].toObject().value(QStringLiteral("min")).toInt(), 1);
  EXPECT_EQ(cells[1].toObject().value(QStringLiteral("max")).toInt(), 0);
  // The row at index 2 (four hits) matches no draw, so it has no cells.
  EXPECT_TRUE(o.value(QStringLiteral("rows"))
                  .toArray()[2]
                  .toObject()
                  .value(QStringLiteral("cells"))
                  .toArray()
                  .isEmpty());
}

// Without --bets the guarantees are taken over the system the base computes.
TEST(CliGuarantees, TheComputedSystemWhenNoBetsAreGiven) {
  // Level n over seven numbers keeps all seven bets: every draw is a 6.
  const CliRun run =
      Cli({QStringLiteral("guarantees"), Data("cli_seven_numbers.xml"), QStringLiteral("--json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(RowCounts(run.json()), (std::vector<int>{7, 0, 0, 0, 0, 0, 0}));
}

// One --basis variant: extra arguments, the expected total, and the row counts from six hits down.
struct BasisCase {
  std::vector<const char*> extra;
  int total;
  std::vector<int> rows;
};

class CliGuaranteeBases : public ::testing::TestWithParam<BasisCase> {};

TEST_P(CliGuaranteeBases, TotalAndRows) {
  QStringList args{QStringLiteral("guarantees"), Data("cli_seven_numbers.xml"), QStringLiteral("--bets"),
                   Data("cli_one_bet.txt"), QStringLiteral("--json")};
  // An argument starting with '@' names a data file; a + 1 drops the '@' before the path is built.
  for (const char* a : GetParam().extra) args << (a[0] == '@' ? Data(a + 1) : QString::fromLatin1(a));
  const CliRun run = Cli(args);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.json().value(QStringLiteral("total")).toInt(), GetParam().total);
  EXPECT_EQ(RowCounts(run.json()), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Bases, CliGuaranteeBases,
                         ::testing::Values(BasisCase{{"--basis", "conditioned"}, 7, {1, 6, 0, 0, 0, 0, 0}},
                                           BasisCase{{"--basis", "hits:2"}, 21, {0, 0, 0, 0, 15, 6, 0}},
                                           BasisCase{
                                               {"--basis", "imported", "--import", "@cli_two_draws.txt"},
                                               2,
                                               {1, 1, 0, 0, 0, 0, 0}}),
                         ::brontevaskil::testing_support::ReadableName{});

TEST(CliGuarantees, SummaryTextWithoutJson) {
  const CliRun run = Cli({QStringLiteral("guarantees"), Data("cli_seven_numbers.xml"),
                          QStringLiteral("--bets"), Data("cli_one_bet.txt")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // The text summary gives the hit ranges per draw.
  EXPECT_TRUE(run.out.contains(QStringLiteral("% 6 si 6  1-1 de 6, 0-0 de 5, 0-0 de 4")))
      << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("100")));
}

TEST(CliGuarantees, UsageErrors) {
  // Each of these is a usage error: an unknown basis, hits:7, and the imported basis without
  // --import.
  for (const QStringList& extra : {QStringList{QStringLiteral("--basis"), QStringLiteral("bad")},
                                   QStringList{QStringLiteral("--basis"), QStringLiteral("hits:7")},
                                   QStringList{QStringLiteral("--basis"), QStringLiteral("imported")}}) {
    const CliRun run = Cli(QStringList{QStringLiteral("guarantees"), Data("cli_seven_numbers.xml")} + extra);
    EXPECT_EQ(run.exitCode, 2) << extra.join(QLatin1Char(' ')).toStdString();
  }
  // A base that cannot be opened fails with 1, not 2.
  EXPECT_EQ(Cli({QStringLiteral("guarantees"), Data("no_such_base.xml")}).exitCode, 1);
}

TEST(CliScrutiny, CountsFivePlusComplementaryAlsoAsFive) {
  const CliRun run = Cli({QStringLiteral("scrutiny"), Data("cli_seven_numbers.xml"), QStringLiteral("--bets"),
                          Data("cli_five_bets.txt"), QStringLiteral("--json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonObject o = run.json();
  EXPECT_EQ(o.value(QStringLiteral("bets")).toInt(), 5);
  const QJsonObject hits = o.value(QStringLiteral("hits")).toObject();
  // The expected counts for 0 to 6 hits add up to the five bets; the JSON keys are the hit counts
  // written as strings.
  const std::vector<int> expected = {1, 0, 0, 1, 0, 2, 1};
  for (int h = 0; h <= 6; ++h) EXPECT_EQ(hits.value(QString::number(h)).toInt(), expected[h]) << h;
  // The 5+C bet is also counted among the fives above.
  EXPECT_EQ(o.value(QStringLiteral("fivePlusC")).toInt(), 1);
  EXPECT_EQ(o.value(QStringLiteral("reintegros")).toInt(), 0);
}

TEST(CliScrutiny, PrizeSummaryText) {
  const CliRun run = Cli({QStringLiteral("scrutiny"), Data("cli_seven_numbers.xml"), QStringLiteral("--bets"),
                          Data("cli_five_bets.txt")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // The text report uses \r\n line endings, and only its start is checked.
  EXPECT_TRUE(run.out.startsWith(
      QStringLiteral("Apuestas : 5\r\nDe 6      :  1\r\nDe 5+C :  1\r\nDe 5      :  1\r\n")))
      << run.out.toStdString();
}

TEST(CliScrutiny, AnIncompleteDrawIsRefused) {
  const CliRun run = Cli({QStringLiteral("scrutiny"), Data("cli_five_drawn.xml"), QStringLiteral("--bets"),
                          Data("cli_five_bets.txt")});
  // A draw with only five numbers marked is refused with exit code 1.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QStringLiteral("AVISO: tiene que marcar 6 números"))) << run.err.toStdString();
  // This --reintegro value is rejected as a usage error.
  EXPECT_EQ(Cli({QStringLiteral("scrutiny"), Data("cli_seven_numbers.xml"), QStringLiteral("--reintegro"),
                 QStringLiteral("10")})
                .exitCode,
            2);
}

TEST(CliAnalysis, NumbersThatOccur) {
  const CliRun run = Cli({QStringLiteral("analysis"), Data("cli_seven_numbers.xml"), QStringLiteral("--bets"),
                          Data("cli_five_bets.txt"), QStringLiteral("--json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // Keys are numbers written as strings, and each value is how many of the bets contain that
  // number.
  const QJsonObject numbers = run.json().value(QStringLiteral("numbers")).toObject();
  EXPECT_EQ(numbers.value(QStringLiteral("1")).toInt(), 4);
  EXPECT_EQ(numbers.value(QStringLiteral("6")).toInt(), 1);
  EXPECT_EQ(numbers.value(QStringLiteral("22")).toInt(), 1);
  // Numbers that appear in no bet are absent, not present with zero.
  EXPECT_FALSE(numbers.contains(QStringLiteral("9")));
  // 17 keys, one per distinct number.
  EXPECT_EQ(numbers.size(), 17);  // the distinct numbers of the five bets
}

TEST(CliAnalysis, ReportText) {
  const CliRun run = Cli({QStringLiteral("analysis"), Data("cli_seven_numbers.xml"), QStringLiteral("--bets"),
                          Data("cli_one_bet.txt")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // The report text uses \r\n line endings.
  EXPECT_TRUE(
      run.out.startsWith(QStringLiteral("BRONTEVASKIL ANALISIS:\r\n\r\nNUMEROS\r\n01 1         11 --")))
      << run.out.toStdString();
}

}  // namespace

// brontevaskil-cli compute against the computation the window runs, and what it does with
// the files it is given: bets piped in, an output file kept when the run fails.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

#include "document/base_document.h"
#include "support/cli_run.h"

namespace brontevaskil::testing {
namespace {

// Same path builder as in the other command tests, under the cli data folder.
QString Data(const char* name) {
  return QStringLiteral(TEST_DATA_DIR "/cli/") + QString::fromLatin1(name);
}

// A failed open prints the path and returns an empty array.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll();
}

// Runs the built tool with `input` on stdin; closing the write channel gives the tool end-of-file,
// which is what lets a "-" argument finish reading.
CliRun CliWithInput(const QStringList& args, const QByteArray& input) {
  QProcess process;
  process.start(QStringLiteral(CLI_PATH), args);
  process.write(input);
  process.closeWriteChannel();
  // The wait is capped at 60 seconds.
  EXPECT_TRUE(process.waitForFinished(60000));
  CliRun run;
  // A crash is reported as exit code -1 so it cannot be mistaken for a real exit code.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// A base that asks for the optimising pass gets it from the tool as from "Calcular": the same
// count for the same seed and moves, and no second pass of the tool's own.
TEST(CliComputePipeline, ABaseThatAsksToOptimiseGivesTheWindowsCount) {
  // The same move count goes to the in-process job and to the tool's --moves, so the two runs can
  // be compared.
  constexpr int kMoves = 400;
  BaseDocument doc;
  ASSERT_TRUE(doc.openBase(Data("optimise_in_base.xml")).opened);
  // The base itself turns optimising on, so the tool is not given --optimise.
  ASSERT_EQ(doc.reductionOptions().Optimizar, 1);
  std::vector<Message> before;
  // Any messages from preparing go into `before`; a null job means the base could not be computed.
  const std::shared_ptr<ComputeJob> job = doc.prepareCompute(before);
  ASSERT_NE(job, nullptr);
  job->optimiseMoves = kMoves;
  NullProgress quiet;
  // Runs the whole computation in this process with the shared random source and no progress
  // output.
  RunComputeJob(*job, RandomSource::instance(), quiet);
  ASSERT_TRUE(job->result.optimised);
  ASSERT_GT(job->result.reducedBeforeOptimising, 0);

  const CliRun run = Cli({QStringLiteral("compute"), Data("optimise_in_base.xml"), QStringLiteral("--moves"),
                          QString::number(kMoves), QStringLiteral("--json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // The tool's "optimised" matches the job's final count, and its "reduced" matches the count
  // before the optimising pass.
  EXPECT_EQ(run.json().value(QStringLiteral("optimised")).toInt(), job->result.reducedCount);
  EXPECT_EQ(run.json().value(QStringLiteral("reduced")).toInt(), job->result.reducedBeforeOptimising);
  EXPECT_LE(job->result.reducedCount, job->result.reducedBeforeOptimising);
}

TEST(CliComputePipeline, OptimiseOnTheCommandLineOverridesTheBase) {
  const CliRun plain = Cli({QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--json")});
  // Without --optimise, and with a base that does not ask for it, the JSON has no "optimised" key.
  EXPECT_FALSE(plain.json().contains(QStringLiteral("optimised")));
  const CliRun asked =
      Cli({QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--optimise"),
           QStringLiteral("30"), QStringLiteral("--moves"), QStringLiteral("100"), QStringLiteral("--json")});
  ASSERT_EQ(asked.exitCode, 0) << asked.err.toStdString();
  EXPECT_GT(asked.json().value(QStringLiteral("optimised")).toInt(), 0);
  // Optimising leaves the reported plain reduction unchanged.
  EXPECT_EQ(asked.json().value(QStringLiteral("reduced")), plain.json().value(QStringLiteral("reduced")));
}

// A run that gives no reduced bets leaves an earlier output file as it was.
TEST(CliComputePipeline, AFailedComputationKeepsTheOldOutputFile) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("reducidas.txt"));
  // Content written first so the test can tell whether the failed run touched the file.
  const QByteArray earlier = "01 02 03 04 05 06\n";
  QFile file(out);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(earlier);
  file.close();
  const CliRun run =
      Cli({QStringLiteral("compute"), Data("every_bet_removed.xml"), QStringLiteral("--out"), out});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(ReadAll(out), earlier);
  // Stderr says the file was not written.
  EXPECT_TRUE(run.err.contains(QStringLiteral("no se ha escrito"))) << run.err.toStdString();
  const CliRun none = Cli({QStringLiteral("compute"), Data("every_bet_removed.xml"), QStringLiteral("--out"),
                           dir.filePath(QStringLiteral("nueva.txt"))});
  EXPECT_EQ(none.exitCode, 1);
  // A failing run does not create a file that was not there before.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nueva.txt"))));
}

// Bets piped in give what the same bets in a file give.
TEST(CliComputePipeline, BetsFromStandardInput) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("reducidas.txt"));
  // A first run writes the reduced bets that the rest of the test feeds back in.
  ASSERT_EQ(Cli({QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--out"), out}).exitCode,
            0);
  const QByteArray bets = ReadAll(out);
  const CliRun fromFile = Cli({QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--import"),
                               out, QStringLiteral("--json")});
  // "-" after --import reads the bets from stdin.
  const CliRun piped =
      CliWithInput({QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--import"),
                    QStringLiteral("-"), QStringLiteral("--json")},
                   bets);
  ASSERT_EQ(piped.exitCode, 0) << piped.err.toStdString();
  for (const char* key : {"initial", "conditioned", "reduced"})
    EXPECT_EQ(piped.json().value(QLatin1String(key)), fromFile.json().value(QLatin1String(key))) << key;
  // Each bet is one newline-terminated line, so the line count is the number of bets.
  EXPECT_EQ(piped.json().value(QStringLiteral("initial")).toInt(), bets.count('\n'));

  // --bets accepts "-" as well.
  const CliRun analysed = CliWithInput(
      {QStringLiteral("analysis"), Data("ten_numbers.xml"), QStringLiteral("--bets"), QStringLiteral("-")},
      bets);
  EXPECT_EQ(analysed.exitCode, 0) << analysed.err.toStdString();
  const CliRun empty = CliWithInput(
      {QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--import"), QStringLiteral("-")},
      {});
  // Empty stdin gives no bets to import, and that is a failure, not a usage error.
  EXPECT_EQ(empty.exitCode, 1);
  const CliRun twice =
      CliWithInput({QStringLiteral("guarantees"), Data("ten_numbers.xml"), QStringLiteral("--bets"),
                    QStringLiteral("-"), QStringLiteral("--import"), QStringLiteral("-")},
                   bets);
  // stdin can be read only once, so asking for it twice is a usage error.
  EXPECT_EQ(twice.exitCode, 2);
  EXPECT_TRUE(twice.err.contains(QStringLiteral("una vez"))) << twice.err.toStdString();
}

// A group read from a text file warns on stderr that it has no hits per bet; the same group in XML
// does not.
TEST(CliComputePipeline, AGroupFromATextFileSaysItHasNoHitsPerBet) {
  const CliRun run = Cli({QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--bet-group"),
                          QStringLiteral("1=") + Data("grupo_dos_apuestas.txt")});
  EXPECT_TRUE(run.err.contains(QStringLiteral("no trae los aciertos"))) << run.err.toStdString();
  const CliRun xml = Cli({QStringLiteral("compute"), Data("ten_numbers.xml"), QStringLiteral("--bet-group"),
                          QStringLiteral("1=") + Data("grupo_dos_apuestas.xml")});
  EXPECT_FALSE(xml.err.contains(QStringLiteral("no trae los aciertos"))) << xml.err.toStdString();
}

}  // namespace
}  // namespace brontevaskil::testing

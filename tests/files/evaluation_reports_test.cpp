/*
 * Tests writing evaluation reports into a folder under fixed BRONTEVASKIL_ names and handing them
 * to an opener. FakeOpener records each path it is asked to open in openedFiles, so tests check
 * both the file bytes and which files were opened, in what order. Write failures and missing level
 * files return the catalogue error FPRINCIPAL0003.
 */
#include "files/evaluation_reports.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "evaluation/guarantee_engine.h"
#include "support/fake_opener.h"

namespace brontevaskil {
namespace {

using testing::FakeOpener;

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

BetTable OneBet() {
  BetTable t(6, BetCoding::Number);
  const uint8_t bet[6] = {1, 2, 3, 4, 5, 6};
  t.append(bet);
  return t;
}

std::vector<uint8_t> OneToSeven() {
  return {1, 2, 3, 4, 5, 6, 7};
}

// Each test gets its own temporary folder and a new opener.
class EvaluationReports : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  FakeOpener opener;
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(EvaluationReports, GuaranteeReportIsWrittenUnderItsLevelNameAndOpened) {
  ASSERT_TRUE(dir.isValid());
  GuaranteeBasis basis;
  basis.numberList = OneToSeven();
  NullProgress progress;
  const BetTable bets = OneBet();
  const auto table = CalculateGuarantees(basis, bets, 6, progress).table.value();
  const GuaranteeView view = BuildGuaranteeView(table, 6, 6, ".");
  EXPECT_FALSE(WriteGuaranteeReport(dir.path(), view, opener).has_value());
  // The file name carries the view's hits level, here 6.
  const QString file = path("BRONTEVASKIL_GARANTIAS_si6.txt");
  EXPECT_EQ(ReadAll(file), QByteArray::fromStdString(GuaranteeReportText(view)));
  EXPECT_EQ(opener.openedFiles, QStringList{file});
}

TEST_F(EvaluationReports, AllHitsLevelsAreWrittenSilentlyThenOpenedFromSixDown) {
  ASSERT_TRUE(dir.isValid());
  NullProgress progress;
  const BetTable bets = OneBet();
  // The callback writes each level's report as it is computed, without opening anything.
  const auto result = CalculateAllHitsLevels(
      OneToSeven(), bets, 6, ".", progress,
      [&](const HitsLevelRun& run) { EXPECT_FALSE(WriteHitsLevelReport(dir.path(), run).has_value()); });
  ASSERT_EQ(result.runs.size(), 6u);
  EXPECT_TRUE(opener.openedFiles.isEmpty());
  // runs[1] is the level-2 report.
  EXPECT_EQ(ReadAll(path("BRONTEVASKIL_GARANTIAS_si2.txt")),
            QByteArray::fromStdString(result.runs[1].reportText));
  EXPECT_FALSE(OpenHitsLevelReports(dir.path(), opener).has_value());
  QStringList expected;
  // Opening goes from level 6 down to level 1.
  for (int level = 6; level >= 1; --level)
    expected << path(("BRONTEVASKIL_GARANTIAS_si" + std::to_string(level) + ".txt").c_str());
  EXPECT_EQ(opener.openedFiles, expected);
}

TEST_F(EvaluationReports, OpeningMissingLevelFilesFails) {
  ASSERT_TRUE(dir.isValid());
  // An empty folder has no level files, so opening fails.
  const auto error = OpenHitsLevelReports(dir.path(), opener);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->parts.front().id, "FPRINCIPAL0003");
}

TEST_F(EvaluationReports, PrizeListingAndAnalysisUseTheirNames) {
  ASSERT_TRUE(dir.isValid());
  const BetTable bets = OneBet();
  ScrutinyInput in;
  in.bets = &bets;
  in.draw.reset(6);
  EXPECT_FALSE(WritePrizeListing(dir.path(), in, -1, opener).has_value());
  EXPECT_EQ(ReadAll(path("BRONTEVASKIL_LISTADOPREMIOS.txt")),
            QByteArray("LISTADO DE PREMIOS TOTAL\r\nAPUESTA  PREMIO\r\n      1  0 \r\n"));
  const auto counts = CountNumbers(bets, 6, nullptr).counts;
  AnalysisReportInput analysis;
  analysis.counts = &counts;
  EXPECT_FALSE(WriteAnalysisReport(dir.path(), analysis, opener).has_value());
  EXPECT_EQ(ReadAll(path("BRONTEVASKIL_ANALISIS.txt")),
            QByteArray::fromStdString(AnalysisReportText(analysis)));
  EXPECT_EQ(opener.openedFiles,
            (QStringList{path("BRONTEVASKIL_LISTADOPREMIOS.txt"), path("BRONTEVASKIL_ANALISIS.txt")}));
}

TEST_F(EvaluationReports, UnwritableFolderGivesTheCatalogueError) {
  // The folder lies below a missing folder in the system temp directory, so the file cannot be
  // created.
  const QString missing = QDir::temp().filePath(QStringLiteral("brontevaskil-no-such-folder/inner"));
  const auto counts = CountNumbers(OneBet(), 6, nullptr).counts;
  AnalysisReportInput analysis;
  analysis.counts = &counts;
  const auto error = WriteAnalysisReport(missing, analysis, opener);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->icon, MessageIcon::Error);
  EXPECT_EQ(error->parts.front().id, "FPRINCIPAL0003");
  // Nothing is opened when the write fails.
  EXPECT_TRUE(opener.openedFiles.isEmpty());
}

}  // namespace
}  // namespace brontevaskil

// Getting the bets out of the main window: the export command and the automatic save after a
// computation, both written as the import reads them.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>

#include "app/main/app_test_support.h"
#include "files/text_report.h"

namespace brontevaskil::testing {
namespace {

// Reads the file as Latin-1 and splits on CRLF, skipping empty parts so a trailing CRLF adds no
// line. A file that cannot be opened, for example a missing one, gives an empty list.
QStringList Lines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Marking 1..7 and computing gives C(7,6) = 7 six-number bets, the line count the export tests
// check.
void ComputeSeven(MainWindowFixture& f) {
  for (int n = 1; n <= 7; ++n) f.window->markNumber(n);
  // With reintegro saving off, each exported line holds only the six numbers.
  f.find<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(false);
  Compute(f);
  ASSERT_EQ(f.window->reducedCount(), 7);
}

TEST(MainWindowExport, ExportWritesTheReducedBetsWhereTheUserChooses) {
  MainWindowFixture f;
  auto* entry = f.window->findChild<QAction*>(QStringLiteral("menuExportarApuestas"));
  ASSERT_NE(entry, nullptr);
  // Export stays disabled until a computation has produced reduced bets.
  EXPECT_FALSE(entry->isEnabled());
  ComputeSeven(f);
  EXPECT_TRUE(entry->isEnabled());

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("mias.txt"));
  // Queues the name the next save dialog answers with.
  f.dialogs.fileNames.push_back(path);
  entry->trigger();
  // Right after the trigger the window is still busy because the file is written on the worker.
  // Waiting on backgroundRun lets the status and the file be checked.
  EXPECT_TRUE(f.window->isBusy());  // written on the worker
  f.window->backgroundRun()->waitForFinished();
  EXPECT_FALSE(f.window->isBusy());
  EXPECT_TRUE(entry->isEnabled());
  EXPECT_EQ(f.window->statusBar()->currentMessage(), QStringLiteral("Apuestas exportadas a ") + path);
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].kind, FakeDialogs::Kind::SaveFile);
  EXPECT_TRUE(
      f.dialogs.shown[0].filters.join(QLatin1Char(';')).contains(QStringLiteral("Ficheros de Apuestas")));
  const QStringList lines = Lines(path);
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines[0], QStringLiteral("01 02 03 04 05 06"));
  EXPECT_EQ(lines[6], QStringLiteral("02 03 04 05 06 07"));

  // a cancelled dialog writes nothing and says nothing
  f.dialogs.fileNames.push_back(QString());
  // Removing the file first means its absence afterwards proves the cancelled export wrote
  // nothing.
  QFile::remove(path);
  entry->trigger();
  EXPECT_FALSE(f.window->isBusy());
  EXPECT_FALSE(QFile::exists(path));
  // The cancelled dialog still counts as shown, giving two dialogs in total and no message.
  EXPECT_EQ(f.dialogs.shown.size(), 2u);
}

TEST(MainWindowExport, AStoppedExportKeepsTheOlderFileAndFreesTheWindow) {
  MainWindowFixture f;
  ComputeSeven(f);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("mias.txt"));
  {
    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    // One line that an interrupted export must not overwrite.
    older.write("01 02 03 04 05 06\r\n");
  }
  f.dialogs.fileNames.push_back(path);
  f.window->exportBets();
  f.window->stopRun();  // seen after the first chunk of bets
  f.window->backgroundRun()->waitForFinished();
  EXPECT_FALSE(f.window->isBusy());
  // The older single-line file survives the stop, and the directory still holds exactly one file,
  // hidden ones included, so nothing partial is left behind.
  EXPECT_EQ(Lines(path), QStringList{QStringLiteral("01 02 03 04 05 06")});
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  EXPECT_TRUE(f.window->statusBar()->currentMessage().contains(path));
  // One dialog only: a stop reports in the status bar, not in a message box.
  ASSERT_EQ(f.dialogs.shown.size(), 1u);  // the save dialog, and no message

  // and a failure says why
  f.dialogs.fileNames.push_back(dir.filePath(QStringLiteral("no/existe/mias.txt")));
  f.window->exportBets();
  f.window->backgroundRun()->waitForFinished();
  EXPECT_FALSE(f.window->isBusy());
  // Three dialogs: the first save dialog, this save dialog, and the error message it produced.
  ASSERT_EQ(f.dialogs.shown.size(), 3u);
  EXPECT_EQ(f.dialogs.shown[2].kind, FakeDialogs::Kind::Message);
  EXPECT_TRUE(f.dialogs.shown[2].text.startsWith(QString::fromLatin1(kReportErrorDefault)));
}

TEST(MainWindowExport, AutoSaveWritesBesideTheSavedBaseAndSaysWhere) {
  MainWindowFixture f;
  QTemporaryDir dir;
  f.find<QCheckBox>(QStringLiteral("chkGuardarAutomaticamente"))->setChecked(true);
  for (int n = 1; n <= 7; ++n) f.window->markNumber(n);
  f.find<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(false);
  f.dialogs.fileNames.push_back(dir.filePath(QStringLiteral("mia.xml")));
  // The base is saved before computing, so the automatic save has a folder and a name to follow:
  // mia.xml gives mia.txt.
  f.window->saveBase();
  Compute(f);
  const QString bets = dir.filePath(QStringLiteral("mia.txt"));
  EXPECT_EQ(Lines(bets).size(), 7);
  EXPECT_TRUE(f.window->statusBar()->currentMessage().contains(bets));
  // The automatic save neither opens a window nor shows a dialog of its own.
  EXPECT_TRUE(f.dialogs.windowsRun.isEmpty());  // nothing opened
}

// The automatic save replaces only what it wrote itself in this run: a file already beside
// the base (an export, another base's bets) stays, and the bets go to a numbered name.
TEST(MainWindowExport, AutoSaveNeverReplacesAFileItDidNotWrite) {
  MainWindowFixture f;
  QTemporaryDir dir;
  const QString older = dir.filePath(QStringLiteral("mia.txt"));
  {
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A file the player wrote, which the automatic save must not replace.
    file.write("del jugador\r\n");
  }
  f.find<QCheckBox>(QStringLiteral("chkGuardarAutomaticamente"))->setChecked(true);
  for (int n = 1; n <= 7; ++n) f.window->markNumber(n);
  f.dialogs.fileNames.push_back(dir.filePath(QStringLiteral("mia.xml")));
  f.window->saveBase();
  Compute(f);
  const QString numbered = dir.filePath(QStringLiteral("mia (2).txt"));
  EXPECT_EQ(Lines(older), QStringList{QStringLiteral("del jugador")});
  EXPECT_EQ(Lines(numbered).size(), 7);
  const QString status = f.window->statusBar()->currentMessage();
  // The status names the numbered file and explains that mia.txt already existed.
  EXPECT_TRUE(status.contains(numbered) && status.contains(QStringLiteral("mia.txt ya existía")))
      << status.toStdString();
  // the next computation of this run replaces its own file
  f.window->markNumber(8);
  // Adding 8 gives C(8,6) = 28 bets, written over "mia (2).txt" because this run created that
  // file.
  Compute(f);
  EXPECT_EQ(Lines(numbered).size(), 28);
  // No third name is used, which proves the run's own file was replaced.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("mia (3).txt"))));
}

TEST(MainWindowExport, ANameWithoutExtensionGetsTxt) {
  MainWindowFixture f;
  ComputeSeven(f);
  QTemporaryDir dir;
  f.dialogs.fileNames.push_back(dir.filePath(QStringLiteral("mias")));
  f.window->exportBets();
  f.window->backgroundRun()->waitForFinished();
  EXPECT_EQ(Lines(dir.filePath(QStringLiteral("mias.txt"))).size(), 7);
  // Only the ".txt" name exists; the bare name the dialog returned stays unused.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("mias"))));
  // the name with ".txt" is another file than the one the dialog asked about: asked again
  f.dialogs.fileNames.push_back(dir.filePath(QStringLiteral("mias")));
  // The dialog's bare name again maps to mias.txt, which now exists. The "no" answer to the
  // question stops the export before any worker starts.
  f.dialogs.answers.push_back(false);
  f.window->exportBets();
  EXPECT_FALSE(f.window->isBusy());
  ASSERT_FALSE(f.dialogs.shown.empty());
  EXPECT_EQ(f.dialogs.shown.back().kind, FakeDialogs::Kind::Question);
}

TEST(MainWindowGenerateToDisk, StreamsTheConditionedBetsAsAComputationWouldGiveThem) {
  MainWindowFixture f;
  // Ten numbers, 3..12, give C(10,6) = 210 bets.
  for (int n = 3; n <= 12; ++n) f.window->markNumber(n);
  QTemporaryDir dir;
  // the same system computed in memory and exported
  f.find<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->setChecked(false);
  Compute(f);
  ASSERT_EQ(f.window->reducedCount(), 210);
  f.dialogs.fileNames.push_back(dir.filePath(QStringLiteral("memoria.txt")));
  f.window->exportBets();
  f.window->backgroundRun()->waitForFinished();

  // The checkbox makes the computation write the bets to a file chosen in a dialog instead of
  // keeping them in memory.
  f.find<QCheckBox>(QStringLiteral("chkGenerarADISCO"))->setChecked(true);
  const QString streamed = dir.filePath(QStringLiteral("disco.txt"));
  f.dialogs.fileNames.push_back(streamed);
  Compute(f);
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasIniciales")), QStringLiteral("210"));
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("210"));
  EXPECT_FALSE(f.window->isBusy());
  const QStringList lines = Lines(streamed);
  EXPECT_EQ(lines.size(), 210);
  // The streamed file equals the exported in-memory one line for line, order included.
  EXPECT_EQ(lines, Lines(dir.filePath(QStringLiteral("memoria.txt"))));
}

TEST(MainWindowGenerateToDisk, AStopOrACancelledDialogLeavesNoFile) {
  MainWindowFixture f;
  // All 49 numbers give C(49,6) = 13.983.816 bets, so the run is still going when it is stopped.
  for (int n = 1; n <= 49; ++n) f.window->markNumber(n);
  f.find<QCheckBox>(QStringLiteral("chkGenerarADISCO"))->setChecked(true);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("disco.txt"));
  // An empty name acts as a cancelled dialog.
  f.dialogs.fileNames.push_back(QString());  // cancelled: nothing starts
  f.window->computeSystem();
  EXPECT_FALSE(f.window->isBusy());
  f.dialogs.fileNames.push_back(path);
  f.window->computeSystem();
  ASSERT_TRUE(f.window->isBusy());
  f.window->stopRun();
  f.window->backgroundRun()->waitForFinished();
  EXPECT_FALSE(f.window->isBusy());
  EXPECT_FALSE(QFile::exists(path));
  // Zero files, hidden ones included: the stopped stream leaves neither the target nor any partial
  // file.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

}  // namespace
}  // namespace brontevaskil::testing

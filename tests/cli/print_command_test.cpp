// brontevaskil-cli print without a display: the PDF holds every bet once on the pages it
// says, with the base's header; bad usage and an unwritable path leave no file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/cli_run.h"
#include "support/pdf_text.h"

namespace brontevaskil::testing {
namespace {

QString Data(const char* name) {
  return QStringLiteral(TEST_DATA_DIR "/evaluation/") + QString::fromLatin1(name);
}

// Runs the tool with no display at all, as on a server.
CliRun Headless(const QStringList& args) {
  // Starts from the caller's environment and drops DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM,
  // so the tool can reach no X11 or Wayland display and is handed no platform plugin by the test
  // runner; a print that needed a display would fail here.
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(QString::fromLatin1(name));
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(CLI_PATH), args);
  // Waits at most 120000 ms, two minutes; a timeout only records a failure, and the output read
  // below is whatever the process had written by then.
  EXPECT_TRUE(process.waitForFinished(120000));
  CliRun run;
  // A crash or kill becomes -1, which none of the exit codes these tests expect (0, 1 or 2) can
  // match.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// The first 1,000 bets of 6 out of 1..49 in lexicographic order, one a line.
QStringList ThousandBets(const QString& path) {
  QStringList bets;
  int bet[6] = {1, 2, 3, 4, 5, 6};
  while (bets.size() < 1000) {
    QStringList numbers;
    // Each number is padded to two digits, 1 becoming "01", and the joined line is the same string
    // the lookup below builds its keys from.
    for (int n : bet) numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    bets << numbers.join(QLatin1Char(' '));
    // Finds the rightmost position still below its ceiling 49-(5-p), raises it by one and restarts
    // every later position just above its neighbour. From {1,2,3,4,5,49}, p=5 sits at 49 and p=4
    // holds 5 below 48, so the next bet is {1,2,3,4,6,7}. A thousand steps stay far from the last
    // bet, so p never drops below 0.
    int p = 5;
    while (bet[p] == 49 - (5 - p)) --p;
    ++bet[p];
    for (int q = p + 1; q < 6; ++q) bet[q] = bet[q - 1] + 1;
  }
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  // Lines end in CRLF, the last one included, and the file is what every layout below reads its
  // thousand bets from.
  f.write(bets.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
  return bets;
}

// Reads the page count the tool reports on stdout after "Páginas: "; -1 when absent, so a run that
// says nothing cannot agree with any real PDF.
int PagesSaid(const QString& out) {
  static const QRegularExpression pages(QStringLiteral("Páginas: (\\d+)"));
  const QRegularExpressionMatch m = pages.match(out);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

TEST(CliPrint, EveryBetOfTheFileOnceInBothLayouts) {
  QTemporaryDir dir;
  const QStringList bets = ThousandBets(dir.filePath(QStringLiteral("bets.txt")));
  // Both layouts run against the same thousand-bet file, each into its own PDF in the temporary
  // folder.
  for (const char* layout : {"lista", "boletos"}) {
    const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(layout)));
    const CliRun run =
        Headless({QStringLiteral("print"), Data("cli_seven_numbers.xml"), QStringLiteral("--bets"),
                  dir.filePath(QStringLiteral("bets.txt")), QStringLiteral("--pdf"), pdf,
                  QStringLiteral("--layout"), QString::fromLatin1(layout)});
    ASSERT_EQ(run.exitCode, 0) << layout << run.err.toStdString();
    EXPECT_EQ(PdfPages(pdf), PagesSaid(run.out)) << run.out.toStdString();
    const QString text = PdfText(pdf);
    const std::map<QString, int> printed = PrintedBets(text);
    EXPECT_EQ(printed.size(), 1000u) << layout;
    for (int j = 0; j < bets.size(); ++j) {
      // The key carries the 1-based position in the file, so bet j must be printed as number j+1,
      // keeping the file's order.
      const auto it = printed.find(QStringLiteral("%1. ").arg(j + 1) + bets[j]);
      ASSERT_NE(it, printed.end()) << layout << " " << bets[j].toStdString();
      EXPECT_EQ(it->second, 1);
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Base: cli_seven_numbers.xml"))) << layout;
    // The count is written with a dot as thousands separator.
    EXPECT_TRUE(text.contains(QStringLiteral("Apuestas: 1.000"))) << layout;
    // bets from a file carry no guarantee the program knows of
    EXPECT_FALSE(text.contains(QStringLiteral("Garantía"))) << layout;
  }
}

TEST(CliPrint, TheComputedSystemWithItsReintegroAndGuarantee) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("sistema.pdf"));
  const CliRun run =
      Headless({QStringLiteral("print"), Data("cli_odds_reintegro.xml"), QStringLiteral("--pdf"), pdf});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QString text = PdfText(pdf);
  // seven numbers at level n: the seven bets, each with the one reintegro marked
  const std::map<QString, int> printed = PrintedBets(text);
  EXPECT_EQ(printed.size(), 7u);
  for (const auto& [bet, times] : printed) {
    // Every bet ends with the base's reintegro after " + ".
    EXPECT_TRUE(bet.endsWith(QStringLiteral(" + 3"))) << bet.toStdString();
    EXPECT_EQ(times, 1);
  }
  EXPECT_TRUE(text.contains(QStringLiteral("Juego: 08: Primitiva con Reintegro")));
  EXPECT_TRUE(text.contains(QStringLiteral("Garantía: 6 (n)")));
  EXPECT_TRUE(text.contains(QStringLiteral("Página 1 de 1")));
}

TEST(CliPrint, RefusalsLeaveNoFile) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("x.pdf"));
  struct Case {
    const char* name;
    QStringList args;
    int exitCode;
    const char* says;
  };
  const Case cases[] = {
      {"no pdf", {QStringLiteral("print"), Data("cli_seven_numbers.xml")}, 2, "--pdf"},
      {"bad layout",
       {QStringLiteral("print"), Data("cli_seven_numbers.xml"), QStringLiteral("--pdf"), pdf,
        QStringLiteral("--layout"), QStringLiteral("poster")},
       2,
       "lista o boletos"},
      {"unwritable folder",
       {QStringLiteral("print"), Data("cli_seven_numbers.xml"), QStringLiteral("--pdf"),
        dir.filePath(QStringLiteral("no/existe/x.pdf"))},
       1,
       "NO SE HA PODIDO ESCRIBIR EL FICHERO PDF"},
  };
  for (const Case& c : cases) {
    const CliRun run = Headless(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << c.name << run.err.toStdString();
  }
  // An empty folder shows that no case, the failed write included, left a PDF or created the
  // no/existe folders.
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

}  // namespace
}  // namespace brontevaskil::testing

// The manual the build made (ayudaBRONTEVASKIL.pdf beside the executables), read back with
// the poppler tools as any PDF reader would: pages, headings and every screenshot.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const QString kPdf = QStringLiteral(MANUAL_PDF);
const QString kScreens = QStringLiteral(SCREENS_DIR);

// Output of a poppler tool, or a skip when it is not installed (scripts/setup installs it).
bool RunTool(const QString& tool, const QStringList& args, QString& out) {
  if (QStandardPaths::findExecutable(tool).isEmpty()) return false;
  QProcess p;
  p.start(tool, args);
  EXPECT_TRUE(p.waitForFinished(120000)) << tool.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << tool.toStdString() << ": " << p.readAllStandardError().toStdString();
  out = QString::fromUtf8(p.readAllStandardOutput());
  return true;
}

#define RUN_OR_SKIP(tool, args, out) \
  if (!RunTool(QStringLiteral(tool), args, out)) GTEST_SKIP() << tool " is not installed (scripts/setup)"

TEST(BuiltManual, IsAPdfWithPagesAndATitle) {
  ASSERT_TRUE(QFileInfo(kPdf).isFile()) << kPdf.toStdString();
  QString info;
  RUN_OR_SKIP("pdfinfo", {kPdf}, info);
  const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
  ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
  EXPECT_GE(pages.captured(1).toInt(), 20);
  EXPECT_TRUE(info.contains(QStringLiteral("Manual del programa"))) << info.toStdString();
}

TEST(BuiltManual, TextIsSearchableWithoutLigatures) {
  QString text;
  RUN_OR_SKIP("pdftotext", (QStringList{kPdf, QStringLiteral("-")}), text);
  // A reader searching for "ficheros" or "filtros" must find them: no "fi"/"fl" ligature glyphs.
  EXPECT_FALSE(text.contains(QChar(0xFB01)) || text.contains(QChar(0xFB02)));
  EXPECT_TRUE(text.contains(QStringLiteral("ficheros")));
}

class BuiltManualHeading : public ::testing::TestWithParam<const char*> {};

TEST_P(BuiltManualHeading, AppearsInTheTextAndInTheContents) {
  QString text;
  RUN_OR_SKIP("pdftotext", (QStringList{QStringLiteral("-layout"), kPdf, QStringLiteral("-")}), text);
  const QString heading = QString::fromUtf8(GetParam());
  // Once in the contents (followed by its page number) and once as the chapter's title.
  EXPECT_GE(text.count(heading), 2) << GetParam();
  EXPECT_TRUE(
      text.contains(QRegularExpression(QRegularExpression::escape(heading) + QStringLiteral("\\s+\\d+\\n"))))
      << GetParam() << " is not in the contents";
}

INSTANTIATE_TEST_SUITE_P(
    Chapters, BuiltManualHeading,
    ::testing::Values("Qué es BRONTEVASKIL", "Primer sistema paso a paso", "La ventana principal",
                      "Origen de la base e importación de apuestas", "Filtros de condiciones",
                      "Reducción del sistema", "Evaluación del sistema", "Sorteos pasados",
                      "Ficheros BASE e informes", "Sellado en el portal", "Herramienta de línea de órdenes",
                      "Instalación y ficheros del programa", "Mensajes y qué hacer"));

TEST(BuiltManual, HoldsEveryScreenshotOfTheBuild) {
  QFile list(kScreens + QStringLiteral("/screens.txt"));
  ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
  const QStringList screens = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_FALSE(screens.isEmpty());
  QString images;
  RUN_OR_SKIP("pdfimages", (QStringList{QStringLiteral("-list"), kPdf}), images);
  // Pictures keep their pixels in the PDF, so each screenshot shows up with its own size.
  for (const QString& screen : screens) {
    const QSize size = QImageReader(kScreens + QLatin1Char('/') + screen).size();
    ASSERT_TRUE(size.isValid()) << screen.toStdString();
    const QRegularExpression row(
        QStringLiteral("\\bimage\\s+%1\\s+%2\\s").arg(size.width()).arg(size.height()));
    EXPECT_TRUE(images.contains(row)) << screen.toStdString() << " is not in the manual";
  }
  EXPECT_FALSE(images.contains(QStringLiteral(" jpeg "))) << "screenshots must not be stored as JPEG";
}

}  // namespace

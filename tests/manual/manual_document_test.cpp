// The manual builder: pages, contents, pictures and the PDF it writes.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>

#include "manual/manual_document.h"

namespace brontevaskil::manual {
namespace {

// Each test writes its chapters and pictures into its own temporary folder, and build() hands the
// chapter paths to BuildManual with that folder as the only place to find pictures.
class ManualBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(tmp_.isValid()); }

  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only return from functions
  // returning void, and this one returns the path.
  QString write(const QString& name, const QString& text) {
    const QString path = tmp_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    return path;
  }
  // Fills the picture with one colour: only its pixel size matters, because the builder scales
  // pictures from it.
  void picture(const QString& name, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(tmp_.filePath(name)));
  }
  ManualBuild build(const QStringList& chapters) { return BuildManual({chapters, {tmp_.path()}}); }

  // The table of contents line of `heading`, or an empty text.
  static QString ContentsLine(const QTextDocument& doc, const QString& heading) {
    // Matching the heading followed by a tab keeps a search for "Uno" from returning the line of
    // "Uno y medio".
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
      if (b.text().startsWith(heading + QLatin1Char('\t'))) return b.text();
    return {};
  }

  // The page the block's first line is printed on, counted from 0.
  static int PageOf(const QTextDocument& doc, const QTextBlock& block) {
    // Adds the first line's offset inside the block to the block's top in the whole document, then
    // truncates by the page height; a top of 1.5 page heights gives page 1.
    const double top = doc.documentLayout()->blockBoundingRect(block).top() + block.layout()->lineAt(0).y();
    return static_cast<int>(top / kPageHeight);
  }

  // Removed with everything written into it when the fixture is destroyed.
  QTemporaryDir tmp_;
};

// A cover chapter, then a contents chapter whose marker line is where the builder puts the table
// of contents.
const QString kCover = QStringLiteral("# Portada\n\nTexto de portada\n\n# Índice\n\n[[INDICE]]\n");

TEST_F(ManualBuilderTest, ChaptersStartOnTheirOwnPageAndTheContentsGiveThosePages) {
  // Four pages are expected: cover, contents, "Uno" with its section, and "Dos", since each
  // chapter starts a new page.
  const ManualBuild b =
      build({write(QStringLiteral("0.md"), kCover),
             write(QStringLiteral("1.md"), QStringLiteral("# Uno\n\nTexto.\n\n## Uno y medio\n\nMás.\n")),
             write(QStringLiteral("2.md"), QStringLiteral("# Dos\n\nTexto.\n"))});
  ASSERT_TRUE(b.errors.isEmpty()) << b.errors.join(QLatin1Char(';')).toStdString();
  ASSERT_EQ(b.pageCount(), 4);
  // Only what follows the contents is listed; the cover is not.
  ASSERT_EQ(b.headings.size(), 3);
  EXPECT_EQ(b.headings[0].text, QStringLiteral("Uno"));
  // Heading pages are counted from 1, unlike PageOf, so "Uno" on the third page is 3.
  EXPECT_EQ(b.headings[0].page, 3);
  EXPECT_EQ(b.headings[1].level, 2);
  EXPECT_EQ(b.headings[1].page, 3);
  EXPECT_EQ(b.headings[2].page, 4);
  EXPECT_EQ(ContentsLine(*b.document, QStringLiteral("Uno")), QStringLiteral("Uno\t  3"));
  EXPECT_EQ(ContentsLine(*b.document, QStringLiteral("Uno y medio")), QStringLiteral("Uno y medio\t  3"));
  EXPECT_EQ(ContentsLine(*b.document, QStringLiteral("Dos")), QStringLiteral("Dos\t  4"));
  EXPECT_TRUE(ContentsLine(*b.document, QStringLiteral("Portada")).isEmpty());
  // The marker itself must not survive into the laid-out text.
  for (QTextBlock block = b.document->begin(); block.isValid(); block = block.next())
    EXPECT_NE(block.text(), kContentsMarker);
}

TEST_F(ManualBuilderTest, ASectionHeadingNeverEndsAPageAlone) {
  // Push the heading down a line at a time across the first page break.
  bool crossed = false;
  // Each extra paragraph moves the heading down one line, so somewhere in 30 to 90 lines it
  // reaches the bottom of the first page.
  for (int lines = 30; lines <= 90; ++lines) {
    QString text = QStringLiteral("# Capítulo\n\n");
    for (int i = 0; i < lines; ++i) text += QStringLiteral("Línea %1.\n\n").arg(i);
    text += QStringLiteral("## Sección\n\nEl texto de la sección.\n");
    const ManualBuild b = build({write(QStringLiteral("c.md"), text)});
    ASSERT_EQ(b.headings.size(), 2);
    const QTextDocument& doc = *b.document;
    QTextBlock heading;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
      if (block.text() == QStringLiteral("Sección")) heading = block;
    ASSERT_TRUE(heading.isValid());
    // The heading and the block after it must fall on the same page, whatever the line count.
    EXPECT_EQ(PageOf(doc, heading), PageOf(doc, heading.next())) << lines << " lines before the heading";
    // Without this record the test would pass vacuously if no line count ever pushed the heading
    // onto page 2.
    crossed = crossed || b.headings[1].page == 2;
  }
  EXPECT_TRUE(crossed) << "the heading never reached the second page: the case tests nothing";
}

// The source picture's pixel size and the size it should have in the laid-out document.
struct PictureCase {
  const char* name;
  int width, height;
  double expectedWidth, expectedHeight;
};

class PictureSizeTest : public ManualBuilderTest, public ::testing::WithParamInterface<PictureCase> {};

// Pictures may take at most 80% of the height left between the top and bottom margins.
constexpr double kMaxPictureHeight = (kPageHeight - kTopMargin - kBottomMargin) * 0.8;

TEST_P(PictureSizeTest, PicturesFitTheTextWidthAndMostOfAPage) {
  const PictureCase& c = GetParam();
  picture(QStringLiteral("p.png"), c.width, c.height);
  const ManualBuild b = build({write(QStringLiteral("c.md"), QStringLiteral("# C\n\n![v](p.png)\n"))});
  ASSERT_TRUE(b.errors.isEmpty());
  EXPECT_EQ(b.images, QStringList{QStringLiteral("p.png")});
  bool seen = false;
  for (QTextBlock block = b.document->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) {
        const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
        EXPECT_NEAR(f.width(), c.expectedWidth, 0.01);
        EXPECT_NEAR(f.height(), c.expectedHeight, 0.01);
        // Besides its size, every picture must sit in a centred block.
        EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        seen = true;
      }
  EXPECT_TRUE(seen);
}

// Aspect ratio is kept when scaling: 2000x500 becomes text width by a quarter of it, and 300x3000
// becomes the height limit by a tenth of it.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureSizeTest,
    ::testing::Values(PictureCase{"small_kept", 120, 60, 120, 60},
                      PictureCase{"exactly_text_width", int(kTextWidth), 100, int(kTextWidth), 100},
                      PictureCase{"wide_narrowed", 2000, 500, kTextWidth, 500 * kTextWidth / 2000},
                      PictureCase{"tall_shortened", 300, 3000, 300 * kMaxPictureHeight / 3000,
                                  kMaxPictureHeight}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST_F(ManualBuilderTest, LongLinesOfCodeWrapInsteadOfLeavingThePage) {
  // The long line repeats its option twenty times, far wider than the text width, so it can only
  // fit by wrapping.
  const QString longLine =
      QStringLiteral("brontevaskil-cli compute BASE.xml ") + QStringLiteral("[--opcion VALOR] ").repeated(20);
  const ManualBuild b =
      build({write(QStringLiteral("c.md"), QStringLiteral("# C\n\n```\n%1\ncorta\n```\n").arg(longLine))});
  ASSERT_TRUE(b.errors.isEmpty());
  int codeBlocks = 0;
  for (QTextBlock block = b.document->begin(); block.isValid(); block = block.next()) {
    if (!block.text().startsWith(QStringLiteral("brontevaskil-cli"))) continue;
    ++codeBlocks;
    // More than one laid-out line proves the block wrapped, and every line must stay within the
    // text width.
    EXPECT_GT(block.layout()->lineCount(), 1);
    for (int i = 0; i < block.layout()->lineCount(); ++i)
      EXPECT_LE(block.layout()->lineAt(i).naturalTextWidth(), kTextWidth);
  }
  // Exactly one block means the long line was wrapped in place, not split into several paragraphs,
  // and "corta" stays a block of its own.
  EXPECT_EQ(codeBlocks, 1);
}

TEST_F(ManualBuilderTest, AMissingChapterOrPictureIsAnError) {
  // Both pictures exist on disk, yet only the one in the folder itself may be used.
  picture(QStringLiteral("hay.png"), 10, 10);
  QDir(tmp_.path()).mkpath(QStringLiteral("sub"));
  picture(QStringLiteral("sub/fuera.png"), 10, 10);
  const ManualBuild b =
      build({write(QStringLiteral("c.md"),
                   QStringLiteral("# C\n\n![a](hay.png)\n\n![b](no_hay.png)\n\n![c](sub/fuera.png)\n")),
             tmp_.filePath(QStringLiteral("no_existe.md"))});
  // A picture is looked up by its plain name only: "sub/fuera.png" exists but is not taken.
  EXPECT_EQ(b.errors.size(), 3) << b.errors.join(QLatin1Char(';')).toStdString();
  // Each missing or unreachable file is named in its own error.
  EXPECT_TRUE(b.errors.filter(QStringLiteral("no_hay.png")).size() == 1);
  EXPECT_TRUE(b.errors.filter(QStringLiteral("sub/fuera.png")).size() == 1);
  EXPECT_TRUE(b.errors.filter(QStringLiteral("no_existe.md")).size() == 1);
  // Pictures that fail are not listed among those used.
  EXPECT_EQ(b.images, QStringList{QStringLiteral("hay.png")});
}

TEST_F(ManualBuilderTest, ThePdfHasOnePagePerLaidOutPage) {
  picture(QStringLiteral("p.png"), 400, 300);
  const ManualBuild b =
      build({write(QStringLiteral("0.md"), kCover),
             write(QStringLiteral("1.md"), QStringLiteral("# Uno\n\n![v](p.png)\n\nTexto.\n")),
             write(QStringLiteral("2.md"), QStringLiteral("# Dos\n\nTexto.\n"))});
  ASSERT_TRUE(b.errors.isEmpty());
  const QString pdf = tmp_.filePath(QStringLiteral("m.pdf"));
  QString error;
  ASSERT_TRUE(WriteManualPdf(b, pdf, QStringLiteral("Título"), &error)) << error.toStdString();
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray data = file.readAll();
  EXPECT_TRUE(data.startsWith("%PDF-"));
  // Qt's own file ends at the first %%EOF; the bookmarks follow as an update
  const QByteArray written = data.left(data.indexOf("%%EOF"));
  // The lookahead skips "/Pages", the node of the page tree, so only single page objects are
  // counted.
  const qsizetype pages =
      QString::fromLatin1(written).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)")));
  EXPECT_EQ(pages, b.pageCount());
  EXPECT_EQ(pages, 4);
  // The 400x300 picture must be embedded, not just referenced.
  EXPECT_TRUE(data.contains("/Subtype /Image")) << "the picture is not in the file";
}

// The PDF opens with bookmarks for the chapters and sections, each at its page, and every
// line of the contents is a link; a PDF reader (poppler) reads the file without complaint.
TEST_F(ManualBuilderTest, BookmarksAndClickableContents) {
  const ManualBuild b =
      build({write(QStringLiteral("0.md"), kCover),
             write(QStringLiteral("1.md"), QStringLiteral("# Uno\n\nTexto.\n\n## Uno y medio\n\nMás.\n")),
             write(QStringLiteral("2.md"), QStringLiteral("# Dos\n\nTexto.\n"))});
  ASSERT_TRUE(b.errors.isEmpty());
  // One link per contents line: Uno, Uno y medio and Dos.
  ASSERT_EQ(b.contentsLinks.size(), 3);
  const QString pdf = tmp_.filePath(QStringLiteral("m.pdf"));
  QString error;
  ASSERT_TRUE(WriteManualPdf(b, pdf, QStringLiteral("Título"), &error)) << error.toStdString();
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray data = file.readAll();
  // Each of the three contents lines becomes a link annotation in the file.
  EXPECT_EQ(data.count("/Subtype /Link"), 3);
  EXPECT_TRUE(data.contains("/PageMode /UseOutlines"));

  if (QStandardPaths::findExecutable(QStringLiteral("pdftohtml")).isEmpty())
    GTEST_SKIP() << "pdftohtml is not installed (scripts/setup)";
  QProcess p;
  // -xml prints the outline as nested item elements, -i leaves images out, -stdout and -q keep the
  // XML on standard output and the messages quiet.
  p.start(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"),
                                        QStringLiteral("-stdout"), QStringLiteral("-q"), pdf});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString xml = QString::fromUtf8(p.readAllStandardOutput());
  // An empty error stream is taken as the reader accepting the file.
  EXPECT_TRUE(p.readAllStandardError().isEmpty());
  // chapters at their pages, the section inside its chapter
  for (const ManualHeading& h : b.headings) {
    // Only chapter and section headings are checked as bookmarks, at the page numbers the builder
    // recorded.
    if (h.level > 2) continue;
    const QString item = QStringLiteral("<item page=\"%1\">%2</item>").arg(h.page).arg(h.text);
    EXPECT_TRUE(xml.contains(item)) << item.toStdString() << "\n" << xml.toStdString();
  }
  // The section's bookmark must be nested in an outline right after its chapter's item.
  EXPECT_TRUE(
      xml.contains(QRegularExpression(QStringLiteral("Uno</item>\\s*<outline>\\s*<item[^>]*>Uno y medio"))))
      << xml.toStdString();
}

TEST_F(ManualBuilderTest, AnUnwritablePathIsReported) {
  const ManualBuild b = build({write(QStringLiteral("c.md"), QStringLiteral("# C\n"))});
  QString error;
  // The folder "no/hay" does not exist, so writing fails and must fill in the error text.
  EXPECT_FALSE(
      WriteManualPdf(b, tmp_.filePath(QStringLiteral("no/hay/carpeta.pdf")), QStringLiteral("T"), &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace brontevaskil::manual

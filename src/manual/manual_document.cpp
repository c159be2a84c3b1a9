/*
 * Turns Markdown chapters into a paged QTextDocument and writes it out as a PDF with bookmarks and
 * clickable contents lines. BuildManual joins the chapter files, parses them as GitHub Markdown,
 * and restyles headings, code, tables, pictures and the cover. It then sets the page geometry,
 * swaps the contents marker for one line per chapter and section, and forces page breaks. After
 * that it lays the document out again until the contents page numbers stop changing, and records
 * where headings and contents lines fall. WriteManualPdf paints each page-high slice of that
 * document scaled to the writer, adds footers, then passes the recorded places to AddPdfOutline.
 * The ManualBuild owns the document between the two calls.
 */
#include "manual/manual_document.h"

#include "manual/pdf_outline.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

namespace brontevaskil::manual {

namespace {

const QString kBodyFont = QStringLiteral("DejaVu Sans");
const QString kCodeFont = QStringLiteral("DejaVu Sans Mono");
const QColor kHeadingColour(0x1f, 0x3d, 0x5c);
const QColor kRuleColour(0x9a, 0xa8, 0xb6);

// An unreadable chapter adds an error and is skipped while the rest are still joined. The blank
// line after each chapter keeps its last paragraph from running into the next chapter's first
// line.
QString ReadChapters(const QStringList& files, QStringList& errors) {
  QString text;
  for (const QString& path : files) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      errors << QStringLiteral("no se puede leer el capítulo %1").arg(path);
      continue;
    }
    text += QString::fromUtf8(file.readAll());
    text += QStringLiteral("\n\n");
  }
  return text;
}

QString FindImage(const QString& name, const QStringList& folders) {
  // Names are plain file names: nothing outside the picture folders is read.
  if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return {};
  // The first folder in list order that holds a file of that name wins.
  for (const QString& folder : folders) {
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo(path).isFile()) return path;
  }
  return {};
}

double HeadingPointSize(int level) {
  switch (level) {
    case 1:
      return 20;
    case 2:
      return 14;
    case 3:
      return 11.5;
    default:
      // Levels 4 and deeper share the smallest heading size.
      return 10.5;
  }
}

void StyleHeading(QTextBlock block) {
  const int level = block.blockFormat().headingLevel();
  QTextCursor cursor(block);
  QTextBlockFormat bf = block.blockFormat();
  // Level-1 headings get no top margin because each one after the first starts a fresh page (see
  // KeepHeadingsWithText).
  bf.setTopMargin(level == 1 ? 0 : (level == 2 ? 16 : 10));
  bf.setBottomMargin(level == 1 ? 14 : 6);
  cursor.setBlockFormat(bf);
  // The Markdown reader sizes headings relatively; give them fixed sizes instead.
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    if (!fragment.isValid()) continue;
    QTextCharFormat cf = fragment.charFormat();
    // Both size properties are cleared so that only the fixed point size set below takes effect.
    cf.clearProperty(QTextFormat::FontSizeAdjustment);
    cf.clearProperty(QTextFormat::FontPixelSize);
    cf.setFontFamilies({kBodyFont});
    cf.setFontPointSize(HeadingPointSize(level));
    cf.setFontWeight(QFont::Bold);
    cf.setForeground(kHeadingColour);
    cursor.setPosition(fragment.position());
    cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
    cursor.setCharFormat(cf);
  }
}

// Set on code blocks once styled (they lose the reader's "non-breakable" mark then).
constexpr int kStyledCode = QTextFormat::UserProperty + 1;

bool IsCodeBlock(const QTextBlock& block) {
  const QTextBlockFormat bf = block.blockFormat();
  return bf.hasProperty(QTextFormat::BlockCodeFence) || bf.hasProperty(QTextFormat::BlockCodeLanguage) ||
         bf.nonBreakableLines() || bf.boolProperty(kStyledCode);
}

void StyleCode(QTextBlock block) {
  // One shaded box per run of lines: space only above the first and below the last.
  const bool first = !block.previous().isValid() || !IsCodeBlock(block.previous());
  const bool last = !block.next().isValid() || !IsCodeBlock(block.next());
  QTextCursor cursor(block);
  QTextBlockFormat bf = block.blockFormat();
  bf.setBackground(QColor(0xf0, 0xf2, 0xf4));
  bf.setLeftMargin(8);
  bf.setTopMargin(first ? 4 : 0);
  bf.setBottomMargin(last ? 8 : 0);
  // A line longer than the page wraps instead of running off the paper.
  bf.setNonBreakableLines(false);
  bf.setProperty(kStyledCode, true);
  cursor.setBlockFormat(bf);
  cursor.movePosition(QTextCursor::StartOfBlock);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  QTextCharFormat cf;
  cf.setFontFamilies({kCodeFont});
  cf.setFontPointSize(8.5);
  // Merging changes only the family and size and leaves the other character properties of the code
  // as they were.
  cursor.mergeCharFormat(cf);
}

// Inline code keeps the body size; the Markdown reader gives it the system's fixed font.
void StyleInlineCode(QTextDocument& doc) {
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (IsCodeBlock(block)) continue;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // Only fixed-pitch fragments outside code blocks are treated as inline code.
      if (!fragment.isValid() || !fragment.charFormat().fontFixedPitch()) continue;
      QTextCursor cursor(&doc);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      QTextCharFormat cf;
      cf.setFontFamilies({kCodeFont});
      cf.setFontPointSize(9);
      cursor.mergeCharFormat(cf);
    }
  }
}

void StyleTables(QTextFrame* frame) {
  // The walk recurses into every child frame, so tables inside other frames are styled too.
  for (QTextFrame* child : frame->childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(child)) {
      QTextTableFormat tf = table->format();
      tf.setBorder(1);
      tf.setBorderBrush(QColor(0xc4, 0xcc, 0xd4));
      tf.setBorderCollapse(true);
      tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
      tf.setCellPadding(3);
      tf.setCellSpacing(0);
      tf.setTopMargin(4);
      tf.setBottomMargin(8);
      // The first row is treated as a header: it is shaded, made bold, and counted as the table's
      // header row.
      tf.setHeaderRowCount(1);
      table->setFormat(tf);
      for (int c = 0; c < table->columns(); ++c) {
        QTextTableCell cell = table->cellAt(0, c);
        QTextCharFormat cf = cell.format();
        cf.setBackground(QColor(0xe6, 0xec, 0xf2));
        cell.setFormat(cf);
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.mergeCharFormat(bold);
      }
    }
    StyleTables(child);
  }
}

// True only when the block has at least one non-blank fragment and every non-blank fragment is
// italic. A blank block is never a caption.
bool IsCaption(const QTextBlock& block) {
  bool any = false;
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    if (!fragment.isValid() || fragment.text().trimmed().isEmpty()) continue;
    if (!fragment.charFormat().fontItalic()) return false;
    any = true;
  }
  return any;
}

// Declared here because StyleCover needs it before its definition.
QTextBlock ContentsBlock(QTextDocument& doc);

// In a manual with a table of contents, everything before the second chapter heading is the
// cover: centred, with a large title.
void StyleCover(QTextDocument& doc) {
  // Without a contents marker there is no cover, and nothing is centred.
  if (!ContentsBlock(doc).isValid()) return;
  bool seenTitle = false;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    // Every block before the second level-1 heading is centred, including any that come before the
    // first heading.
    if (level == 1 && seenTitle) return;
    QTextCursor cursor(block);
    QTextBlockFormat bf = block.blockFormat();
    bf.setAlignment(Qt::AlignHCenter);
    if (level == 1) {
      seenTitle = true;
      bf.setTopMargin(150);
      bf.setBottomMargin(30);
      cursor.setBlockFormat(bf);
      cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      QTextCharFormat cf;
      cf.setFontPointSize(34);
      cursor.mergeCharFormat(cf);
      continue;
    }
    bf.setBottomMargin(8);
    cursor.setBlockFormat(bf);
  }
}

// Loads every picture into the document's resources and fits it to the text width.
void PlacePictures(QTextDocument& doc, const QStringList& folders, ManualBuild& build) {
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    bool onlyPictures = true;
    bool anyPicture = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      // Whitespace between pictures does not stop a block from counting as pictures only.
      if (!fragment.charFormat().isImageFormat()) {
        if (!fragment.text().trimmed().isEmpty()) onlyPictures = false;
        continue;
      }
      anyPicture = true;
      QTextImageFormat format = fragment.charFormat().toImageFormat();
      const QString name = format.name();
      const QString path = FindImage(name, folders);
      const QImage image = path.isEmpty() ? QImage() : QImage(path);
      // A missing picture is recorded in build.errors and left unsized. The remaining pictures are
      // still placed.
      if (image.isNull()) {
        build.errors << QStringLiteral("falta la imagen %1").arg(name);
        continue;
      }
      build.images << name;
      // The picture's own name is the resource URL, so the image format's name resolves to the
      // loaded image.
      doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
      double width = image.width();
      double height = image.height();
      // Scaling keeps the aspect ratio. A picture twice the text width is halved in both
      // directions, and is then shrunk again if it is still taller than 80% of the text area.
      if (width > kTextWidth) {
        height = height * kTextWidth / width;
        width = kTextWidth;
      }
      // A picture taller than most of a page would be cut: shrink it to fit.
      const double maxHeight = (kPageHeight - kTopMargin - kBottomMargin) * 0.8;
      if (height > maxHeight) {
        width = width * maxHeight / height;
        height = maxHeight;
      }
      format.setWidth(width);
      format.setHeight(height);
      QTextCursor cursor(&doc);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(format);
    }
    // Centring and the caption rule apply only to a paragraph that holds pictures and nothing
    // else.
    if (anyPicture && onlyPictures) {
      QTextCursor cursor(block);
      QTextBlockFormat bf = block.blockFormat();
      bf.setAlignment(Qt::AlignHCenter);
      bf.setTopMargin(6);
      bf.setBottomMargin(2);
      cursor.setBlockFormat(bf);
      // A paragraph all in italics right under a picture is its caption.
      const QTextBlock next = block.next();
      if (next.isValid() && IsCaption(next)) {
        QTextBlockFormat caption = next.blockFormat();
        caption.setAlignment(Qt::AlignHCenter);
        caption.setBottomMargin(10);
        QTextCursor(next).setBlockFormat(caption);
      }
    }
  }
}

// Returns the y of the first line of text rather than the block's top, which includes its margin.
// An empty layout falls back to the block's top.
double FirstLineTop(const QTextDocument& doc, const QTextBlock& block) {
  const QRectF rect = doc.documentLayout()->blockBoundingRect(block);
  const QTextLayout* layout = block.layout();
  if (!layout || layout->lineCount() == 0) return rect.top();
  return rect.top() + layout->lineAt(0).y();
}

// Pages are numbered from 1. A y of 1.5 page heights gives page 2, and y exactly kPageHeight also
// gives page 2.
int PageOf(double y) {
  return static_cast<int>(y / kPageHeight) + 1;
}

void LayOut(QTextDocument& doc) {
  doc.documentLayout()->documentSize();  // finishes the layout
}

QTextBlock ContentsBlock(QTextDocument& doc) {
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
    if (block.text().trimmed() == kContentsMarker) return block;
  return {};
}

// Chapters start on a new page; a heading that would end a page alone moves to the next.
void KeepHeadingsWithText(QTextDocument& doc) {
  bool first = true;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() != 1) continue;
    if (!first) {
      QTextBlockFormat bf = block.blockFormat();
      bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      QTextCursor(block).setBlockFormat(bf);
    }
    first = false;
  }
  // Only one heading is moved per round because each added break shifts every later block, so
  // positions must be laid out again first. After 50 rounds, any headings still left alone at a
  // page end stay there.
  for (int round = 0; round < 50; ++round) {
    LayOut(doc);
    bool moved = false;
    for (QTextBlock block = doc.begin(); block.isValid() && !moved; block = block.next()) {
      if (block.blockFormat().headingLevel() < 2) continue;
      const QTextBlock next = block.next();
      if (!next.isValid()) continue;
      // Headings that already break before are skipped; otherwise the same heading would be found
      // again every round.
      if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) continue;
      if (PageOf(FirstLineTop(doc, next)) > PageOf(FirstLineTop(doc, block))) {
        QTextBlockFormat bf = block.blockFormat();
        bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).setBlockFormat(bf);
        moved = true;  // lay out again before looking further
      }
    }
    if (!moved) return;
  }
}

QList<QTextBlock> ContentsHeadings(QTextDocument& doc, const QTextBlock& after) {
  QList<QTextBlock> list;
  // With no marker every level-1 and level-2 heading is collected, but InsertContents then adds no
  // lines, so nothing is listed.
  bool started = !after.isValid();
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (!started) {
      started = block == after;
      continue;
    }
    const int level = block.blockFormat().headingLevel();
    if (level == 1 || level == 2) list << block;
  }
  return list;
}

// One line per chapter and section; page numbers are written as "000" first and filled in
// once the layout is known (the same width keeps the layout unchanged).
QList<QTextBlock> InsertContents(const QTextBlock& marker, const QList<QTextBlock>& targets) {
  QList<QTextBlock> lines;
  if (!marker.isValid()) return lines;
  QTextCursor cursor(marker);
  cursor.movePosition(QTextCursor::StartOfBlock);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  // The marker text is cleared and its block becomes the first contents line; later lines are
  // inserted after it. The returned lines are in the same order as `targets`, and
  // FillContentsPages pairs them by index.
  cursor.removeSelectedText();
  for (int i = 0; i < targets.size(); ++i) {
    const int level = targets[i].blockFormat().headingLevel();
    QTextBlockFormat bf;
    const double indent = level == 1 ? 0 : 18;
    bf.setLeftMargin(indent);
    bf.setTopMargin(level == 1 ? 7 : 1);
    // Tab stops count from the block's own left edge.
    bf.setTabPositions({QTextOption::Tab(kTextWidth - 2 - indent, QTextOption::RightTab)});
    QTextCharFormat cf;
    cf.setFontFamilies({kBodyFont});
    cf.setFontPointSize(level == 1 ? 10.5 : 9.5);
    cf.setFontWeight(level == 1 ? QFont::Bold : QFont::Normal);
    if (i > 0)
      cursor.insertBlock(bf, cf);
    else {
      cursor.setBlockFormat(bf);
      cursor.setCharFormat(cf);
    }
    cursor.insertText(targets[i].text().trimmed() + QStringLiteral("\t000"), cf);
    lines << cursor.block();
  }
  return lines;
}

bool FillContentsPages(QTextDocument& doc, const QList<QTextBlock>& lines, const QList<QTextBlock>& targets) {
  bool changed = false;
  for (int i = 0; i < lines.size(); ++i) {
    const QString page =
        QString::number(PageOf(FirstLineTop(doc, targets[i]))).rightJustified(3, QLatin1Char(' '));
    const QString text = lines[i].text();
    const int tab = text.lastIndexOf(QLatin1Char('\t'));
    if (text.mid(tab + 1) == page) continue;
    QTextCursor cursor(lines[i]);
    cursor.setPosition(lines[i].position() + tab + 1);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(page);
    changed = true;
  }
  return changed;
}

}  // namespace

ManualBuild BuildManual(const ManualInput& input) {
  ManualBuild build;
  build.document = std::make_unique<QTextDocument>();
  QTextDocument& doc = *build.document;
  const QString text = ReadChapters(input.chapterFiles, build.errors);

  // Design metrics keep glyph advances independent of screen hinting, so line breaks do not depend
  // on the machine running the build.
  doc.setUseDesignMetrics(true);
  QFont body(kBodyFont);
  body.setPointSizeF(9.5);
  // No ligatures: "fi" stays two letters, so a search for "ficheros" in a PDF reader finds it.
  body.setStyleStrategy(QFont::PreferNoShaping);
  doc.setDefaultFont(body);
  doc.setMarkdown(text, QTextDocument::MarkdownDialectGitHub);

  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() > 0)
      StyleHeading(block);
    else if (IsCodeBlock(block))
      StyleCode(block);
  }
  StyleInlineCode(doc);
  StyleTables(doc.rootFrame());
  PlacePictures(doc, input.imageFolders, build);
  StyleCover(doc);

  // The margins go on the root frame, and the page size makes the layout paginate. Page n covers y
  // from (n-1)·kPageHeight to n·kPageHeight.
  QTextFrameFormat root = doc.rootFrame()->frameFormat();
  root.setLeftMargin(kSideMargin);
  root.setRightMargin(kSideMargin);
  root.setTopMargin(kTopMargin);
  root.setBottomMargin(kBottomMargin);
  doc.rootFrame()->setFrameFormat(root);
  doc.setPageSize(QSizeF(kPageWidth, kPageHeight));

  const QTextBlock marker = ContentsBlock(doc);
  const QList<QTextBlock> targets = ContentsHeadings(doc, marker);
  // The contents lines are inserted before page breaks are decided, so their own length is counted
  // in the layout.
  const QList<QTextBlock> lines = InsertContents(marker, targets);
  KeepHeadingsWithText(doc);
  // Filling in numbers can only move a page break when a number gets wider; a few rounds settle it.
  for (int round = 0; round < 5; ++round) {
    LayOut(doc);
    if (!FillContentsPages(doc, lines, targets)) break;
  }
  LayOut(doc);

  // Headings before the contents lines, such as the cover title, are not recorded. Without a
  // marker, every heading is recorded.
  bool afterContents = !marker.isValid();
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (lines.contains(block)) {
      afterContents = true;
      continue;
    }
    const int level = block.blockFormat().headingLevel();
    if (level > 0 && afterContents) {
      const double top = FirstLineTop(doc, block);
      build.headings << ManualHeading{level, block.text().trimmed(), PageOf(top), top};
    }
  }
  for (int i = 0; i < lines.size(); ++i)
    build.contentsLinks << ManualContentsLink{doc.documentLayout()->blockBoundingRect(lines[i]),
                                              FirstLineTop(doc, targets[i])};
  return build;
}

bool WriteManualPdf(const ManualBuild& build, const QString& path, const QString& title, QString* error) {
  if (!build.document) return false;
  QTextDocument& doc = *build.document;
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setResolution(300);
  writer.setTitle(title);
  writer.setCreator(QStringLiteral("BRONTEVASKIL"));
  QPainter painter;
  if (!painter.begin(&writer)) {
    if (error) *error = QStringLiteral("no se puede escribir %1").arg(path);
    return false;
  }
  // Screenshots stay sharp: no JPEG for the pictures.
  painter.setRenderHint(QPainter::LosslessImageRendering);
  // Layout units are scaled to device pixels at 300 dpi. Each page is drawn by shifting the
  // document up by the pages before it and clipping to one page height.
  const double scale = writer.width() / kPageWidth;
  const int pages = doc.pageCount();
  QFont footerFont(kBodyFont);
  footerFont.setPixelSize(10);  // in layout units: the painter is scaled, so points would be counted twice
  for (int page = 0; page < pages; ++page) {
    if (page > 0) writer.newPage();
    painter.save();
    painter.scale(scale, scale);
    painter.save();
    painter.translate(0, -page * kPageHeight);
    doc.drawContents(&painter, QRectF(0, page * kPageHeight, kPageWidth, kPageHeight));
    // Restoring here leaves only the scale in place, so the footer is drawn in page coordinates.
    painter.restore();
    if (page > 0) {  // the cover has no footer
      // The footer rule sits 34 units below the top of the bottom margin, with its text band 4
      // units under the rule.
      const double y = kPageHeight - kBottomMargin + 34;
      painter.setPen(QPen(kRuleColour, 0.6));
      painter.drawLine(QPointF(kSideMargin, y), QPointF(kPageWidth - kSideMargin, y));
      painter.setFont(footerFont);
      painter.setPen(QColor(0x55, 0x5f, 0x6a));
      const QRectF band(kSideMargin, y + 4, kTextWidth, 16);
      painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, title);
      painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("Página %1 de %2").arg(page + 1).arg(pages));
    }
    painter.restore();
  }
  if (!painter.end()) {
    if (error) *error = QStringLiteral("no se puede escribir %1").arg(path);
    return false;
  }
  const auto place = [](double y) {
    const int page = static_cast<int>(y / kPageHeight);
    // Pages here count from 0. The position is a fraction of the page height, moved up 12 units so
    // the target is not at the very edge, and clamped at 0. For example, y = 2.5 page heights
    // gives page 2 at 0.5 minus 12/kPageHeight.
    return PdfPlace{page, std::max(0.0, (y - page * kPageHeight - 12) / kPageHeight)};
  };
  QList<PdfBookmark> bookmarks;
  for (const ManualHeading& h : build.headings)
    if (h.level <= 2) bookmarks << PdfBookmark{h.level, h.text, place(h.top)};
  QList<PdfLink> links;
  for (const ManualContentsLink& l : build.contentsLinks) {
    const int page = static_cast<int>(l.area.top() / kPageHeight);
    // Link areas are stored as fractions of the page's width and height, measured from the top of
    // their own page.
    const QRectF area(l.area.left() / kPageWidth, (l.area.top() - page * kPageHeight) / kPageHeight,
                      l.area.width() / kPageWidth, l.area.height() / kPageHeight);
    links << PdfLink{page, area, place(l.targetTop)};
  }
  QString why;
  // The bookmarks and links are added to the file only after painter.end() has finished writing
  // it.
  if (!AddPdfOutline(path, bookmarks, links, &why)) {
    if (error) *error = QStringLiteral("no se pueden añadir los marcadores a %1 (%2)").arg(path, why);
    return false;
  }
  return true;
}

}  // namespace brontevaskil::manual

// Builds the program's manual from its Markdown chapters: one styled, paginated text
// document with its pictures and a table of contents, written as a PDF. Uses Qt Gui only
// (QTextDocument and QPdfWriter), so the build needs nothing beyond what the program uses.
#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <memory>

namespace brontevaskil::manual {

// A paragraph that is exactly this text is replaced by the table of contents.
inline const QString kContentsMarker = QStringLiteral("[[INDICE]]");

// A4 in layout units (1/96 inch), and the margins of the text on every page.
inline constexpr double kPageWidth = 210.0 / 25.4 * 96.0;
inline constexpr double kPageHeight = 297.0 / 25.4 * 96.0;
inline constexpr double kSideMargin = 68.0;
inline constexpr double kTopMargin = 64.0;
inline constexpr double kBottomMargin = 80.0;  // room for the footer
inline constexpr double kTextWidth = kPageWidth - 2 * kSideMargin;

struct ManualInput {
  QStringList chapterFiles;  // Markdown (UTF-8), joined in this order
  QStringList imageFolders;  // searched in this order for every picture the text names
};

struct ManualHeading {
  int level = 0;  // 1 chapter, 2 section, 3 subsection
  QString text;
  int page = 0;    // 1-based page the heading is printed on
  double top = 0;  // its first line, in layout units from the document's top
};

// A line of the table of contents: where it is printed and where its heading is, both in
// layout units from the document's top.
struct ManualContentsLink {
  QRectF area;
  double targetTop = 0;
};

struct ManualBuild {
  std::unique_ptr<QTextDocument> document;  // paginated: its page size is one A4 page
  QList<ManualHeading> headings;            // in document order
  QList<ManualContentsLink> contentsLinks;  // one per line of the table of contents
  QStringList images;                       // picture names, in the order they appear
  QStringList errors;                       // a missing chapter or picture; the manual is not written
  int pageCount() const { return document ? document->pageCount() : 0; }
};

// Reads, styles, places the pictures (at most the text width), starts every chapter on a new
// page, keeps headings with what follows them and fills in the table of contents.
ManualBuild BuildManual(const ManualInput& input);

// Writes the document page by page with a footer ("página N de M"), with bookmarks for the
// chapters and sections and a clickable table of contents; false with `error` set when the
// file cannot be written.
bool WriteManualPdf(const ManualBuild& build, const QString& path, const QString& title, QString* error);

}  // namespace brontevaskil::manual

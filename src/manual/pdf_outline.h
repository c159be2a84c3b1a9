// Bookmarks and clickable contents for the manual's PDF. Qt's PDF writer has neither, so they
// are added afterwards as an incremental update: new objects, a new catalogue and new link
// lists appended after the file's end, which every PDF reader applies over the original.
#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace brontevaskil::manual {

// A place in the document: a page (0-based) and a height from the page's top, as a fraction
// of the page's height.
struct PdfPlace {
  int page = 0;
  double top = 0;
};

struct PdfBookmark {
  int level = 1;  // 1 chapter, 2 section, ...
  QString title;
  PdfPlace place;
};

// A clickable area (fractions of the page, from its top left) that jumps to `target`.
struct PdfLink {
  int page = 0;
  QRectF area;
  PdfPlace target;
};

// Appends the bookmarks and the links to the PDF written by Qt at `path`. Leaves the file as
// it was and returns false with `error` set when the file is not shaped as expected.
bool AddPdfOutline(const QString& path, const QList<PdfBookmark>& bookmarks, const QList<PdfLink>& links,
                   QString* error);

}  // namespace brontevaskil::manual

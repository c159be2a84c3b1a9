// Writing a layout to a PDF file. The file is written aside and put in place only when it is
// complete, so that a failure or a stop leaves no half-written file under the name asked for
// and an older file of that name as it was.
#pragma once

#include <QString>

#include "print/page_frame.h"

namespace brontevaskil {

struct PdfResult {
  bool ok = false;
  bool stopped = false;
  QString error;  // the reason, in Spanish, when it failed
};

// Writes `layout` on the pages of PdfPageLayout() (the layout must be made for its
// PrintableArea()). `title` becomes the document's title.
PdfResult WriteSheetPdf(const QString& path, const SheetLayout& layout, const QString& title,
                        ProgressReporter* progress = nullptr);

// "ERROR: NO SE HA PODIDO ESCRIBIR EL FICHERO PDF ..." with the reason: the message to show.
QString PdfErrorText(const QString& path, const PdfResult& result);

// A name typed without an extension gets ".pdf".
QString WithPdfExtension(const QString& path);

}  // namespace brontevaskil

/*
 * Writes a layout to a PDF through QSaveFile on the page of PdfPageLayout, at 600 dpi. The file is
 * committed only when rendering is Done and the file reports no error. Otherwise writing is
 * cancelled and the result tells a stop from a failure.
 */
#include "print/pdf_file.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

namespace brontevaskil {

PdfResult WriteSheetPdf(const QString& path, const SheetLayout& layout, const QString& title,
                        ProgressReporter* progress) {
  PdfResult result;
  // A folder is refused with the program's own message before QSaveFile is tried.
  if (QFileInfo(path).isDir()) {
    result.error = QStringLiteral("es una carpeta");
    return result;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    result.error = file.errorString();
    return result;
  }
  {
    // The writer lives only in this block, so nothing writes to the file after the commit below.
    QPdfWriter writer(&file);
    writer.setPageLayout(PdfPageLayout());
    // The resolution only sets the device's pixels; PointFont and BeginPoints scale from it, so
    // the content stays in points.
    writer.setResolution(600);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("BRONTEVASKIL"));
    const RenderOutcome outcome = RenderSheet(writer, layout, progress);
    if (outcome != RenderOutcome::Done) {
      result.stopped = outcome == RenderOutcome::Stopped;
      if (!result.stopped) result.error = QStringLiteral("no se ha podido dibujar el documento");
      // Cancelling leaves any file under that name untouched. A stop carries no error text.
      file.cancelWriting();
      return result;
    }
  }
  // A write error raised while rendering shows in error(), so it is checked before committing.
  if (file.error() != QFileDevice::NoError || !file.commit()) {
    result.error = file.errorString();
    return result;
  }
  result.ok = true;
  return result;
}

QString PdfErrorText(const QString& path, const PdfResult& result) {
  return QStringLiteral("ERROR: NO SE HA PODIDO ESCRIBIR EL FICHERO PDF %1\n%2").arg(path, result.error);
}

QString WithPdfExtension(const QString& path) {
  // For example, "resumen" becomes "resumen.pdf"; "resumen.txt" and an empty path are returned as
  // they are.
  if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  return path + QStringLiteral(".pdf");
}

}  // namespace brontevaskil

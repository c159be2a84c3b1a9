/*
 * Connects an evaluation window to the PDF writer. It builds the report's header lines from the
 * evaluation inputs and gives a drawing callback that paints one of the window's chart widgets
 * into the layout's rectangle. It then runs the save sequence: ask for a name, add the ".pdf"
 * extension, confirm replacing an existing file, lay out the report on the PDF page and write it.
 * Every question and result goes through the injected Dialogs, never through Qt directly.
 */
#include "app/common/report_pdf.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "app/common/dialogs.h"
#include "app/evaluation/evaluation_inputs.h"
#include "print/pdf_file.h"
#include "print/print_header.h"

namespace brontevaskil {

QStringList ReportHeaderLines(const EvaluationInputs& inputs) {
  PrintHeader header;
  header.baseFileName = QString::fromStdString(inputs.base.baseFileName);
  header.gameType = inputs.gameTypeText;
  header.date = TodayText();
  header.bets = inputs.betCount();
  return HeaderLines(header);
}

std::function<void(QPainter&, const QRectF&)> WidgetChart(QWidget* chart) {
  // The lambda keeps the raw widget pointer, so the widget must still exist when the report is
  // drawn.
  return [chart](QPainter& painter, const QRectF& rect) {
    if (chart == nullptr || chart->width() <= 0 || chart->height() <= 0) return;
    // The smaller ratio keeps the chart's proportions. E.g. a 400×200 rectangle and a 200×200
    // chart give scale 1 and a left offset of (400 − 200) / 2 = 100, with the top aligned.
    const double scale = std::min(rect.width() / chart->width(), rect.height() / chart->height());
    // The translation comes before the scale, so the centring offset is in page units rather than
    // chart units.
    painter.translate(rect.left() + (rect.width() - chart->width() * scale) / 2, rect.top());
    painter.scale(scale, scale);
    chart->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  };
}

QString SaveReportPdf(Dialogs& dialogs, const QString& folder, const QString& defaultName,
                      const ReportDocument& report) {
  // The dialog fills this with the chosen filter; with a single filter it is not read afterwards.
  int filter = 0;
  const QString chosen =
      dialogs.saveFileName(QStringLiteral("Guardar como PDF"), QDir(folder).filePath(defaultName),
                           {QString::fromLatin1(kPdfFilter)}, &filter);
  // An empty name means the user cancelled; nothing is written and no message is shown.
  if (chosen.isEmpty()) return {};
  const QString path = WithPdfExtension(chosen);
  // the dialog asked about the name as typed; the name with ".pdf" may be another file
  if (path != chosen && QFileInfo::exists(path) &&
      !dialogs.askYesNo(QStringLiteral("El fichero %1 ya existe. ¿ Desea reemplazarlo ?").arg(path),
                        MessageIcon::Question, false))
    return {};
  // The report is laid out for the printable area of the PDF page before writing, so pagination
  // follows that page's size.
  const ReportLayout layout(report, PrintableArea(PdfPageLayout()));
  const PdfResult result = WriteSheetPdf(path, layout, report.title);
  if (!result.ok) {
    dialogs.showMessage(PdfErrorText(path, result), MessageIcon::Error);
    return {};
  }
  dialogs.showMessage(QStringLiteral("Informe guardado en %1").arg(path), MessageIcon::Information);
  return path;
}

}  // namespace brontevaskil

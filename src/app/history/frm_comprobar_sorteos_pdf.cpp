// "Guardar como PDF ..." of the backtest window: the totals and the best draws below the
// balance chart.
#include <QListWidget>

#include "app/common/dialogs.h"
#include "app/common/report_pdf.h"
#include "app/history/balance_chart.h"
#include "app/history/frm_comprobar_sorteos.h"
#include "files/program_files.h"

namespace brontevaskil {

// The PDF is built from what the window already shows: resultText() for the totals and the rows of
// the best-draws list, so it matches the screen.
void frmComprobarSorteos::savePdf() {
  const QString totals = resultText();
  // A failed run or empty totals stops here with a hint, and no file is written.
  if (!result_.ok || totals.isEmpty()) {
    dialogs_.showMessage(QStringLiteral("No hay resultados que guardar: pulse «Comprobar» primero."),
                         MessageIcon::Information);
    return;
  }
  ReportDocument report;
  report.title = QStringLiteral("Comprobación en sorteos pasados");
  report.headerLines = ReportHeaderLines(in_);
  QString text = totals;
  // Ends the totals with a newline so the best-draws heading starts on its own line.
  if (!text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
  if (lstMejores_->count() > 0) {
    text += QStringLiteral("\nMejores sorteos:\n");
    for (int i = 0; i < lstMejores_->count(); ++i) text += lstMejores_->item(i)->text() + QLatin1Char('\n');
  }
  report.text = text;
  report.chart = WidgetChart(picBalance_);
  // An empty report folder in the inputs falls back to ReportFolder().
  const QString folder = in_.reportFolder.isEmpty() ? ReportFolder() : in_.reportFolder;
  SaveReportPdf(dialogs_, folder, QStringLiteral("BRONTEVASKIL_SORTEOS_PASADOS.pdf"), report);
}

}  // namespace brontevaskil

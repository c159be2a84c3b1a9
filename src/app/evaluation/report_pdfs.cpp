// "Guardar como PDF ..." of the evaluation windows: each report as a document, the window's
// chart above the same text its text report holds.
#include <QLabel>
#include <QTableWidget>

#include "app/common/dialogs.h"
#include "app/common/message_box.h"
#include "app/common/report_pdf.h"
#include "app/evaluation/frequency_chart.h"
#include "app/evaluation/frm_analisis.h"
#include "app/evaluation/frm_garantias_total.h"
#include "app/evaluation/game_odds_panel.h"
#include "app/evaluation/guarantee_chart.h"
#include "app/evaluation/odds_budget_chart.h"
#include "evaluation/analysis.h"
#include "evaluation/guarantee_texts.h"
#include "files/program_files.h"

namespace brontevaskil {

namespace {

// The table's header and cells in columns as wide as their widest text.
QString TableText(const QTableWidget& table) {
  // Starts each column at width 0 and widens it to the longest text found in the header or any
  // cell.
  std::vector<qsizetype> widths(static_cast<size_t>(table.columnCount()), 0);
  const auto cell = [&](int row, int column) {
    if (row < 0) {
      const QTableWidgetItem* h = table.horizontalHeaderItem(column);
      return h != nullptr ? h->text() : QString();
    }
    const QTableWidgetItem* item = table.item(row, column);
    return item != nullptr ? item->text() : QString();
  };
  // Row -1 stands for the header in both passes, so the header sets the widths and prints first.
  for (int r = -1; r < table.rowCount(); ++r)
    for (int c = 0; c < table.columnCount(); ++c)
      widths[static_cast<size_t>(c)] = std::max(widths[static_cast<size_t>(c)], cell(r, c).size());
  QString text;
  for (int r = -1; r < table.rowCount(); ++r) {
    QString line;
    for (int c = 0; c < table.columnCount(); ++c) {
      const int width = static_cast<int>(widths[static_cast<size_t>(c)]);
      // The first column is left-justified and the rest are right-justified with two extra spaces
      // as a gap. Widths {5,3} turn "Nivel","12" into "Nivel   12". trimmed then drops the padding
      // at both ends.
      line += (c == 0 ? cell(r, c).leftJustified(width) : cell(r, c).rightJustified(width + 2));
    }
    text += line.trimmed() + QLatin1Char('\n');
  }
  return text;
}

}  // namespace

// Does nothing while a run is going, and shows a message when no guarantees have been calculated
// yet.
void frmGarantiasTOTAL::savePdf() {
  if (isRunning()) return;
  if (!view_) {
    ShowMessage(dialogs_, NoGuaranteesCalculatedMessage());
    return;
  }
  // Works on a copy, so setting topVisibleRow from the table leaves the stored view as it is.
  GuaranteeView view = *view_;
  view.topVisibleRow = topVisibleRow();
  ReportDocument report;
  report.title = QStringLiteral("Garantías y porcentajes");
  report.headerLines = ReportHeaderLines(in_);
  report.text = QString::fromStdString(GuaranteeReportText(view));
  report.chart = WidgetChart(chart_);
  SaveReportPdf(dialogs_, reportFolder(), QStringLiteral("BRONTEVASKIL_GARANTIAS.pdf"), report);
}

void frmAnalisis::savePdf() {
  ReportDocument report;
  report.title = QStringLiteral("Análisis de frecuencias");
  report.headerLines = ReportHeaderLines(in_);
  report.text = QString::fromStdString(AnalysisReportText(reportInput()));
  report.chart = WidgetChart(chart_);
  // Falls back to ReportFolder() when the inputs name no report folder.
  const QString folder = in_.reportFolder.isEmpty() ? ReportFolder() : in_.reportFolder;
  SaveReportPdf(dialogs_, folder, QStringLiteral("BRONTEVASKIL_ANALISIS.pdf"), report);
}

ReportDocument GameOddsPanel::pdfReport() const {
  ReportDocument report;
  report.title = QStringLiteral("Probabilidades en el juego");
  report.headerLines = ReportHeaderLines(in_);
  QString text =
      lblJuego_->text() + QStringLiteral("\n\n") + TableText(*tblProbabilidades_) + QLatin1Char('\n');
  // Labels with no text are skipped, so the report gets no blank lines for them.
  for (const QLabel* l : {lblAlgunPremio_, lblDevolucion_, lblComparacion_})
    if (!l->text().isEmpty()) text += l->text() + QLatin1Char('\n');
  report.text = text;
  // The chart is added only while it is visible; otherwise report.chart keeps its default.
  if (chart_->isVisible()) report.chart = WidgetChart(chart_);
  return report;
}

}  // namespace brontevaskil

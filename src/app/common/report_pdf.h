// "Guardar como PDF ...": a report of an evaluation window written as a PDF document, the
// window's chart above its text. The name is asked through the injected dialogs; the file
// is written aside and put in place only when complete.
#pragma once

#include <QString>
#include <QStringList>

#include "print/report_layout.h"

class QWidget;

namespace brontevaskil {

class Dialogs;
struct EvaluationInputs;

inline constexpr const char* kPdfFilter = "Documento PDF (*.pdf)";

// The header lines of a report about the evaluated system.
QStringList ReportHeaderLines(const EvaluationInputs& inputs);

// Draws `chart` (a widget of the window) scaled into the rectangle, keeping its proportions;
// nothing when it has no size yet.
std::function<void(QPainter&, const QRectF&)> WidgetChart(QWidget* chart);

// Asks for the file (`defaultName` in `folder`), writes `report` and says where it went, or
// why it could not. Returns the path written; empty when cancelled or failed.
QString SaveReportPdf(Dialogs& dialogs, const QString& folder, const QString& defaultName,
                      const ReportDocument& report);

}  // namespace brontevaskil

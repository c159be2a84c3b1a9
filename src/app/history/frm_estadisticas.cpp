/*
 * Computes the history's statistics once and shows them three ways: a bold warning sentence, a bar
 * chart of how often each number came out and a read-only text report. stats_ is filled in the
 * initializer list, before any widget reads it, and is kept for statistics(). The chart reuses the
 * analysis window's FrequencyChart by packing the statistics into AnalysisCounts.
 */
#include "app/history/frm_estadisticas.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/evaluation/frequency_chart.h"

namespace brontevaskil {

frmEstadisticas::frmEstadisticas(const std::vector<PastDraw>& draws, const DrawShape& shape,
                                 const QString& gameText, QWidget* parent)
    : QDialog(parent), stats_(ComputeDrawStatistics(draws, shape)) {
  setObjectName(QStringLiteral("frmEstadisticas"));
  setWindowTitle(QStringLiteral("Estadísticas del histórico"));
  auto* layout = new QVBoxLayout(this);
  // The sentence constant is read as UTF-8 so accented letters display correctly.
  auto* sentence = new QLabel(QString::fromUtf8(kIndependenceSentence), this);
  sentence->setObjectName(QStringLiteral("lblAviso"));
  sentence->setWordWrap(true);
  QFont bold = sentence->font();
  bold.setBold(true);
  sentence->setFont(bold);
  layout->addWidget(sentence);
  // the analysis window's chart, fed with the draws as if they were bets
  AnalysisCounts counts;
  // The number of draws takes the place of the bet count, so the chart's percentage view is the
  // share of draws that held each number.
  counts.bets = stats_.draws;
  counts.numbers = stats_.drawn;
  auto* chart = new FrequencyChart(this);
  chart->setObjectName(QStringLiteral("picFrecuencias"));
  chart->setTitles(QStringLiteral("Sorteos en que salió cada número"),
                   QStringLiteral("% de sorteos en que salió cada número"));
  // The game's highest number is passed as the range of numbers the chart draws.
  chart->setCounts(counts, shape.highest);
  layout->addWidget(chart, 1);
  auto* report = new QPlainTextEdit(this);
  report->setObjectName(QStringLiteral("txtInforme"));
  report->setReadOnly(true);
  // A fixed-width font keeps the report's columns lined up.
  report->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  report->setPlainText(QString::fromStdString(DrawStatisticsReport(stats_, shape, gameText.toStdString())));
  report->setMinimumHeight(200);
  layout->addWidget(report, 1);
  auto* cmdVolver = new QPushButton(QStringLiteral("&Volver"), this);
  cmdVolver->setObjectName(QStringLiteral("cmdVolver"));
  connect(cmdVolver, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(cmdVolver, 0, Qt::AlignRight);
  resize(760, 640);
}

}  // namespace brontevaskil

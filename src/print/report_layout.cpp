/*
 * Lays out a text report, with an optional chart on its first page. The constructor picks one
 * monospace size, between 5 and 9 points, that fits the widest line to the body's width. It then
 * splits the lines into pages: the first holds the chart and whatever lines fit under it. drawPage
 * draws the frame, the chart if that page has it, and the page's lines.
 */
#include "print/report_layout.h"

#include <QPainter>
#include <algorithm>

namespace brontevaskil {

namespace {

constexpr double kLargest = 9;
constexpr double kSmallest = 5;
constexpr double kChartGap = 12;

}  // namespace

ReportLayout::ReportLayout(const ReportDocument& report, const QSizeF& area)
    : report_(report), frame_(area, report.headerLines, report.title) {
  QString text = report.text;
  // Removing '\r' makes CRLF text split the same way as LF text.
  text.remove(QLatin1Char('\r'));
  lines_ = text.split(QLatin1Char('\n'));
  while (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
  qsizetype widest = 1;
  for (const QString& line : lines_) widest = std::max(widest, line.size());
  const QRectF body = frame_.body();
  // The advance of '0' at 10 points, divided by 10, is the width per point of one monospace
  // character.
  const double perChar = PointMetrics(PointFont(10, true)).horizontalAdvance(QLatin1Char('0')) / 10;
  // For example, a body 540 wide with 100 characters at 0.6 per point gives 9 points; 200
  // characters would give 4.5, which is raised to 5.
  points_ = std::clamp(body.width() / (static_cast<double>(widest) * perChar), kSmallest, kLargest);
  lineHeight_ = PointMetrics(PointFont(points_, true)).height();
  const int perPage = std::max(1, static_cast<int>(body.height() / lineHeight_));
  int next = 0;
  if (report.chart) {
    const double chart = std::min(report.chartHeight, body.height());
    // The number of lines that fit under the chart and its gap on the first page.
    const int below = std::max(0, static_cast<int>((body.height() - chart - kChartGap) / lineHeight_));
    pages_.push_back({true, 0, std::min<int>(below, static_cast<int>(lines_.size()))});
    next = pages_.back().lines;
  }
  // pages_.empty() forces one page when there is no chart and no text.
  while (next < lines_.size() || pages_.empty()) {
    const int lines = std::min<int>(perPage, static_cast<int>(lines_.size()) - next);
    pages_.push_back({false, next, lines});
    next += lines;
  }
}

void ReportLayout::drawPage(QPainter& painter, int page) const {
  frame_.draw(painter, page, pageCount());
  const Page& p = pages_[static_cast<size_t>(page)];
  const QRectF body = frame_.body();
  double y = body.top();
  if (p.chart) {
    const QRectF chart(body.left(), y, body.width(), std::min(report_.chartHeight, body.height()));
    painter.save();
    // The chart's pen and font changes are undone before the text is drawn.
    report_.chart(painter, chart);
    painter.restore();
    y = chart.bottom() + kChartGap;
  }
  painter.setPen(Qt::black);
  painter.setFont(PointFont(points_, true, false, painter.device()));
  for (int i = 0; i < p.lines; ++i, y += lineHeight_)
    painter.drawText(QRectF(body.left(), y, body.width(), lineHeight_), Qt::AlignLeft | Qt::AlignVCenter,
                     lines_[p.firstLine + i]);
}

}  // namespace brontevaskil

/*
 * Turns a balance series into points and paints them on a white widget, with a dashed zero line, a
 * caption of the highest, lowest and final balance, and the first and last dates below. setBalance
 * stores the series and dates and schedules a repaint. paintEvent recomputes the points for the
 * widget's current size on every paint.
 */
#include "app/history/balance_chart.h"

#include <QPainter>

#include <algorithm>

#include "i18n/number_format.h"

namespace brontevaskil {

QPolygonF BalancePoints(const std::vector<double>& balance, const QRectF& area, double* zeroY) {
  QPolygonF points;
  if (balance.empty() || area.isEmpty()) return points;
  const auto [lo, hi] = std::minmax_element(balance.begin(), balance.end());
  // The scale always includes zero: balances from 5 to 20 give low 0 and high 20.
  const double low = std::min(*lo, 0.0), high = std::max(*hi, 0.0);
  // When every value is zero, high equals low; a span of 1 avoids dividing by zero.
  const double span = high > low ? high - low : 1.0;
  // The lowest value maps to area.bottom() and the highest to area.top(). For example, with low
  // -10, high 30, bottom 210 and height 200, a value of 0 lands at 210 - 10/40*200 = 160.
  const auto y = [&](double v) { return area.bottom() - (v - low) / span * area.height(); };
  if (zeroY) *zeroY = y(0);
  // With one value the step is 0 and the point sits at area.left(); five values over a width of
  // 400 give a step of 100.
  const double step = balance.size() > 1 ? area.width() / static_cast<double>(balance.size() - 1) : 0;
  points.reserve(static_cast<qsizetype>(balance.size()));
  for (size_t i = 0; i < balance.size(); ++i)
    points << QPointF(area.left() + step * static_cast<double>(i), y(balance[i]));
  return points;
}

BalanceChart::BalanceChart(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(160);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void BalanceChart::setBalance(std::vector<double> balance, QString firstDate, QString lastDate) {
  balance_ = std::move(balance);
  first_ = std::move(firstDate);
  last_ = std::move(lastDate);
  update();
}

void BalanceChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int text = fontMetrics().height();
  // Leaves one text line above the plot for the caption and one below it for the dates.
  const QRectF area(8, text + 4, width() - 16, height() - 2 * text - 12);
  if (balance_.empty()) {
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Sin sorteos que mostrar"));
    return;
  }
  double zeroY = 0;
  const QPolygonF points = BalancePoints(balance_, area, &zeroY);
  painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
  painter.drawLine(QPointF(area.left(), zeroY), QPointF(area.right(), zeroY));
  // The line colour depends on whether the final balance is at or above zero.
  painter.setPen(QPen(balance_.back() >= 0 ? QColor(0, 128, 0) : QColor(200, 0, 0), 1.5));
  painter.drawPolyline(points);
  painter.setPen(Qt::black);
  const auto [lo, hi] = std::minmax_element(balance_.begin(), balance_.end());
  painter.drawText(QRectF(0, 0, width(), text + 2), Qt::AlignLeft,
                   QStringLiteral(" Balance: máx %1 €, mín %2 €, final %3 €")
                       .arg(FormatCount(std::max(*hi, 0.0)), FormatCount(std::min(*lo, 0.0)),
                            FormatCount(balance_.back())));
  painter.drawText(QRectF(4, height() - text - 4, width() - 8, text + 2), Qt::AlignLeft, first_);
  painter.drawText(QRectF(4, height() - text - 4, width() - 8, text + 2), Qt::AlignRight, last_);
}

}  // namespace brontevaskil

/*
 * Paints a legend, then for each bar a name and two horizontal bars: the share of all combinations
 * removed and the share of past draws removed, each followed by its percentage. setBars stores the
 * bars and calls updateGeometry, so layouts read sizeHint again; the hint grows by one double row
 * per bar.
 */
#include "app/history/filter_bars.h"

#include <QPainter>

#include "i18n/number_format.h"

namespace brontevaskil {
namespace {

const QColor kCombinations(70, 110, 200);
const QColor kDraws(230, 140, 30);

}  // namespace

FilterBars::FilterBars(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void FilterBars::setBars(std::vector<FilterBar> bars) {
  bars_ = std::move(bars);
  updateGeometry();
  update();
}

QSize FilterBars::sizeHint() const {
  const int row = fontMetrics().height() * 2 + 8;
  // With no bars, the hint still reserves room for one row.
  return {520, row * static_cast<int>(std::max<size_t>(bars_.size(), 1)) + fontMetrics().height() + 12};
}

void FilterBars::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int text = fontMetrics().height();
  const int labelWidth = fontMetrics().horizontalAdvance(QStringLiteral("TERMINACIONES  "));
  // The bars get the width left after the name column and 60 pixels for the percentage text, and
  // never less than 10 pixels.
  const int barLeft = labelWidth + 4, barWidth = std::max(10, width() - barLeft - 60);
  // legend
  painter.fillRect(QRect(4, 4, 10, 10), kCombinations);
  painter.drawText(18, 4 + text - 4, QStringLiteral("de todas las combinaciones"));
  const int second = 30 + fontMetrics().horizontalAdvance(QStringLiteral("de todas las combinaciones"));
  painter.fillRect(QRect(second, 4, 10, 10), kDraws);
  painter.drawText(second + 14, 4 + text - 4, QStringLiteral("de los sorteos pasados"));
  int y = text + 12;
  for (const FilterBar& bar : bars_) {
    painter.setPen(Qt::black);
    painter.drawText(QRect(4, y, labelWidth, text * 2), Qt::AlignVCenter | Qt::AlignLeft, bar.name);
    const std::pair<double, QColor> rows[] = {{bar.combinationShare, kCombinations}, {bar.drawShare, kDraws}};
    for (int r = 0; r < 2; ++r) {
      const int top = y + r * text;
      // The share scales the bar: 0.25 with a barWidth of 400 gives 100 pixels, and "25.0 %" is
      // drawn 4 pixels past the bar's end.
      painter.fillRect(QRect(barLeft, top + 1, static_cast<int>(rows[r].first * barWidth), text - 2),
                       rows[r].second);
      painter.drawText(QRect(barLeft + static_cast<int>(rows[r].first * barWidth) + 4, top, 60, text),
                       Qt::AlignVCenter, FormatDecimal(rows[r].first * 100, 1) + QStringLiteral(" %"));
    }
    // Each filter takes two text lines plus 8 pixels, which matches the row height used in
    // sizeHint.
    y += text * 2 + 8;
  }
}

}  // namespace brontevaskil

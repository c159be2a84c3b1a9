/*
 * Draws the frequency bar chart. LayOutFrequencyChart is a pure function: from a count per number
 * and an area it returns the bar rectangles, the largest count, the mean over the numbers that
 * have a count, and the height of the mean line. FrequencyChart stores the counts, highest number,
 * view and titles; each setter calls update(). Each paintEvent recomputes the layout for the
 * current barArea and then draws the title, the axes, the bars, the number captions and the mean
 * line. valueText is shared by the axis and mean captions, so all of them follow the current view.
 */
#include "app/evaluation/frequency_chart.h"

#include <QPainter>
#include <algorithm>
#include "i18n/number_format.h"

namespace brontevaskil {

namespace {

constexpr int kLeftMargin = 56;  // the axis values
constexpr int kRightMargin = 8;
constexpr int kTopMargin = 22;     // the title
constexpr int kBottomMargin = 18;  // the numbers under the bars
const QColor kBarColour(0x1e, 0x4f, 0x8a);
const QColor kMeanColour(0xc0, 0x30, 0x30);

}  // namespace

FrequencyChartLayout LayOutFrequencyChart(const std::array<int32_t, kMaxNumber + 1>& counts, int highest,
                                          const QRectF& area) {
  FrequencyChartLayout layout;
  // Clamping comes before the size check, so `highest` always indexes the counts array within
  // bounds.
  highest = std::clamp(highest, 1, kMaxNumber);
  if (area.width() <= 0 || area.height() <= 0) return layout;
  int64_t sum = 0;
  int used = 0;  // numbers some bet holds: the mean a player compares each bar with
  // Numbers above `highest` are neither summed nor counted.
  for (int n = 1; n <= highest; ++n) {
    layout.largest = std::max(layout.largest, counts[n]);
    sum += counts[n];
    used += counts[n] > 0 ? 1 : 0;
  }
  // If every count is zero there are no bars, and this also guarantees `used` > 0 for the mean
  // division below.
  if (layout.largest <= 0) return layout;
  // Worked example: a 490-wide area with highest 49 gives slot 10 and gap 2, so number n's bar is
  // 8 wide and starts at left + 10(n − 1) + 1.
  const double slot = area.width() / highest;
  // Narrow slots of 4 pixels or less get no gap, so the bars stay visible.
  const double gap = slot > 4 ? slot * 0.2 : 0;
  // With largest 20 and a 200-high area the scale is 10, so a count of 7 draws a 70-high bar from
  // the bottom up.
  const double scale = area.height() / layout.largest;
  // A number with count zero still gets a zero-height bar, so bars stay one per number in order.
  for (int n = 1; n <= highest; ++n) {
    const double h = counts[n] * scale;
    layout.bars.push_back(
        {n, counts[n], QRectF(area.left() + slot * (n - 1) + gap / 2, area.bottom() - h, slot - gap, h)});
  }
  // Numbers no bet holds are left out, e.g. a sum of 60 over 12 used numbers gives mean 5, drawn
  // 50 above the bottom at scale 10.
  layout.mean = static_cast<double>(sum) / used;
  layout.meanY = area.bottom() - layout.mean * scale;
  return layout;
}

FrequencyChart::FrequencyChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("picGraficoFrecuencias"));
  setMinimumSize(360, 220);
}

void FrequencyChart::setCounts(const AnalysisCounts& counts, int highest) {
  counts_ = counts;
  highest_ = highest;
  update();
}

void FrequencyChart::setView(AnalysisView view) {
  view_ = view;
  update();
}

QRectF FrequencyChart::barArea() const {
  // E.g. a 300-wide widget gives 300 − 56 − 8 = 236; the std::max calls stop a small widget from
  // producing a negative size.
  return QRectF(kLeftMargin, kTopMargin, std::max(0, width() - kLeftMargin - kRightMargin),
                std::max(0, height() - kTopMargin - kBottomMargin));
}

QString FrequencyChart::valueText(double count) const {
  if (view_ == AnalysisView::Counts)
    return FormatDecimal(count, count == static_cast<int64_t>(count) ? 0 : 1);
  if (counts_.bets <= 0) return {};
  // The share is taken of counts_.bets, e.g. 12 of 48 bets gives 25.0 %; without bets the text is
  // empty.
  return FormatDecimal(count * 100.0 / counts_.bets, 1) + QStringLiteral(" %");
}

void FrequencyChart::setTitles(const QString& counts, const QString& shares) {
  countsTitle_ = counts;
  sharesTitle_ = shares;
  update();
}

QSize FrequencyChart::sizeHint() const {
  return QSize(520, 300);
}

void FrequencyChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(QColor(0x80, 0x80, 0x80));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setPen(QColor(0x40, 0x40, 0x40));
  const QString title = view_ == AnalysisView::Counts ? countsTitle_ : sharesTitle_;
  p.drawText(QRectF(6, 2, width() - 12, kTopMargin - 4), Qt::AlignLeft | Qt::AlignVCenter, title);
  const QRectF area = barArea();
  const FrequencyChartLayout layout = LayOutFrequencyChart(counts_.numbers, highest_, area);
  // Without bars, only the frame and title are drawn: no axes and no mean line.
  if (layout.bars.empty()) return;

  // Axis: the largest value at the top, 0 at the bottom.
  p.setPen(QColor(0xb0, 0xb0, 0xb0));
  p.drawLine(area.bottomLeft(), area.bottomRight());
  p.drawLine(area.topLeft(), area.bottomLeft());
  p.setPen(QColor(0x40, 0x40, 0x40));
  p.drawText(QRectF(0, area.top() - 8, kLeftMargin - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
             valueText(layout.largest));
  p.drawText(QRectF(0, area.bottom() - 8, kLeftMargin - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
             valueText(0));

  for (const FrequencyBar& bar : layout.bars) p.fillRect(bar.rect, kBarColour);
  // Number captions where there is room for them: every one, or every fifth.
  const double slot = area.width() / layout.bars.size();
  // E.g. 49 numbers in a 236-wide area give a slot of about 4.8, so every tenth number gets a
  // caption; number 1 is always captioned.
  const int step = slot >= 14 ? 1 : (slot >= 5 ? 5 : 10);
  QFont small = p.font();
  // The font shrinks by two points, but not below 6.
  small.setPointSizeF(std::max(6.0, small.pointSizeF() - 2));
  p.setFont(small);
  for (const FrequencyBar& bar : layout.bars) {
    if (bar.number != 1 && bar.number % step != 0) continue;
    // The caption box spreads 6 pixels past the slot on each side, so two-digit numbers fit under
    // narrow bars.
    p.drawText(
        QRectF(area.left() + slot * (bar.number - 1) - 6, area.bottom() + 1, slot + 12, kBottomMargin - 2),
        Qt::AlignHCenter | Qt::AlignTop, QString::number(bar.number));
  }

  QPen meanPen(kMeanColour, 1.5, Qt::DashLine);
  p.setPen(meanPen);
  p.drawLine(QPointF(area.left(), layout.meanY), QPointF(area.right(), layout.meanY));
  // The mean's caption on a white patch, readable over the bars.
  const QString meanText = QStringLiteral("media ") + valueText(layout.mean);
  const int meanWidth = p.fontMetrics().horizontalAdvance(meanText);
  // The caption sits at the right end, just above the mean line, and is sized from the measured
  // text width.
  const QRectF meanBox(area.right() - meanWidth - 8, layout.meanY - 16, meanWidth + 6, 14);
  p.fillRect(meanBox, QColor(255, 255, 255, 220));
  p.drawText(meanBox, Qt::AlignCenter, meanText);
}

}  // namespace brontevaskil

/*
 * Draws the distribution chart under the guarantees grid. GuaranteeChartBars does all the geometry
 * from a table, a top visible row and a rectangle, so bars can be computed without painting. The
 * widget keeps a copy of the table and that row, and setTable and clear only store them and
 * schedule a repaint. paintEvent always draws the frame, the title and the legend; it draws bars
 * from GuaranteeChartBars inside barArea() only while a table is set.
 */
#include "app/evaluation/guarantee_chart.h"

#include <QPainter>
#include <algorithm>
#include "i18n/number_format.h"

namespace brontevaskil {

namespace {

// Fixed margins: row captions on the left, percentages on the right and the title strip on top,
// all in pixels.
constexpr int kCaptionWidth = 70;  // "6 aciertos" on the left
constexpr int kShareWidth = 60;    // "100,0 %" on the right
constexpr int kTitleHeight = 18;
const QColor kOwnColour(0x1e, 0x4f, 0x8a);
const QColor kHigherColour(0xa8, 0xc4, 0xe6);

}  // namespace

std::vector<GuaranteeChartBar> GuaranteeChartBars(const GuaranteeTable& table, int topVisibleRow,
                                                  const QRectF& area) {
  std::vector<GuaranteeChartBar> bars;
  if (table.total <= 0 || area.width() <= 0 || area.height() <= 0) return bars;
  // Rows run 6 (top) to 0, so a top row outside that range is clamped to it.
  const int top = std::clamp(topVisibleRow, 0, 6);
  std::vector<int> rows;
  // Bars are listed from the top row down, skipping rows that do not exist for the table's k.
  for (int r = top; r >= 0; --r)
    if (GuaranteeTable::IndexExists(r, table.k)) rows.push_back(r);
  if (rows.empty()) return bars;

  // Draws above the top visible row belong to higher rows as well (none in a hits level).
  int64_t higher = 0;
  // The light segment of the first bar already holds every draw counted in rows above the top
  // visible one.
  for (int r = 6; r > top; --r)
    if (GuaranteeTable::IndexExists(r, table.k)) higher += table.rows[r].count;
  // Each bar gets an equal band and fills 70% of it, centred. Four bars in 100 px give bands of 25
  // px and bars 17.5 px thick.
  const double band = area.height() / static_cast<double>(rows.size());
  const double thickness = band * 0.7;
  const double total = static_cast<double>(table.total);
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = rows[i];
    GuaranteeChartBar bar;
    bar.row = r;
    bar.category = GuaranteeTable::Category(r, table.k);
    bar.higherShare = static_cast<double>(higher) / total;
    bar.ownShare = static_cast<double>(table.rows[r].count) / total;
    const double y = area.top() + band * static_cast<double>(i) + (band - thickness) / 2;
    const double higherWidth = area.width() * bar.higherShare;
    bar.higher = QRectF(area.left(), y, higherWidth, thickness);
    bar.own = QRectF(area.left() + higherWidth, y, area.width() * bar.ownShare, thickness);
    bars.push_back(bar);
    // After each bar its own count joins "higher". With total 1000, row 6 at 1 and row 5 at 20,
    // bar 6 spans 0 + 0.001 and bar 5 spans 0.001 + 0.020.
    higher += table.rows[r].count;
  }
  return bars;
}

GuaranteeChart::GuaranteeChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("picGraficoGarantias"));
  setMinimumHeight(120);
  setToolTip(QStringLiteral("Parte de los sorteos posibles que gana al menos cada premio"));
}

void GuaranteeChart::setTable(const GuaranteeTable& table, int topVisibleRow) {
  table_ = table;
  topVisibleRow_ = topVisibleRow;
  update();
}

void GuaranteeChart::clear() {
  table_.reset();
  update();
}

QRectF GuaranteeChart::barArea() const {
  // Widths and heights below zero become zero, so a cramped widget gives an empty area and
  // GuaranteeChartBars returns nothing.
  return QRectF(kCaptionWidth, kTitleHeight, std::max(0, width() - kCaptionWidth - kShareWidth),
                std::max(0, height() - kTitleHeight - 2));
}

QSize GuaranteeChart::sizeHint() const {
  return QSize(460, 150);
}

void GuaranteeChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(QColor(0x80, 0x80, 0x80));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setPen(QColor(0x40, 0x40, 0x40));
  p.drawText(QRectF(6, 0, width() - 12, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Reparto de los sorteos por su mejor premio"));
  // Legend: what the two shades of a bar stand for.
  const QFontMetrics metrics = p.fontMetrics();
  const QString ownText = QStringLiteral("este premio");
  const QString higherText = QStringLiteral("un premio mayor");
  // The legend is laid out from the right edge leftwards: the text first, then its colour swatch
  // 14 px to its left.
  qreal x = width() - 8 - metrics.horizontalAdvance(ownText);
  p.drawText(QPointF(x, kTitleHeight - 5), ownText);
  p.fillRect(QRectF(x - 14, 5, 10, 9), kOwnColour);
  x -= 24 + metrics.horizontalAdvance(higherText);
  p.drawText(QPointF(x, kTitleHeight - 5), higherText);
  p.fillRect(QRectF(x - 14, 5, 10, 9), kHigherColour);
  if (!table_) return;
  const QRectF area = barArea();
  for (const GuaranteeChartBar& bar : GuaranteeChartBars(*table_, topVisibleRow_, area)) {
    // A pale track across the whole width, so the part of the draws no bar covers still shows.
    p.fillRect(QRectF(area.left(), bar.higher.top(), area.width(), bar.higher.height()),
               QColor(0xf2, 0xf2, 0xf2));
    p.fillRect(bar.higher, kHigherColour);
    p.fillRect(bar.own, kOwnColour);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawText(
        QRectF(4, bar.higher.top() - 4, kCaptionWidth - 8, bar.higher.height() + 8),
        Qt::AlignRight | Qt::AlignVCenter,
        (bar.category == 1 ? QStringLiteral("1 acierto") : QStringLiteral("%1 aciertos").arg(bar.category)));
    // Light plus dark is the share of draws that win at least this row's prize, the row's
    // cumulative percentage.
    const double percent = (bar.higherShare + bar.ownShare) * 100.0;
    p.drawText(QRectF(area.right() + 4, bar.higher.top() - 4, kShareWidth - 6, bar.higher.height() + 8),
               Qt::AlignLeft | Qt::AlignVCenter, FormatDecimal(percent, 1) + QStringLiteral(" %"));
  }
}

}  // namespace brontevaskil

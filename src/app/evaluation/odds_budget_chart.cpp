/*
 * Draws the odds-budget chart. OddsBudgetHits picks which hit counts get a line, and
 * OddsBudgetMarks turns each level's chance into a point inside the plot area. paintEvent draws
 * the decade grid and the frame, then the level and bet labels under each column, then one
 * coloured line with dots and a key entry per hit count. setBudget and clear only store the data
 * and ask for a repaint. Each paint recomputes the marks from plotArea, so a resize needs no extra
 * call.
 */
#include "app/evaluation/odds_budget_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "i18n/number_format.h"
#include "model/guarantee_levels.h"

namespace brontevaskil {

namespace {

// Colours for the first, second and third hit count in OddsBudgetHits order; paintEvent takes the
// index modulo 3.
const QColor kLineColours[] = {QColor(0x00, 0x80, 0x00), QColor(0x00, 0x50, 0xc0), QColor(0xc0, 0x30, 0x00)};

// Maps a chance to a y coordinate on a log scale. With the 1e-6 floor the span is 6, so chance 1
// gives up=1 (the top edge) and 1e-3 gives (-3+6)/6=0.5 (the middle). Chances under the floor
// clamp to the bottom and chances over 1 clamp to the top.
double Height(double chance, const QRectF& area) {
  const double span = -std::log10(kOddsChartFloor);
  const double up = std::clamp((std::log10(chance) + span) / span, 0.0, 1.0);
  return area.bottom() - up * area.height();
}

}  // namespace

// Only counts below K are kept: k=6 gives {3,4,5}, k=4 gives {3}, and k of 3 or less gives an
// empty list, so no lines are drawn.
std::vector<int> OddsBudgetHits(int k) {
  std::vector<int> hits;
  for (int h = 3; h <= 5; ++h)
    if (h < k) hits.push_back(h);
  return hits;
}

std::vector<OddsBudgetMark> OddsBudgetMarks(const OddsBudget& budget, int k, const QRectF& area) {
  std::vector<OddsBudgetMark> marks;
  const int columns = static_cast<int>(budget.points.size());
  // With no levels or an empty area the result is empty, which also avoids dividing by zero
  // columns.
  if (columns == 0 || area.isEmpty()) return marks;
  const double step = area.width() / columns;
  for (int h : OddsBudgetHits(k)) {
    for (int i = 0; i < columns; ++i) {
      const double chance = budget.points[i].atLeastHits[h].value();
      if (chance <= 0) continue;
      // Each column is step wide and its mark sits at the column centre: with 4 levels in a
      // 400-wide area starting at x=50, column 1 sits at 50+100*1.5=200. Marks come out grouped by
      // hit count, each group in column order, and paintEvent relies on that order to join them
      // into a line.
      marks.push_back({h, i, chance, QPointF(area.left() + step * (i + 0.5), Height(chance, area))});
    }
  }
  return marks;
}

OddsBudgetChart::OddsBudgetChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("chtApuestasProbabilidades"));
  setMinimumHeight(220);
}

void OddsBudgetChart::setBudget(const OddsBudget& budget, int k) {
  budget_ = budget;
  k_ = k;
  update();
}

void OddsBudgetChart::clear() {
  budget_ = {};
  update();
}

QSize OddsBudgetChart::sizeHint() const {
  return {560, 260};
}

// The left margin is the width of the widest scale label plus 10, and the top keeps one text line
// for the key. The bottom keeps three text lines plus spacing, two of them for the labels under
// the columns.
QRectF OddsBudgetChart::plotArea() const {
  const QFontMetrics fm(font());
  return QRectF(fm.horizontalAdvance(QStringLiteral("0,0001%")) + 10, fm.height() + 8,
                width() - fm.horizontalAdvance(QStringLiteral("0,0001%")) - 20,
                height() - 3 * fm.height() - 16);
}

void OddsBudgetChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), Qt::white);
  const QRectF area = plotArea();
  if (area.isEmpty()) return;
  const QFontMetrics fm(font());
  // Decades of the scale: 100%, 10%, ... 0,0001%.
  p.setPen(QColor(0xd0, 0xd0, 0xd0));
  // Steps from 100% down by tenths. The 0.99 factor lets the last decade survive rounding from the
  // repeated division. The label's decimals are -log10 of the percentage, clamped at 0: 1e-6 is
  // 0.0001%, shown with 4 decimals; 0.1 is 10%, shown with 0 decimals.
  for (double chance = 1; chance >= kOddsChartFloor * 0.99; chance /= 10) {
    const double y = Height(chance, area);
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawText(
        QRectF(0, y - fm.height() / 2.0, area.left() - 4, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
        FormatDecimal(chance * 100, std::max(0, static_cast<int>(std::lround(-std::log10(chance * 100))))) +
            QLatin1Char('%'));
    p.setPen(QColor(0xd0, 0xd0, 0xd0));
  }
  p.setPen(QColor(0x40, 0x40, 0x40));
  p.drawRect(area);
  // The grid and frame are drawn even without a budget, so an empty chart still shows its scale.
  if (budget_.points.empty()) return;
  // Under each column: the level and the bets it takes.
  const double step = area.width() / static_cast<double>(budget_.points.size());
  for (size_t i = 0; i < budget_.points.size(); ++i) {
    const OddsBudgetPoint& point = budget_.points[i];
    // Each label box is one column wide and two lines high: the level text, then the bet count.
    const QRectF below(area.left() + step * i, area.bottom() + 4, step, 2 * fm.height());
    p.drawText(below, Qt::AlignHCenter | Qt::AlignTop,
               QString::fromStdString(GuaranteeLevelText(k_, point.level)) + QLatin1Char('\n') +
                   FormatBets(point.bets));
  }
  // One line per number of hits, with its key at the top.
  const std::vector<OddsBudgetMark> marks = OddsBudgetMarks(budget_, k_, area);
  const std::vector<int> hits = OddsBudgetHits(k_);
  double keyX = area.left();
  // Builds one path per hit count from that count's marks. A count whose chances are all zero gets
  // an empty path and only its key.
  for (size_t s = 0; s < hits.size(); ++s) {
    const QColor colour = kLineColours[s % 3];
    QPainterPath path;
    bool first = true;
    for (const OddsBudgetMark& m : marks) {
      if (m.hits != hits[s]) continue;
      if (first)
        path.moveTo(m.at);
      else
        path.lineTo(m.at);
      first = false;
    }
    p.setPen(QPen(colour, 2));
    p.drawPath(path);
    for (const OddsBudgetMark& m : marks)
      if (m.hits == hits[s]) p.drawEllipse(m.at, 3, 3);
    const QString key = QStringLiteral("al menos %1 aciertos").arg(hits[s]);
    // The key swatch is drawn with the line colour still in the pen; keyX then moves past the text
    // plus 10 pixels of gap.
    p.drawLine(QPointF(keyX, fm.height() / 2.0 + 2), QPointF(keyX + 16, fm.height() / 2.0 + 2));
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawText(QPointF(keyX + 20, fm.ascent() + 2), key);
    keyX += 30 + fm.horizontalAdvance(key);
  }
}

}  // namespace brontevaskil

/*
 * Lays out the sheet's bets as a numbered list read down each column. The constructor measures
 * once, in points, the widest entry and the line height, and from them decides how many columns
 * and rows fit the frame's body. drawPage then places the bets of one page at those positions. A
 * page holds columns times rows bets.
 */
#include "print/list_layout.h"

#include <QPainter>
#include <algorithm>

namespace brontevaskil {

namespace {

constexpr double kListPoints = 7;
constexpr double kColumnGap = 10;

QStringList ListHeader(const BetSheet& sheet) {
  QStringList lines = HeaderLines(sheet.header);
  if (sheet.hasExtras())
    lines << QStringLiteral("Tras «+», el número de %1 de cada apuesta").arg(sheet.extrasCaption);
  return lines;
}

}  // namespace

ListLayout::ListLayout(const BetSheet& sheet, const QSizeF& area)
    : sheet_(sheet), frame_(area, ListHeader(sheet)), font_(PointFont(kListPoints, true)) {
  // For example, 1234 bets give 4, so every number is right-aligned in 4 places. The max with 1
  // keeps a zero count at one digit.
  numberWidth_ = static_cast<int>(QString::number(std::max(sheet.count, 1)).size());
  const QFontMetricsF metrics = PointMetrics(font_);
  lineHeight_ = metrics.height();
  // the widest entry: the highest number, K two-digit numbers and an extra of two digits
  int chars = numberWidth_ + 2 + sheet.k() * 3 - 1;
  if (sheet.hasExtras()) chars += 5;
  columnWidth_ = metrics.horizontalAdvance(QString(chars, QLatin1Char('0')));
  const QRectF body = frame_.body();
  // n columns need n widths and n-1 gaps, so n = (width + gap) / (column + gap), rounded down, and
  // at least 1.
  columns_ = std::max(1, static_cast<int>((body.width() + kColumnGap) / (columnWidth_ + kColumnGap)));
  rows_ = std::max(1, static_cast<int>(body.height() / lineHeight_));
}

int ListLayout::pageCount() const {
  // Ceiling division: 700 bets at 360 a page give 2 pages. A zero count still gives one page, so
  // the header is printed.
  return std::max(1, (sheet_.count + betsPerPage() - 1) / betsPerPage());
}

QString ListLayout::entryText(int32_t bet) const {
  return QStringLiteral("%1. ").arg(bet, numberWidth_) + BetText(sheet_, bet);
}

void ListLayout::drawPage(QPainter& painter, int page) const {
  frame_.draw(painter, page, pageCount());
  // Unlike font_, which is used only for measuring, this font is sized for the painter's device,
  // so the drawn text matches the measured points.
  painter.setFont(PointFont(kListPoints, true, false, painter.device()));
  painter.setPen(Qt::black);
  const QRectF body = frame_.body();
  // the columns spread over the width, so that a short last column is not crowded
  const double step = columns_ > 1 ? (body.width() - columnWidth_) / (columns_ - 1) : 0;
  const int32_t first = static_cast<int32_t>(page) * betsPerPage() + 1;
  const int32_t last = std::min<int32_t>(sheet_.count, first + betsPerPage() - 1);
  for (int32_t bet = first; bet <= last; ++bet) {
    const int index = bet - first;
    // index / rows_ picks the column and index % rows_ the row, so the bets run down one column
    // before starting the next.
    const double x = body.left() + (index / rows_) * step;
    const double y = body.top() + (index % rows_) * lineHeight_;
    painter.drawText(QRectF(x, y, columnWidth_ + kColumnGap / 2, lineHeight_),
                     Qt::AlignLeft | Qt::AlignVCenter, entryText(bet));
  }
}

}  // namespace brontevaskil

/*
 * Lays out a sheet of bets as slip boxes and draws them. The constructor sizes one box from the
 * number grid and the optional extras grid, then counts how many boxes fit across and down the
 * frame's body; pageCount and drawPage both rest on that count. drawPage places the page's bets
 * across then down and hands each to drawBox, which draws the outline, title, number cells with
 * the bet's own filled, the extras box and the caption.
 */
#include "print/slip_layout.h"

#include <QPainter>
#include <algorithm>

namespace brontevaskil {

namespace {

constexpr double kCell = 14;  // points: a number's square
constexpr double kPad = 6;
constexpr double kGap = 10;  // between boxes
constexpr double kTitlePoints = 8;
constexpr double kCellPoints = 6.5;
constexpr double kCaptionPoints = 7.5;
constexpr int kNumbersPerRow = 10;
constexpr int kExtrasPerRow = 4;

// Used both when sizing the box in the constructor and when drawing it, so that the two agree.
double TitleHeight() {
  return PointMetrics(PointFont(kTitlePoints, false, true)).height() + 2;
}
double CaptionHeight() {
  return PointMetrics(PointFont(kCaptionPoints, true)).height() + 4;
}

}  // namespace

SlipLayout::SlipLayout(const BetSheet& sheet, const QSizeF& area)
    : sheet_(sheet), frame_(area, HeaderLines(sheet.header)) {
  // Clamping to 1 keeps gridColumns_ above zero, so the ceiling division below never divides by
  // zero.
  const int highest = std::max(sheet.highestNumber, 1);
  gridColumns_ = std::min(kNumbersPerRow, highest);
  // Ceiling division: 49 numbers in rows of 10 give 5 rows.
  gridRows_ = (highest + gridColumns_ - 1) / gridColumns_;
  if (sheet.hasExtras()) {
    // With no valid range from the sheet (last below first), the range runs from extraFirst_'s
    // default 0 up to the largest extra any bet carries.
    if (sheet.extraLast >= sheet.extraFirst) {
      extraFirst_ = sheet.extraFirst;
      extraLast_ = sheet.extraLast;
    } else {
      extraLast_ = 0;
      for (int32_t j = 0; j < sheet.count; ++j)
        extraLast_ = std::max<int>(extraLast_, (*sheet.extras)[static_cast<size_t>(j)]);
    }
    // Example: extras 0..9 make 10 cells, 4 columns and 3 rows.
    const int extras = extraLast_ - extraFirst_ + 1;
    extraColumns_ = std::min(kExtrasPerRow, extras);
    extraRows_ = (extras + extraColumns_ - 1) / extraColumns_;
  }
  // The extras grid sits beside the numbers after two pads; 10 number columns and 4 extra columns
  // give 140 + 12 + 56 = 208 points.
  const double gridWidth = gridColumns_ * kCell + (extraColumns_ > 0 ? kPad * 2 + extraColumns_ * kCell : 0);
  const int rows = std::max(gridRows_, extraRows_);
  box_ = QSizeF(gridWidth + 2 * kPad, TitleHeight() + rows * kCell + CaptionHeight() + 2 * kPad);
  const QRectF body = frame_.body();
  // n boxes fit when n·box + (n−1)·gap stays within the body, hence the gap added on both sides;
  // at least one box is counted even when it does not fit.
  across_ = std::max(1, static_cast<int>((body.width() + kGap) / (box_.width() + kGap)));
  down_ = std::max(1, static_cast<int>((body.height() + kGap) / (box_.height() + kGap)));
}

int SlipLayout::pageCount() const {
  // Ceiling division of bets by boxes per page; a sheet with no bets still gets one page.
  return std::max(1, (sheet_.count + betsPerPage() - 1) / betsPerPage());
}

void SlipLayout::drawPage(QPainter& painter, int page) const {
  frame_.draw(painter, page, pageCount());
  const QRectF body = frame_.body();
  // Columns spread over the whole body width, so the last box ends at the body's right edge and
  // the spacing can exceed kGap; a single column stays at the left.
  const double stepX = across_ > 1 ? (body.width() - box_.width()) / (across_ - 1) : 0;
  const double stepY = box_.height() + kGap;
  // Bets are 1-based: page 0 holds bets 1 to betsPerPage.
  const int32_t first = static_cast<int32_t>(page) * betsPerPage() + 1;
  const int32_t last = std::min<int32_t>(sheet_.count, first + betsPerPage() - 1);
  for (int32_t bet = first; bet <= last; ++bet) {
    const int index = bet - first;  // across, then down, as a slip's boxes are numbered
    const QPointF corner(body.left() + (index % across_) * stepX, body.top() + (index / across_) * stepY);
    drawBox(painter, QRectF(corner, box_), bet);
  }
}

void SlipLayout::drawBox(QPainter& painter, const QRectF& box, int32_t bet) const {
  const QPaintDevice* device = painter.device();
  const QColor ink(0xb0, 0x20, 0x20);  // the red of a printed slip
  painter.setPen(QPen(ink, 0.8));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(box, 3, 3);
  painter.setFont(PointFont(kTitlePoints, false, true, device));
  const double title = TitleHeight();
  painter.drawText(QRectF(box.left() + kPad, box.top() + kPad / 2, box.width() - 2 * kPad, title),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Apuesta %1").arg(bet));

  const int k = sheet_.k();
  const uint8_t* numbers = sheet_.bets->bet(bet);
  const double top = box.top() + kPad / 2 + title;
  painter.setFont(PointFont(kCellPoints, false, false, device));
  const auto cell = [&](const QRectF& r, int value, bool filled) {
    painter.setPen(QPen(ink, 0.5));
    painter.setBrush(filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    painter.drawRect(r.adjusted(1, 1, -1, -1));
    painter.setPen(filled ? Qt::white : ink);
    painter.drawText(r, Qt::AlignCenter, QString::number(value));
  };
  // the bet's numbers ascend: one pass marks them while the grid is drawn
  int p = 0;
  // p only moves forward, so marking costs one pass over the bet. Example bet 3, 17, 40: at n = 17
  // p has passed 3 and rests on 17, which is filled.
  for (int n = 1; n <= sheet_.highestNumber; ++n) {
    while (p < k && numbers[p] < n) ++p;
    const bool filled = p < k && numbers[p] == n;
    const int i = n - 1;
    cell(QRectF(box.left() + kPad + (i % gridColumns_) * kCell, top + (i / gridColumns_) * kCell, kCell,
                kCell),
         n, filled);
  }
  if (extraColumns_ > 0) {
    // Same offset as reserved in the constructor's width: the number grid plus two pads.
    const double left = box.left() + kPad + gridColumns_ * kCell + kPad * 2;
    painter.setPen(ink);
    painter.setFont(PointFont(kCellPoints, false, false, device));
    painter.drawText(QRectF(left - 2, box.top() + kPad / 2, extraColumns_ * kCell + 4, title),
                     Qt::AlignLeft | Qt::AlignVCenter, sheet_.extrasCaption);
    painter.setPen(QPen(ink, 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(left - 2, top - 2, extraColumns_ * kCell + 4, extraRows_ * kCell + 4));
    // The extras are indexed by bet − 1 because bets are 1-based.
    const int extra = (*sheet_.extras)[static_cast<size_t>(bet - 1)];
    for (int e = extraFirst_; e <= extraLast_; ++e) {
      const int i = e - extraFirst_;
      cell(QRectF(left + (i % extraColumns_) * kCell, top + (i / extraColumns_) * kCell, kCell, kCell), e,
           e == extra);
    }
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Qt::black);
  painter.setFont(PointFont(kCaptionPoints, true, false, device));
  // The caption goes below the taller of the two grids.
  const double rows = std::max(gridRows_, extraRows_);
  painter.drawText(QRectF(box.left() + kPad, top + rows * kCell + 2, box.width() - 2 * kPad, CaptionHeight()),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1. ").arg(bet) + BetText(sheet_, bet));
}

}  // namespace brontevaskil

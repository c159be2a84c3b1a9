// The bets as a player fills the slips of the game: each bet a box with the numbers 1..V in
// rows of ten, its own numbers filled, its extra number filled in a box of the game's extras
// beside them, and the bet written out below so that a glance checks it. A page is a sheet
// of as many boxes as fit on it.
#pragma once

#include <QFont>

#include "print/bet_sheet.h"
#include "print/page_frame.h"

namespace brontevaskil {

class SlipLayout final : public SheetLayout {
 public:
  SlipLayout(const BetSheet& sheet, const QSizeF& area);

  int pageCount() const override;
  void drawPage(QPainter& painter, int page) const override;

  int boxesAcross() const { return across_; }
  int boxesDown() const { return down_; }
  int betsPerPage() const { return across_ * down_; }

 private:
  void drawBox(QPainter& painter, const QRectF& box, int32_t bet) const;

  const BetSheet& sheet_;
  PageFrame frame_;
  int gridColumns_ = 10;
  int gridRows_ = 5;
  // The extras shown in the box: the game's, or 0 up to the highest the bets carry when the
  // game names none.
  int extraFirst_ = 0;
  int extraLast_ = -1;
  int extraColumns_ = 0;  // 0 when the bets carry no extra
  int extraRows_ = 0;
  QSizeF box_;
  int across_ = 1;
  int down_ = 1;
};

}  // namespace brontevaskil

// The bets as a numbered list, in as many columns as the page is wide and read down each
// column: "  12. 03 07 12 18 23 27 + 5". Several hundred bets a page at a size that reads well.
#pragma once

#include <QFont>

#include "print/bet_sheet.h"
#include "print/page_frame.h"

namespace brontevaskil {

class ListLayout final : public SheetLayout {
 public:
  // `area`: the printable area in points.
  ListLayout(const BetSheet& sheet, const QSizeF& area);

  int pageCount() const override;
  void drawPage(QPainter& painter, int page) const override;

  int columns() const { return columns_; }
  int rowsPerColumn() const { return rows_; }
  int betsPerPage() const { return columns_ * rows_; }

 private:
  QString entryText(int32_t bet) const;

  const BetSheet& sheet_;
  PageFrame frame_;
  QFont font_;
  int numberWidth_ = 1;  // digits of the highest bet number
  double lineHeight_ = 0;
  double columnWidth_ = 0;
  int columns_ = 1;
  int rows_ = 1;
};

}  // namespace brontevaskil

// The prize distribution under the guarantees grid: one small stacked bar per row, showing
// the share of candidate draws whose best result is a higher row (light) and the share whose
// best result is exactly this row (dark); together they are the row's cumulative percentage.
#pragma once

#include <QRectF>
#include <QWidget>
#include <optional>
#include <vector>

#include "evaluation/guarantee_table.h"

namespace brontevaskil {

struct GuaranteeChartBar {
  int row = 6;             // 6..0, as in the grid
  int category = 6;        // the hits the row stands for
  double higherShare = 0;  // 0..1: draws whose best result is a higher row
  double ownShare = 0;     // 0..1: draws whose best result is this row
  QRectF higher;           // the light segment, from the left edge of the area
  QRectF own;              // the dark segment, right after it
};

// One bar per row that exists for the table's K and is not above `topVisibleRow`, top to
// bottom in equal bands of `area`; a segment's width is its share of the area's width.
// Nothing for a table without candidate draws or an empty area.
std::vector<GuaranteeChartBar> GuaranteeChartBars(const GuaranteeTable& table, int topVisibleRow,
                                                  const QRectF& area);

class GuaranteeChart : public QWidget {
  Q_OBJECT

 public:
  explicit GuaranteeChart(QWidget* parent = nullptr);

  void setTable(const GuaranteeTable& table, int topVisibleRow);
  void clear();
  bool hasTable() const { return table_.has_value(); }
  // The area the bars are drawn in (the widget minus the row captions and share texts).
  QRectF barArea() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<GuaranteeTable> table_;
  int topVisibleRow_ = 6;
};

}  // namespace brontevaskil

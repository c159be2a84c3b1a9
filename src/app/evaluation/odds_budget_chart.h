// "Apuestas y probabilidades": for each guarantee level, the bets it takes (under the axis)
// and the chance of at least 3, 4 and 5 right over the whole game, one line for each, on a
// logarithmic scale so that a 5 in ten thousand and a 3 in four both read.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <vector>

#include "pipeline/odds_budget.h"

namespace brontevaskil {

struct OddsBudgetMark {
  int hits = 3;        // the line: at least this many right
  int pointIndex = 0;  // the level's place in the budget
  double chance = 0;   // 0..1
  QPointF at;          // where the mark is drawn
};

// The hits drawn, best last: 3, 4 and 5, or fewer when K is small.
std::vector<int> OddsBudgetHits(int k);

// Marks at equal steps across `area`, one column per level; the height is log10 of the
// chance between kOddsChartFloor (bottom) and 1 (top). Chances of 0 are not drawn.
inline constexpr double kOddsChartFloor = 1e-6;
std::vector<OddsBudgetMark> OddsBudgetMarks(const OddsBudget& budget, int k, const QRectF& area);

class OddsBudgetChart : public QWidget {
  Q_OBJECT

 public:
  explicit OddsBudgetChart(QWidget* parent = nullptr);

  void setBudget(const OddsBudget& budget, int k);
  void clear();
  bool hasBudget() const { return !budget_.points.empty(); }
  const OddsBudget& budget() const { return budget_; }
  QRectF plotArea() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  OddsBudget budget_;
  int k_ = 6;
};

}  // namespace brontevaskil

// The filter backtest as bars: for each filter (and all together) the share of all the game's
// combinations it removes beside the share of past draws it would have removed.
#pragma once

#include <QWidget>
#include <vector>

namespace brontevaskil {

struct FilterBar {
  QString name;
  double combinationShare = 0;  // 0..1
  double drawShare = 0;         // 0..1
};

class FilterBars : public QWidget {
  Q_OBJECT

 public:
  explicit FilterBars(QWidget* parent = nullptr);
  void setBars(std::vector<FilterBar> bars);
  const std::vector<FilterBar>& bars() const { return bars_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<FilterBar> bars_;
};

}  // namespace brontevaskil

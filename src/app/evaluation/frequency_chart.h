// The number frequencies of the analysis window as a bar chart: one bar per number 1..the
// game's highest, heights proportional to how many bets hold the number, and the mean as a
// line. The axis texts follow the window's view (counts or percentages of the bets).
#pragma once

#include <QRectF>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "evaluation/analysis.h"
#include "model/base_combination.h"

namespace brontevaskil {

struct FrequencyBar {
  int number = 1;
  int32_t count = 0;
  QRectF rect;  // bottom on the area's bottom; height count / largest count × area height
};

struct FrequencyChartLayout {
  std::vector<FrequencyBar> bars;  // numbers 1..highest in order; empty when nothing to draw
  double mean = 0;                 // mean count over the numbers the bets hold
  double meanY = 0;                // the mean line's height in the area (meaningful with bars)
  int32_t largest = 0;             // the count of the tallest bar
};

// Bars for numbers 1..`highest` (clamped to 1..90) in equal slots of `area`; numbers above
// `highest` get none. Nothing when no number has a count or the area is empty.
FrequencyChartLayout LayOutFrequencyChart(const std::array<int32_t, kMaxNumber + 1>& counts, int highest,
                                          const QRectF& area);

class FrequencyChart : public QWidget {
  Q_OBJECT

 public:
  explicit FrequencyChart(QWidget* parent = nullptr);

  void setCounts(const AnalysisCounts& counts, int highest);
  void setView(AnalysisView view);
  AnalysisView view() const { return view_; }
  // What the counts are of, for the title ("Apuestas que contienen cada número" by default;
  // the history's statistics count draws): the count title and the share title.
  void setTitles(const QString& counts, const QString& shares);
  QRectF barArea() const;
  // The text of an axis value in the current view: the count, or its share of the bets.
  QString valueText(double count) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AnalysisCounts counts_;
  int highest_ = 49;
  AnalysisView view_ = AnalysisView::Counts;
  QString countsTitle_ = QStringLiteral("Apuestas que contienen cada número");
  QString sharesTitle_ = QStringLiteral("% de apuestas que contienen cada número");
};

}  // namespace brontevaskil

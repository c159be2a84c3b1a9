// The balance of a system over past draws (winnings so far minus cost so far) as a line,
// with the zero line: above it the system would have paid for itself.
#pragma once

#include <QPolygonF>
#include <QRectF>
#include <QWidget>
#include <vector>

namespace brontevaskil {

// The points of `balance` spread over `area` left to right, scaled between the lowest and
// highest value (zero always inside the range); `zeroY` receives the height of zero.
QPolygonF BalancePoints(const std::vector<double>& balance, const QRectF& area, double* zeroY = nullptr);

class BalanceChart : public QWidget {
  Q_OBJECT

 public:
  explicit BalanceChart(QWidget* parent = nullptr);
  void setBalance(std::vector<double> balance, QString firstDate, QString lastDate);
  QSize sizeHint() const override { return {520, 200}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<double> balance_;
  QString first_, last_;
};

}  // namespace brontevaskil

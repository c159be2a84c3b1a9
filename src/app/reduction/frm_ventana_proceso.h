// The reduction window "Reduciendo...": shows the level, the best bet count, the cycle, a
// progress bar and the stop image while a reduction (and the exact-count adjustment) runs
// on a worker. It cannot be closed from its title bar while the run goes on; the program
// closes it with finish() when the run is over.
#pragma once

#include <QDialog>

class QLabel;

namespace brontevaskil {

class ProgressPanel;

class frmVentanaProceso : public QDialog {
  Q_OBJECT

 public:
  explicit frmVentanaProceso(QWidget* parent = nullptr);

  // The level as K + " (n)" for level n, otherwise (K−ℓ) + " (n-" + ℓ + ")".
  static QString LevelText(int k, int level);

  void start(int k, int level, int32_t conditionedCount);
  void setBetCount(int32_t count);
  void setBestFound(int32_t count, const QString& foundInText);
  void setCycleText(const QString& text);
  void setPercent(int percent);
  // The exact-count adjustment: no stop from here on.
  void beginAdjustment(const QString& caption);
  // Closes the window as the program (the close box stays refused until then).
  void finish();

  bool stopRequested() const { return stopRequested_; }
  ProgressPanel* progressPanel() const { return panel_; }

 signals:
  void stopClicked();

 protected:
  void reject() override;

 private:
  QLabel* level_;
  QLabel* bets_;
  QLabel* cycles_;
  ProgressPanel* panel_;
  bool stopRequested_ = false;
  bool finished_ = false;
};

}  // namespace brontevaskil

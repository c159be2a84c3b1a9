// The reduction window "Reduciendo...": shows the level, the best bet count, the cycle, a
// progress bar and the stop image while a reduction (and the exact-count adjustment) runs
// on a worker. It cannot be closed from its title bar while the run goes on; the program
// closes it with finish() when the run is over.
#pragma once

#include <QDialog>

#include "model/progress_reporter.h"

class QLabel;

namespace brontevaskil {

class ProgressPanel;

class frmVentanaProceso : public QDialog {
  Q_OBJECT

 public:
  explicit frmVentanaProceso(QWidget* parent = nullptr);

  // The level as K + " (n)" for level n, otherwise (K−ℓ) + " (n-" + ℓ + ")".
  static QString LevelText(int k, int level);

  // `cycles` and `optimise`: what a stop does, said in words under the counts.
  void start(int k, int level, int32_t conditionedCount, bool cycles = false, bool optimise = false);
  // What the stop does in this run, for the player ("" when it simply ends the run).
  static QString StopNote(bool cycles, bool optimise);
  // Shows the run's state: the best count (the conditioned count before the first pass ends)
  // with the cycle that found it as tool tip, the finished cycles or "Analizando ...", the bar;
  // from the adjustment to an exact count on, its caption and no stop image.
  void showStatus(const RunStatus& status);
  // Beside the count: the fewest bets any system with this guarantee can have (0: nothing).
  void showLowerBound(int32_t bets);
  // Beside it: the fewest bets known for this full system (the library's or the published
  // best); 0 or nothing hides it.
  void showBestKnown(int32_t bets);
  // Closes the window as the program (the close box stays refused until then).
  void finish();

  bool stopRequested() const { return stopRequested_; }
  ProgressPanel* progressPanel() const { return panel_; }

 signals:
  void stopClicked();

 protected:
  void reject() override;

 private:
  void showCaption(const QString& text);
  // Widens the window to what its labels need: a count is never cut.
  void fitToContents();
  QLabel* level_;
  QLabel* bets_;
  QLabel* lowerBound_;
  QLabel* bestKnown_;
  QLabel* cycles_;
  QLabel* stopNote_;
  ProgressPanel* panel_;
  bool stopRequested_ = false;
  bool finished_ = false;
  bool adjusting_ = false;
  bool optimising_ = false;
};

}  // namespace brontevaskil

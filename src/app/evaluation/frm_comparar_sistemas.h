// "Comparar sistemas": the current system (A) beside another (B) over the same marked
// numbers: bets and cost, the guarantees, the exact odds over the whole game and, with past
// draws, their totals; and which is cheaper for the same guarantee, in one sentence. B comes
// from a bet file; another window (the library of systems) hands one over with setSystemB().
#pragma once

#include <QDialog>
#include <memory>

#include "app/evaluation/evaluation_inputs.h"
#include "evaluation/past_draw.h"
#include "model/bet_table.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace brontevaskil {

class BackgroundRun;
class Dialogs;
struct CompareJob;

class frmCompararSistemas : public QDialog {
  Q_OBJECT

 public:
  // `inputs` and `dialogs` must outlive the window; `drawShape` describes inputs.pastDraws.
  frmCompararSistemas(const EvaluationInputs& inputs, const DrawShape& drawShape, Dialogs& dialogs,
                      QWidget* parent = nullptr);
  ~frmCompararSistemas() override;

  // System B (number-coded, K numbers a bet) and how the window names it.
  void setSystemB(const BetTable& bets, const QString& name);
  const BetTable& systemB() const { return b_; }
  bool isRunning() const;
  BackgroundRun* backgroundRun() const { return run_; }

  // Commands, as the buttons run them.
  void openSystemB();  // "Abrir sistema B ..."
  void compare();      // "Comparar"
  void requestStop();

 private:
  void setBusy(bool busy);
  void onRunFinished();

  const EvaluationInputs& in_;
  DrawShape drawShape_;
  Dialogs& dialogs_;
  BetTable b_{6, BetCoding::Number};
  QString nameB_;
  BackgroundRun* run_ = nullptr;
  std::shared_ptr<CompareJob> job_;

  QLabel* lblSistemaA_ = nullptr;
  QLabel* lblSistemaB_ = nullptr;
  QPushButton* cmdAbrirSistemaB_ = nullptr;
  QPushButton* cmdComparar_ = nullptr;
  QProgressBar* barComparar_ = nullptr;
  QPushButton* cmdDetenerComparar_ = nullptr;
  QLabel* lblVeredicto_ = nullptr;
  QPlainTextEdit* txtComparacion_ = nullptr;
  QPushButton* cmdVolver_ = nullptr;
};

}  // namespace brontevaskil

// "Probabilidades en el juego", a tab of the guarantees window: the exact chances of each
// prize of the current system over every draw of the game, what a euro returns, the same
// for as many bets at random and for the full system, and the chart "Apuestas y
// probabilidades" that sets the bets of each guarantee level against their chances.
#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/evaluation/evaluation_inputs.h"
#include "evaluation/prize_table.h"
#include "print/report_layout.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace brontevaskil {

class BackgroundRun;
class OddsBudgetChart;
struct GameOddsJob;
struct OddsBudgetJob;

class GameOddsPanel : public QWidget {
  Q_OBJECT

 public:
  // `inputs` must outlive the panel. The prize table is the one kept for the game type.
  explicit GameOddsPanel(const EvaluationInputs& inputs, QWidget* parent = nullptr);
  ~GameOddsPanel() override;

  bool isRunning() const;
  BackgroundRun* backgroundRun() const { return run_; }
  const PrizeShape& shape() const { return shape_; }
  void setPrizeTable(const PrizeTable& prizes) { prizes_ = prizes; }
  // How the panel runs the prize-table window (the window's dialogs, so tests can answer it).
  void setWindowRunner(std::function<int(QDialog&)> run) { runWindow_ = std::move(run); }

  // Commands, as the buttons run them.
  void calculate();    // the table
  void chartBudget();  // "Apuestas y probabilidades"
  void requestStop();
  void editPrizes();  // "Tabla de premios ...": the table kept for the game type
  // The table, its totals and the chart as a report, for "Guardar como PDF ...".
  ReportDocument pdfReport() const;

 signals:
  // "Guardar como PDF ..." was pressed: the window asks where and writes pdfReport().
  void pdfRequested();
  // A run started (true) or ended (false): the window locks what must not change meanwhile.
  void busyChanged(bool busy);

 private:
  void setBusy(bool busy);
  void onRunFinished();
  void showOdds(const GameOddsJob& job);

  const EvaluationInputs& in_;
  PrizeShape shape_;
  PrizeTable prizes_;
  BackgroundRun* run_ = nullptr;
  std::shared_ptr<GameOddsJob> oddsJob_;
  std::shared_ptr<OddsBudgetJob> budgetJob_;

  QLabel* lblJuego_ = nullptr;
  QPushButton* cmdCalcularProbabilidades_ = nullptr;
  QPushButton* cmdApuestasProbabilidades_ = nullptr;
  QProgressBar* barProbabilidades_ = nullptr;
  QPushButton* cmdDetenerProbabilidades_ = nullptr;
  QPushButton* cmdPremios_ = nullptr;
  QPushButton* cmdGuardarPDF_ = nullptr;
  std::function<int(QDialog&)> runWindow_ = [](QDialog& window) { return window.exec(); };
  QTableWidget* tblProbabilidades_ = nullptr;
  QLabel* lblAlgunPremio_ = nullptr;
  QLabel* lblDevolucion_ = nullptr;
  QLabel* lblComparacion_ = nullptr;
  QLabel* lblReparto_ = nullptr;
  OddsBudgetChart* chart_ = nullptr;
};

}  // namespace brontevaskil

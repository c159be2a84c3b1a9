// "Comprobar en sorteos pasados": the reduced system against every past draw of a date range
// (prizes by category as the scrutiny counts them, cost against winnings from the player's
// prize table, the best draws, the balance over time), and the enabled filters against the
// same draws: the share of past draws each would have removed beside the share of all
// combinations it removes. Both runs go on a worker and can be stopped.
#pragma once

#include <QDialog>
#include <vector>

#include "app/evaluation/evaluation_inputs.h"
#include "evaluation/backtest.h"
#include "filters/filter_settings.h"
#include "model/game_type.h"
#include "pipeline/filter_backtest.h"

class QDateEdit;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSettings;

namespace brontevaskil {

class BackgroundRun;
class BalanceChart;
class Dialogs;
class DrawHistory;
class FilterBars;

class frmComprobarSorteos : public QDialog {
  Q_OBJECT

 public:
  // Everything given must outlive the window.
  frmComprobarSorteos(const EvaluationInputs& inputs, const GameType& game, const FilterSettings& filters,
                      DrawHistory& history, QSettings& settings, Dialogs& dialogs, QWidget* parent = nullptr);
  ~frmComprobarSorteos() override;

  // Commands, as the controls run them.
  void setRange(int32_t from, int32_t to);  // the date boxes, yyyymmdd
  void runBacktest();                       // "&Comprobar"
  void runFilterBacktest();                 // "Comprobar &filtros"
  void editPrizes();                        // "Tabla de &premios ..."
  void stop();                              // "&Detener"
  void savePdf();                           // "Guardar como PDF ...": totals and balance
  void waitForRun();                        // tests: until the running job has ended

  const BacktestResult& result() const { return result_; }
  const FilterBacktestResult& filterResult() const { return filterResult_; }
  const std::vector<PastDraw>& draws() const { return draws_; }
  QString resultText() const;
  QString verdictText() const;

 protected:
  void reject() override;  // no closing while a run goes on

 private:
  void loadDraws();
  void setRunning(bool running);
  void showBacktest();
  void showFilterBacktest();
  PrizeShape prizeShape() const;

  const EvaluationInputs& in_;
  GameType game_;
  DrawShape shape_;
  const FilterSettings& filters_;
  DrawHistory& history_;
  QSettings& settings_;
  Dialogs& dialogs_;
  std::vector<PastDraw> draws_;
  PrizeTable prizes_;
  BacktestResult result_;
  FilterBacktestResult filterResult_;
  BackgroundRun* run_ = nullptr;

  QDateEdit* dtpDesde_ = nullptr;
  QDateEdit* dtpHasta_ = nullptr;
  QLabel* lblSorteos_ = nullptr;
  QPushButton* cmdComprobar_ = nullptr;
  QPushButton* cmdFiltros_ = nullptr;
  QPushButton* cmdPremios_ = nullptr;
  QPushButton* cmdDetener_ = nullptr;
  QPushButton* cmdGuardarPDF_ = nullptr;
  QPushButton* cmdVolver_ = nullptr;
  QProgressBar* barProgreso_ = nullptr;
  QPlainTextEdit* txtResultado_ = nullptr;
  QListWidget* lstMejores_ = nullptr;
  BalanceChart* picBalance_ = nullptr;
  FilterBars* picFiltros_ = nullptr;
  QLabel* lblVeredicto_ = nullptr;
};

}  // namespace brontevaskil

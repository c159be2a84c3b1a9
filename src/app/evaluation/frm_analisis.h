// "ANALISIS": how often each number (and each attached extra number) occurs in the current
// system, as counts or as percentages of the bets, beside a bar chart of the same
// frequencies; the grid is written as a report on request. Changes nothing.
#pragma once

#include <QDialog>
#include <array>

#include "app/evaluation/evaluation_inputs.h"
#include "evaluation/analysis.h"

class QLabel;
class QPushButton;
class QWidget;

namespace brontevaskil {

class ClickImage;
class Dialogs;
class FrequencyChart;
class Opener;

class frmAnalisis : public QDialog {
  Q_OBJECT

 public:
  // `inputs`, `dialogs` and `opener` must outlive the window.
  frmAnalisis(const EvaluationInputs& inputs, Dialogs& dialogs, Opener& opener, QWidget* parent = nullptr);

  AnalysisView view() const { return view_; }
  const AnalysisCounts& counts() const { return counts_; }
  bool extrasShown() const { return showExtras_; }
  // Whether extra `d` has its count shown (and reported).
  bool extraShown(int d) const;

  // Commands, as the controls run them.
  void switchView();  // cmdSwitch
  void showReport();  // cmdVerAnalisis
  void savePdf();     // cmdGuardarPDF: the grid's report and the chart

 private:
  void buildLayout();
  void showValues();
  void showValue(QLabel* label, int32_t count);
  AnalysisReportInput reportInput() const;

  const EvaluationInputs& in_;
  Dialogs& dialogs_;
  Opener& opener_;
  AnalysisCounts counts_;
  AnalysisView view_ = AnalysisView::Counts;
  bool showExtras_ = false;

  QLabel* lblNumeros_ = nullptr;
  std::array<QLabel*, kMaxNumber> lblNumero_{};
  std::array<QLabel*, kMaxNumber> lblN_{};
  QWidget* picVentanaReintegros_ = nullptr;
  QLabel* lblTitReintegros_ = nullptr;
  std::array<QLabel*, kAnalysisExtras> lblReintegro_{};
  std::array<QLabel*, kAnalysisExtras> lblR_{};
  FrequencyChart* chart_ = nullptr;
  QPushButton* cmdSwitch_ = nullptr;
  ClickImage* cmdVerAnalisis_ = nullptr;
  QPushButton* cmdGuardarPDF_ = nullptr;
  QPushButton* cmdVolver_ = nullptr;
};

}  // namespace brontevaskil

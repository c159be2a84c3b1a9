// "Cálculo de Garantías y de Porcentajes": runs the guarantees engine over the chosen list of
// possible draws against the current system on a worker thread, shows the table as a grid,
// a copyable summary and a chart, and writes it as a tabulated report.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

#include "app/evaluation/evaluation_inputs.h"
#include "evaluation/guarantee_texts.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace brontevaskil {

class BackgroundRun;
class ClickImage;
class Dialogs;
class GameOddsPanel;
class GuaranteeChart;
class HolesPanel;
class Opener;
class ProgressPanel;
struct GuaranteeRunJob;
struct HitsLevelRun;

class frmGarantiasTOTAL : public QDialog {
  Q_OBJECT

 public:
  // `inputs`, `dialogs` and `opener` must outlive the window.
  frmGarantiasTOTAL(const EvaluationInputs& inputs, Dialogs& dialogs, Opener& opener,
                    QWidget* parent = nullptr);
  ~frmGarantiasTOTAL() override;

  // Bonoloto: the hits-level selector offers the levels 1..6 and "Todas".
  bool hitsMode() const { return hitsMode_; }
  bool isRunning() const;
  BackgroundRun* backgroundRun() const { return run_; }
  // The tab "Probabilidades en el juego".
  GameOddsPanel* oddsPanel() const { return odds_; }
  // The tab "Agujeros".
  HolesPanel* holesPanel() const { return holes_; }
  // The table shown, if any.
  const std::optional<GuaranteeTable>& table() const { return table_; }

  // Commands, as the controls run them.
  void chooseBasis(int option);  // a click on optTipoGarantias i
  void calculate();              // "&Calcular"
  void requestStop();            // the stop image
  void showReport();             // the report image
  void savePdf();                // "Guardar como PDF ...": the table and its chart
  void leave();                  // "&Volver"

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildLayout();
  QWidget* buildGrid();
  void fillTitles();
  int selectedOption() const;
  // The imported bets (option 1) are a basis only for a base from a file.
  bool basisOffered(int option) const;
  int selectedLevel() const;  // 0 = "Todas", else m
  int topVisibleRow() const;
  void onLevelChanged(int index);
  void applyRowVisibility();
  void setBusy(bool busy);
  void clearResults();
  void showView(const GuaranteeTable& table, const GuaranteeView& view);
  void startAllLevels();
  void onLevelDone(const HitsLevelRun& run);
  void onRunFinished();
  void placeProgressPanel();
  QString reportFolder() const;

  const EvaluationInputs& in_;
  Dialogs& dialogs_;
  Opener& opener_;
  bool hitsMode_ = false;
  bool batch_ = false;
  bool reportFailed_ = false;  // a level report of "Todas" could not be written
  int32_t fullCount_ = 0;
  std::optional<GuaranteeTable> table_;
  std::optional<GuaranteeView> view_;
  BackgroundRun* run_ = nullptr;
  std::shared_ptr<GuaranteeRunJob> job_;

  QTabWidget* tabs_ = nullptr;
  GameOddsPanel* odds_ = nullptr;
  HolesPanel* holes_ = nullptr;
  QLabel* lblApuestasActuales_ = nullptr;
  QLabel* lblTituloApuestas_ = nullptr;
  QWidget* picOpciones_ = nullptr;
  std::array<QRadioButton*, 3> optTipoGarantias_{};
  std::array<QLabel*, 3> lblTitulo_{};
  QComboBox* cboTipoGarantias_ = nullptr;
  QLabel* lblDe_ = nullptr;
  std::array<QLabel*, 7> lblApu_{};
  std::array<QLabel*, 7> lblPor_{};
  std::array<std::array<QLabel*, 7>, 7> lblde_{};  // [row][column]
  GuaranteeChart* chart_ = nullptr;
  QPlainTextEdit* txtResumen_ = nullptr;
  QPushButton* cmdCalcularGarantias_ = nullptr;
  ClickImage* cmdVerInformeTabulado_ = nullptr;
  QPushButton* cmdGuardarPDF_ = nullptr;
  QPushButton* cmdVolver_ = nullptr;
  ProgressPanel* picVentanaGarantias_ = nullptr;
};

}  // namespace brontevaskil

// The main window: shows the open base (a BaseDocument) and starts every command. It keeps no
// state of the base of its own: handlers call the document's operations and the panels are
// redrawn from the document when it announces a change. Its code is split by panel:
// frm_principal_*.cpp.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "app/evaluation/evaluation_inputs.h"
#include "app/main/game_list.h"
#include "document/base_document.h"
#include "model/game_type.h"
#include "model/message.h"
#include "model/progress_reporter.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace brontevaskil {

class BackgroundRun;
class ClickImage;
class Dialogs;
class DrawHistory;
class NumberGrid;
class Opener;
class ProgressPanel;
class ToolbarImage;
class RunController;
class frmVentanaProceso;
struct BetWriteJob;
struct ImportJob;
struct StreamJob;

struct AppEdition {
  QString versionLabel;  // "7.0Z" or "7.0Z Mini"
  bool fixed = false;    // the fixed Primitiva/Bonoloto edition
};

class frmPrincipal : public QMainWindow {
  Q_OBJECT

 public:
  // `dialogs` and `opener` must outlive the window.
  frmPrincipal(const AppEdition& edition, Dialogs& dialogs, Opener& opener, QWidget* parent = nullptr);
  ~frmPrincipal() override;

  const AppEdition& edition() const { return edition_; }
  // The open base; other windows read and change it through its operations.
  BaseDocument& document() const { return *doc_; }
  const BaseCombination& base() const { return doc_->base(); }
  const WinningDraw& winningDraw() const { return doc_->winningDraw(); }
  int32_t initialCount() const { return doc_->initialCount(); }
  int32_t conditionedCount() const { return doc_->conditionedCount(); }
  int32_t reducedCount() const { return doc_->reducedCount(); }
  const BetTable& reducedTable() const { return doc_->reduced(); }
  const ReductionOptions& reductionOptions() const { return doc_->reductionOptions(); }
  const EliminationCounts& eliminationCounts() const { return doc_->eliminationCounts(); }
  bool isBusy() const { return doc_->isBusy(); }
  // The running job, its progress and its stop.
  RunController* runController() const { return runs_; }
  BackgroundRun* backgroundRun() const;
  frmVentanaProceso* reductionWindow() const { return reductionWindow_; }
  // How many reduction windows this window has opened (one per reducing computation).
  int reductionWindowsOpened() const { return reductionWindowsOpened_; }

  // Commands, as the menus and images run them.
  void markNumber(int number);  // a click on a number of the grid
  void toggleRow(int row);
  void toggleColumn(int column);
  void markAll();
  void clearMarks();
  void markAtRandom();
  void computeSystem();
  void stopRun();
  void newBase();
  void openBase();
  void saveBase();
  void importBets();
  void exportBets();  // "Exportar apuestas en ASCII ..."
  void printBets();   // "Imprimir apuestas ...": preview, printer or PDF
  void showFilterSummary();
  void showFilterList();  // "Filtros": the filter list and, from it, every filter window
  void showEliminatedReport();
  void openManual();
  void openWebSite();
  void openTwitter();
  void showAbout();
  void showAuthor();
  void showReductionOptions();
  void openEvaluation(int which);  // 0 guarantees, 1 scrutiny, 2 analysis, 3 stamping
  void openHistory();              // "Histórico de sorteos"
  void openBacktest();             // "Comprobar en sorteos pasados"
  void openComparison();           // "Comparar sistemas ..."
  void openSystemLibrary();        // "Biblioteca de sistemas"
  // The draw history, opened on first use (the user's data folder unless a path was set).
  DrawHistory* history();
  void setHistoryPath(const QString& path) { historyPath_ = path; }
  // The reduced bets written after a computation when the auto-save box is ticked.
  void autoSaveBets();
  // What the evaluation windows read of the open base.
  EvaluationInputs evaluationInputs() const;
  void exitProgram();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Generate-to-disk: the file chosen, the space checked, the stream run on the worker.
  void computeToDisk();
  bool checkDiskSpace(const QString& path);
  void finishStream(StreamJob& job);
  // The extras written beside the bets (attached first when needed), or nullptr; `refusal`
  // receives the reason when they are attached but cannot be.
  const std::vector<uint8_t>* extrasForOutput(QString* refusal);
  // Says in the status bar that the bets go without extras when the attach switch is ticked
  // with nothing marked.
  void noteExtrasOff();
  // In the status bar: how the bets carry the marked extras, or why the check that runs before
  // the scrutiny, the analysis, the export and the stamping will refuse them.
  void noteMarkedExtras();
  // Export and auto-save: the reduced bets written on the worker, with the wait panel's bar
  // and stop; `done` is the status text shown when the file is in place.
  void startBetWrite(const QString& path, const std::vector<uint8_t>* extras, const QString& done,
                     bool autoSave = false);
  void finishBetWrite(BetWriteJob& job);
  // "Imprimir apuestas ..." in the menu and beside the save options, enabled with bets to print.
  QPushButton* buildPrintButton(QWidget* parent);
  void showPrintCommands();

  // Layout, one builder per panel.
  void buildMenus();
  QWidget* buildToolbar();
  QWidget* buildBasePanel();
  QWidget* buildNumbersPanel();
  QWidget* buildCombinationPanel();
  QWidget* buildExtrasPanel();
  QWidget* buildBetsPanel();
  void applyLook();

  // Start-up in its fixed order.
  void startUp();

  // Redrawing from the document: what changed, panel by panel.
  void redraw(BaseDocument::Changes what);
  void showMarks();
  void showShape();
  void showLevel();
  void showExtraSwitches();
  void showCounts();
  void showNotation();
  void showFileNames();
  void showOrigin();
  void showGenerateToDisk();
  void showCount(QLineEdit* box, double count);

  // Handlers of the lists and switches.
  void applyGameType(int index);
  void onHighestNumberChanged();
  void onKChanged();
  void onGuaranteeLevelChanged(int index);
  void onGameTypeChanged(int index);
  void onExtraClicked(int extra);
  void onBaseOriginChanged(int origin);
  void onGenerateToDiskToggled(bool on);
  void fillHighestNumberList();
  void fillRandomAmountList(int highest, int selected);

  // Busy state of a run.
  void setControlsEnabled(bool enabled);
  void restoreAfterRun();
  void showMessage(const QString& text, MessageIcon icon);
  void showMessages(const std::vector<Message>& messages);

  // A computation or an import on the worker.
  void showFilterCaption(const RunStatus& status);
  void onRunStatus(const RunStatus& status);
  void onImportProgress(int count);
  frmVentanaProceso* ensureReductionWindow(const ComputeJob& job, int32_t conditioned);
  void onRunFinished();
  // The end of each kind of job, once the run has ended.
  void finishCompute(ComputeJob& job);
  void finishImport(ImportJob& job);
  QString askFileName(bool save, const QString& title, const QString& filterText, const QString& defaultName);
  void writeReport(const char* suffix, const std::string& text);

  // Hover frames of the toolbar and of "Calcular".
  void hideHighlights();
  // Whether the marking commands may change the marks now.
  bool mayMark() const;

  AppEdition edition_;
  Dialogs& dialogs_;
  Opener& opener_;

  BaseDocument* doc_;
  std::unique_ptr<DrawHistory> history_;
  QString historyPath_;
  GameCatalogue catalogue_;
  std::vector<GameListEntry> games_;
  bool closingByProgram_ = false;
  bool changeHandling_ = false;  // handlers that undo a user change switch it off first
  int rememberedGameType_ = 7;
  int highestForV_ = 90;
  RunController* runs_;
  frmVentanaProceso* reductionWindow_ = nullptr;
  int reductionWindowsOpened_ = 0;

  // Widgets (objectNames as the program's language files know them).
  std::array<ToolbarImage*, 6> toolbar_{};
  QMenu* menuArchivo_ = nullptr;
  QAction* menuExportarApuestas_ = nullptr;
  QAction* menuImprimirApuestas_ = nullptr;
  QPushButton* cmdImprimirApuestas_ = nullptr;
  QMenu* menuDesarrollos_ = nullptr;
  QMenu* menuUtilidades_ = nullptr;
  QMenu* menuAyuda_ = nullptr;
  QAction* menuAnalisis_ = nullptr;
  QAction* menuGarantias_ = nullptr;
  QAction* menuEscrutador_ = nullptr;
  QGroupBox* picBase_ = nullptr;
  std::array<QRadioButton*, 2> optBase_{};
  QLineEdit* txtFicheroBASE_ = nullptr;
  ClickImage* cmdAbrirBASE_ = nullptr;
  ClickImage* cmdGuardarBASE_ = nullptr;
  ClickImage* imgINICombinacion_ = nullptr;
  QLabel* lblTitFichero_ = nullptr;
  QLineEdit* txtFicheroASCII_ = nullptr;
  ClickImage* cmdDesdeFichero_ = nullptr;
  QLabel* lblTitCargarReintegros_ = nullptr;
  QCheckBox* chkCargarReintegros_ = nullptr;
  ClickImage* cmdVerResumenFiltros_ = nullptr;
  QLabel* lblIdioma_ = nullptr;
  QComboBox* cboIdioma_ = nullptr;
  QGroupBox* picNumeros_ = nullptr;
  NumberGrid* numbers_ = nullptr;
  ClickImage* imgININumeros_ = nullptr;
  ClickImage* imgALLNumeros_ = nullptr;
  QLabel* lblTipoCombinacion_ = nullptr;
  QComboBox* cboNumeros_ = nullptr;
  QPushButton* cmdAlazar_ = nullptr;
  QGroupBox* picCombinacion_ = nullptr;
  QComboBox* cboV_ = nullptr;
  QComboBox* cboK_ = nullptr;
  QComboBox* cboT_ = nullptr;
  QLabel* lblM_ = nullptr;
  QLabel* lblL_ = nullptr;
  QCheckBox* chkGenerarADISCO_ = nullptr;
  QLabel* lblModoGenerarADISCO_ = nullptr;
  QLineEdit* txtTipologiaCombinacion_ = nullptr;
  QLineEdit* txtInversaCombinacion_ = nullptr;
  QComboBox* cboTipoJuego_ = nullptr;
  QLabel* lblTipoJuegoFIJO_ = nullptr;
  QFrame* picFondoPrimitiva_ = nullptr;
  QGroupBox* picREINTEGROS_ = nullptr;
  QLabel* lblTitReintegros_ = nullptr;
  QComboBox* cboTipoReintegros_ = nullptr;
  QCheckBox* chkGuardarREINTEGROS_ = nullptr;
  NumberGrid* extras_ = nullptr;
  QGroupBox* picApuestas_ = nullptr;
  QLineEdit* txtApuestasIniciales_ = nullptr;
  QLineEdit* txtApuestasCondicionadas_ = nullptr;
  QLineEdit* txtApuestasReducidas_ = nullptr;
  QPushButton* cmdFiltros_ = nullptr;
  QLabel* lblNumeroFiltrosActivados_ = nullptr;
  QPushButton* cmdVerOpcionesReduccion_ = nullptr;
  QLabel* lblTipoReduccion_ = nullptr;
  ClickImage* cmdVerInformeEliminadas_ = nullptr;
  QLabel* lblCalcular_ = nullptr;
  QFrame* BordeCalcular_ = nullptr;
  QFrame* picOpcionesGuardar_ = nullptr;
  QCheckBox* chkGuardarAutomaticamente_ = nullptr;
  ProgressPanel* picVentanaEspera_ = nullptr;
};

}  // namespace brontevaskil

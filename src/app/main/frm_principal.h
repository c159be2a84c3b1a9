// The main window: owns the base, the settings and the bet tables for the whole run, and
// starts every command. Its code is split by panel: frm_principal_*.cpp.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "app/main/game_list.h"
#include "files/base_file.h"
#include "files/bet_import.h"
#include "filters/apply_filters.h"
#include "filters/filter_settings.h"
#include "model/base_combination.h"
#include "model/bet_table.h"
#include "model/game_type.h"
#include "model/message.h"
#include "reduction/reduction_options.h"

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
class NumberGrid;
class Opener;
class ProgressPanel;
class ToolbarImage;
class frmVentanaProceso;

struct ComputeJob;  // what one computation reads and writes on the worker

// What one import reads on the worker.
struct ImportJob {
  QString path;
  BetImportOptions options;
  BetImportResult result;
};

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
  const BaseCombination& base() const { return base_; }
  const WinningDraw& winningDraw() const { return draw_; }
  int32_t initialCount() const { return initialCount_; }
  int32_t conditionedCount() const { return conditionedCount_; }
  int32_t reducedCount() const { return reducedCount_; }
  const BetTable& reducedTable() const { return reduced_; }
  const ReductionOptions& reductionOptions() const { return options_; }
  ReductionOptions& reductionOptions() { return options_; }
  FilterSettings& filterSettings() { return filters_; }
  const EliminationCounts& eliminationCounts() const { return eliminated_; }
  bool isBusy() const { return base_.BusyFlag; }
  BackgroundRun* backgroundRun() const { return run_; }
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
  void showFilterSummary();
  void showEliminatedReport();
  void openManual();
  void openWebSite();
  void openTwitter();
  void showAbout();
  void showAuthor();
  void showReductionOptions();
  void openEvaluation(int which);  // 0 guarantees, 1 scrutiny, 2 analysis, 3 stamping
  void exitProgram();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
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

  // Base model and panels.
  void refreshCounts();
  void rebuildNotationTexts();
  void rebuildGuaranteeList(int k);
  void selectGuaranteeLevel(int level);
  void applyGameType(int index);
  void onHighestNumberChanged();
  void onKChanged();
  void onGuaranteeLevelChanged(int index);
  void onGameTypeChanged(int index);
  void onExtraClicked(int extra);
  void onBaseOriginChanged(int origin);
  void onGenerateToDiskToggled(bool on);
  void onAttachExtrasToggled(bool on);
  void onExtraModeChanged(int index);
  void onLoadExtrasToggled(bool on);
  void showCount(QLineEdit* box, int64_t count);
  void syncMarksToBase();
  void fillHighestNumberList();

  // Busy state of a run.
  void setControlsEnabled(bool enabled);
  void restoreAfterRun();
  void showMessage(const QString& text, MessageIcon icon);
  void resetSettingsForNewBase();
  // The base file box back to "Sin guardar.xml"; the bet file box emptied, with the base's paths.
  void resetBaseFileName();
  void clearBetFile();
  void clearEliminationCounts();
  void restoreGenerateToDiskEffects();
  void refreshFilterCounter();

  // A computation on the worker.
  void onRunCaption(const QString& text);
  void onRunProgress(int percent);
  void onImportProgress(int count);
  frmVentanaProceso* ensureReductionWindow(int32_t conditioned);
  void onRunFinished();
  void applyComputeResult(ComputeJob& job);
  void finishImport(ImportJob& job);
  QString askFileName(bool save, const QString& title, const QString& filterText, const QString& defaultName);
  void showFileInBox(QLineEdit* box, const QString& path);
  void writeReport(const char* suffix, const std::string& text);
  void showOpenedSetup(const BaseSetup& setup, bool gameTypeApplied, bool combinationRead);
  BaseSetup currentSetup();

  // Hover frames of the toolbar and of "Calcular".
  void hideHighlights();

  AppEdition edition_;
  Dialogs& dialogs_;
  Opener& opener_;

  // The shared model of the run.
  BaseCombination base_;
  WinningDraw draw_;
  ReductionOptions options_;
  FilterSettings filters_;
  EliminationCounts eliminated_;
  int32_t initialCount_ = 0;
  int32_t conditionedCount_ = 0;
  int32_t reducedCount_ = 0;
  BetTable conditioned_;
  BetTable reduced_;
  BetTable imported_;
  std::vector<uint8_t> importedExtras_;
  std::vector<uint8_t> reducedExtras_;

  GameCatalogue catalogue_;
  std::vector<GameListEntry> games_;
  bool closingByProgram_ = false;
  bool changeHandling_ = false;  // handlers that undo a user change switch it off first
  int rememberedGameType_ = 7;
  int highestForV_ = 90;
  BackgroundRun* run_;
  std::shared_ptr<ComputeJob> currentJob_;
  std::shared_ptr<ImportJob> currentImport_;
  frmVentanaProceso* reductionWindow_ = nullptr;
  int reductionWindowsOpened_ = 0;

  // Widgets (objectNames as the program's language files know them).
  std::array<ToolbarImage*, 6> toolbar_{};
  QMenu* menuArchivo_ = nullptr;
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

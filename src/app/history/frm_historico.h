// "Histórico de sorteos": the draws of the current game type, newest first; the player adds
// the latest draw by hand, deletes draws, imports a file of results (after a preview of its
// columns, in the background with a progress bar and a stop; draws that differ from kept ones
// are shown for the player to choose) and exports the list as CSV.
#pragma once

#include <QDialog>

#include "evaluation/past_draw.h"
#include "history/draw_history.h"
#include "model/game_type.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace brontevaskil {

class BackgroundRun;
class Dialogs;
class DrawListModel;
struct ParsedDraws;

class frmHistorico : public QDialog {
  Q_OBJECT

 public:
  // `history` and `dialogs` must outlive the window.
  frmHistorico(DrawHistory& history, const GameType& game, Dialogs& dialogs, QWidget* parent = nullptr);

  const DrawListModel& model() const { return *model_; }
  // Commands, as the controls run them.
  bool addTyped(const QString& line);    // "&Añadir": "dd/mm/aaaa n1 .. nK [C] [extras]"
  void removeSelected();                 // "&Borrar", after asking
  void importFile(const QString& path);  // "&Importar ..." once a file is chosen: starts the import
  void stopImport();                     // "&Detener"
  bool importRunning() const;
  void waitForImport();                // blocks until the import has ended and its result was shown (tests)
  bool exportTo(const QString& path);  // "&Exportar CSV ..." once a file is chosen
  void chooseImport();
  void chooseExport();
  void showStatistics();  // "E&stadísticas"

 protected:
  void reject() override;  // closing stops a running import first

 private:
  void reload();
  void setBusy(bool busy);
  void importFinished();
  void chooseInConflicts(const std::vector<DrawConflict>& conflicts);

  DrawHistory& history_;
  GameType game_;
  DrawShape shape_;
  Dialogs& dialogs_;
  DrawListModel* model_ = nullptr;
  QLabel* lblTotal_ = nullptr;
  QTableView* tblSorteos_ = nullptr;
  QLineEdit* txtNuevoSorteo_ = nullptr;
  QProgressBar* barProgreso_ = nullptr;
  QPushButton* cmdDetener_ = nullptr;
  std::vector<QWidget*> commands_;  // disabled while an import runs
  BackgroundRun* run_ = nullptr;
  // What the file gave and what the import did: the job writes the outcome on its thread,
  // the window reads it once the job has ended.
  int32_t unknownComplementary_ = 0;
  int32_t unknownExtras_ = 0;
  int64_t refusedCount_ = 0;
  std::vector<QString> refusedShown_;
  HistoryImportOutcome outcome_;
};

}  // namespace brontevaskil

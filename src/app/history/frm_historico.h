// "Histórico de sorteos": the draws of the current game type, newest first; the player adds
// the latest draw by hand, deletes draws, imports a file of results (after a preview of its
// columns) and exports the list as CSV.
#pragma once

#include <QDialog>

#include "evaluation/past_draw.h"
#include "model/game_type.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace brontevaskil {

class Dialogs;
class DrawHistory;
class DrawListModel;

class frmHistorico : public QDialog {
  Q_OBJECT

 public:
  // `history` and `dialogs` must outlive the window.
  frmHistorico(DrawHistory& history, const GameType& game, Dialogs& dialogs, QWidget* parent = nullptr);

  const DrawListModel& model() const { return *model_; }
  // Commands, as the controls run them.
  bool addTyped(const QString& line);    // "&Añadir": "dd/mm/aaaa n1 .. nK [C] [extras]"
  void removeSelected();                 // "&Borrar", after asking
  void importFile(const QString& path);  // "&Importar ..." once a file is chosen
  bool exportTo(const QString& path);    // "&Exportar CSV ..." once a file is chosen
  void chooseImport();
  void chooseExport();
  void showStatistics();  // "E&stadísticas"

 private:
  void reload();

  DrawHistory& history_;
  GameType game_;
  DrawShape shape_;
  Dialogs& dialogs_;
  DrawListModel* model_ = nullptr;
  QLabel* lblTotal_ = nullptr;
  QTableView* tblSorteos_ = nullptr;
  QLineEdit* txtNuevoSorteo_ = nullptr;
};

}  // namespace brontevaskil

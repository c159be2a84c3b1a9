// "Sorteos distintos de los guardados": the draws of an import whose date the game already
// has with other numbers, each with the kept version and the file's; the player ticks the
// ones the file has right. Nothing is changed unless they do.
#pragma once

#include <QDialog>
#include <vector>

#include "history/draw_history.h"

class QTableWidget;

namespace brontevaskil {

class frmConflictosSorteos : public QDialog {
  Q_OBJECT

 public:
  frmConflictosSorteos(std::vector<DrawConflict> conflicts, const DrawShape& shape,
                       QWidget* parent = nullptr);

  // Commands, as the controls run them.
  void setUseFile(int row, bool useFile);
  // The file's versions the player chose, to put in place of the kept ones.
  std::vector<PastDraw> chosen() const;

 private:
  std::vector<DrawConflict> conflicts_;
  QTableWidget* tblConflictos_ = nullptr;
};

}  // namespace brontevaskil

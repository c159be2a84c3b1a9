// "Tabla de premios": the player's prize table of one game type (price of a bet, the amount
// of each category), kept in the program's settings. The backtests and the odds read it.
#pragma once

#include <QDialog>
#include <vector>

#include "evaluation/prize_table.h"

class QDoubleSpinBox;
class QSettings;

namespace brontevaskil {

class frmPremios : public QDialog {
  Q_OBJECT

 public:
  // Edits the table kept in `settings` for the game; `settings` must outlive the window.
  frmPremios(QSettings& settings, int gameListIndex, const QString& gameText, const PrizeShape& shape,
             QWidget* parent = nullptr);

  const PrizeTable& table() const { return table_; }
  // Commands, as the buttons run them.
  void save();             // "&Guardar": keeps the amounts shown and closes
  void restoreExamples();  // "Valores de &ejemplo"

 private:
  void show(const PrizeTable& table);

  QSettings& settings_;
  int game_;
  PrizeShape shape_;
  PrizeTable table_;
  QDoubleSpinBox* txtPrecio_ = nullptr;
  std::vector<QDoubleSpinBox*> amounts_;  // in the order of PrizeCategoryNames
};

}  // namespace brontevaskil

// The window "Biblioteca de sistemas": the systems of the built-in library (numbers, K,
// guarantee, bets, the published best and how far the entry is from it), and the command
// that loads the chosen one onto the marked numbers as the reduced system. The entry is
// counted over every draw before it is loaded; a damaged one is named and not loaded.
#pragma once

#include <QDialog>
#include <vector>

#include "library/system_library.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace brontevaskil {

class BaseDocument;
class Dialogs;

class frmBibliotecaSistemas : public QDialog {
  Q_OBJECT

 public:
  // `library` is read once; `document` and `dialogs` must outlive the window.
  frmBibliotecaSistemas(SystemLibrary library, BaseDocument& document, Dialogs& dialogs,
                        QWidget* parent = nullptr);

  // The systems shown, row by row.
  const std::vector<const SystemEntry*>& rows() const { return rows_; }
  // "Cargar": loads the selected row; true when the document took it.
  bool loadSelected();

 private:
  void fill();
  void showMarked();

  SystemLibrary library_;
  BaseDocument& document_;
  Dialogs& dialogs_;
  std::vector<const SystemEntry*> rows_;
  QTableWidget* table_;
  QLabel* marked_;
  QLabel* refused_;
  QPushButton* load_;
};

}  // namespace brontevaskil

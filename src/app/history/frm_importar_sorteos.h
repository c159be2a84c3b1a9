// "Importar sorteos": the preview of a draw file before it is imported. Shows the first lines
// split into columns under the roles the program guessed (date, number, complementario,
// extra, ignore), lets the player correct the separator, the header and each role, and says
// how many draws the file gives, which lines it refuses and which values (complementario,
// extras) it lacks.
#pragma once

#include <QDialog>
#include <vector>

#include "history/draw_text_import.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace brontevaskil {

class frmImportarSorteos : public QDialog {
  Q_OBJECT

 public:
  // `extraTitle` heads an extra's column ("Reintegro", "Estrella"...), `extraName` names one
  // in a sentence ("reintegro").
  frmImportarSorteos(const QString& text, const DrawShape& shape, const QString& extraTitle,
                     const QString& extraName, QWidget* parent = nullptr);

  const ColumnMapping& mapping() const { return mapping_; }
  // What the file gives with the mapping shown.
  const ParsedDraws& parsed() const { return parsed_; }
  bool mappingOk() const { return problem_.isEmpty(); }
  // Commands, as the controls run them.
  void setSeparator(QChar separator);
  void setHeader(bool header);
  void setRole(int column, ColumnRole role);

 private:
  void rebuild();  // the preview table and the role lists, after a new split
  void reparse();  // the summary, after any change

  QString text_;
  DrawShape shape_;
  QString extraTitle_;
  QString extraName_;
  ColumnMapping mapping_;
  ParsedDraws parsed_;
  QString problem_;
  QComboBox* cboSeparador_ = nullptr;
  QCheckBox* chkCabecera_ = nullptr;
  QTableWidget* tblVista_ = nullptr;
  std::vector<QComboBox*> roles_;
  QLabel* lblResumen_ = nullptr;
  QPushButton* cmdImportar_ = nullptr;
};

}  // namespace brontevaskil

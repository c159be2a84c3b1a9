// "Opciones de Reducción": edits the reduction options. Only "&Volver" stores what the
// window shows; closing it any other way keeps the options as they were.
#pragma once

#include <QDialog>

#include "reduction/reduction_options.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace brontevaskil {

class frmReduccion : public QDialog {
  Q_OBJECT

 public:
  // `levels` are the items of the main window's guarantee list for the current K.
  frmReduccion(ReductionOptions& options, const QStringList& levels, int k, QWidget* parent = nullptr);

  // Whether the options were stored (the window was left with "&Volver").
  bool stored() const { return stored_; }

 private:
  void applyMode(int index);
  void store();

  ReductionOptions& options_;
  bool stored_ = false;
  QComboBox* cboTipoReduccion_;
  QRadioButton* optTipo_[2];
  QLineEdit* txtNColumnas_;
  QLineEdit* txtPorcentaje_;
  QPushButton* cmdPorcentaje_;
  QCheckBox* chkActivarCiclos_;
  QCheckBox* chkAleatorio_;
  QCheckBox* chkApuestasExactas_;
  QCheckBox* chkOptimizar_;
  QLineEdit* txtSegundosOptimizar_;
  QLabel* lblApuestasExactas_;
  QPushButton* cmdVolver_;
};

}  // namespace brontevaskil

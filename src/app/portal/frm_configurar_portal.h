// "Configurar portal": the registry site, the agency's receptor code and the ten substitution
// alphabets the stamping reads from the program's settings. The stored alphabets are never
// shown: the player pastes new ones or leaves the box empty to keep them.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSettings;

namespace brontevaskil {

class Dialogs;

class frmConfigurarPortal : public QDialog {
  Q_OBJECT

 public:
  frmConfigurarPortal(QSettings& settings, Dialogs& dialogs, QWidget* parent = nullptr);

  // Checks what was typed and stores it; false (with the reason shown) when it cannot be used.
  bool save();

 private:
  QSettings& settings_;
  Dialogs& dialogs_;
  QLineEdit* txtRegistro_ = nullptr;
  QLineEdit* txtReceptor_ = nullptr;
  QPlainTextEdit* txtAlfabetos_ = nullptr;
  QLabel* lblAlfabetosGuardados_ = nullptr;
};

// The line that tells the player where the portal is configured.
QString PortalConfigurationPlace(const QSettings& settings);

}  // namespace brontevaskil

// The main window: owns the base, the settings and the bet tables for the whole run.
#pragma once

#include <QMainWindow>
#include <QString>

namespace brontevaskil {

struct AppEdition {
  QString versionLabel;  // "7.0Z" or "7.0Z Mini"
  bool fixed = false;    // the fixed Primitiva/Bonoloto edition
};

class frmPrincipal : public QMainWindow {
  Q_OBJECT

 public:
  explicit frmPrincipal(const AppEdition& edition, QWidget* parent = nullptr);

  const AppEdition& edition() const { return edition_; }

 private:
  void buildMenus();

  AppEdition edition_;
};

}  // namespace brontevaskil

#include "app/main/frm_principal.h"

#include <QAction>
#include <QMenuBar>

namespace brontevaskil {

frmPrincipal::frmPrincipal(const AppEdition& edition, QWidget* parent)
    : QMainWindow(parent), edition_(edition) {
  setObjectName(QStringLiteral("frmPrincipal"));
  setWindowTitle(QStringLiteral("BRONTEVASKIL ") + edition_.versionLabel);
  buildMenus();
  resize(900, 640);
}

void frmPrincipal::buildMenus() {
  QMenu* archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
  archivo->setObjectName(QStringLiteral("mnuArchivo"));
  QAction* salir = archivo->addAction(QStringLiteral("Salir"));
  salir->setObjectName(QStringLiteral("mnuSalir"));
  connect(salir, &QAction::triggered, this, &QWidget::close);
}

}  // namespace brontevaskil

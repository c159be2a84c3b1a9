// Program entry of both editions; the edition comes from the generated header.
#include <QApplication>

#include "app/common/desktop_opener.h"
#include "app/common/qt_dialogs.h"
#include "app/common/qt_translations.h"
#include "app/main/frm_principal.h"
#include "edition_config.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("brontevaskil"));
  QApplication::setOrganizationName(QStringLiteral("brontevaskil"));
  QApplication::setStyle(QStringLiteral("Fusion"));
  brontevaskil::InstallQtSpanish(app);
  const brontevaskil::AppEdition edition{QString::fromUtf8(brontevaskil::build::kVersionLabel),
                                         brontevaskil::build::kFixedEdition};
  brontevaskil::QtDialogs dialogs;
  brontevaskil::DesktopOpener opener;
  brontevaskil::frmPrincipal window(edition, dialogs, opener);
  dialogs.setParent(&window);
  window.show();
  return app.exec();
}

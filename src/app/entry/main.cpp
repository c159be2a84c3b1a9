// Program entry of both editions; the edition comes from the generated header.
#include <QApplication>

#include "app/main/frm_principal.h"
#include "edition_config.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("brontevaskil"));
  QApplication::setOrganizationName(QStringLiteral("brontevaskil"));
  const brontevaskil::AppEdition edition{QString::fromUtf8(brontevaskil::build::kVersionLabel),
                                         brontevaskil::build::kFixedEdition};
  brontevaskil::frmPrincipal window(edition);
  window.show();
  return app.exec();
}

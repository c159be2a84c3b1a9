// Program entry of both editions; the edition comes from the generated header.
#include <QApplication>
#include <QDir>
#include <QIcon>

#include "app/common/desktop_opener.h"
#include "app/common/guarded_application.h"
#include "app/common/qt_dialogs.h"
#include "app/common/qt_translations.h"
#include "app/main/frm_principal.h"
#include "edition_config.h"

int main(int argc, char** argv) {
  brontevaskil::GuardedApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("brontevaskil"));
  QApplication::setOrganizationName(QStringLiteral("brontevaskil"));
  QApplication::setStyle(QStringLiteral("Fusion"));
  // The installed icon (share/icons/hicolor), also when the prefix is not a system one; the
  // desktop file name lets the desktop match the window to its menu entry.
  QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QDir(QApplication::applicationDirPath())
                                                              .filePath(QStringLiteral("../share/icons")));
  if (QIcon::fallbackThemeName().isEmpty()) QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("brontevaskil")));
  QGuiApplication::setDesktopFileName(brontevaskil::build::kFixedEdition
                                          ? QStringLiteral("example.brontevaskil.brontevaskil_mini")
                                          : QStringLiteral("example.brontevaskil.brontevaskil"));
  brontevaskil::InstallQtSpanish(app);
  const brontevaskil::AppEdition edition{QString::fromUtf8(brontevaskil::build::kVersionLabel),
                                         brontevaskil::build::kFixedEdition};
  brontevaskil::QtDialogs dialogs;
  brontevaskil::DesktopOpener opener;
  brontevaskil::frmPrincipal window(edition, dialogs, opener);
  dialogs.setParent(&window);
  app.setDialogs(&dialogs);
  window.show();
  return app.exec();
}

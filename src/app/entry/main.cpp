// Program entry of both editions; the edition comes from the generated header.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/common/desktop_opener.h"
#include "app/common/guarded_application.h"
#include "app/common/qt_dialogs.h"
#include "app/common/qt_translations.h"
#include "app/main/frm_principal.h"
#include "edition_config.h"

namespace {

// "--help" and "--version", answered before anything needs a display (the manual pages are
// made from them at build time). The windows take no other arguments.
// Returns the exit code when one of them was given, -1 otherwise.
int AnswerCommandLine(int argc, char** argv) {
  const std::string program = brontevaskil::build::kFixedEdition ? "brontevaskil-mini" : "brontevaskil";
  const std::string label = std::string("BRONTEVASKIL ") + brontevaskil::build::kVersionLabel;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s\n", label.c_str());
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      const char* games =
          brontevaskil::build::kFixedEdition
              ? "Edición Mini: Primitiva y Bonoloto, 49 números y 6 números por apuesta."
              : "Edición completa: ocho tipos de juego, juegos propios de un catálogo, hasta 90\n"
                "números y de 2 a 12 números por apuesta.";
      std::printf(
          "Uso: %s [--help] [--version]\n"
          "%s: genera, filtra, reduce y evalúa sistemas de apuestas de loterías de números.\n"
          "%s\n"
          "Abre la ventana principal; todo se elige en las ventanas y se guarda en ficheros BASE.\n\n"
          "Opciones:\n"
          "  -h, --help     Muestra esta ayuda y termina\n"
          "  --version      Muestra la versión y termina\n\n"
          "El manual, ayudaBRONTEVASKIL.pdf, se abre desde Ayuda -> Manual del programa;\n"
          "brontevaskil-cli hace los mismos cálculos sin ventanas (man brontevaskil-cli).\n",
          program.c_str(), label.c_str(), games);
      return 0;
    }
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int answered = AnswerCommandLine(argc, argv); answered >= 0) return answered;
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

// brontevaskil-screens: photographs the program's windows for the manual, offscreen.
//   brontevaskil-screens OUTDIR      every window of the catalogue -> OUTDIR/<file>.png, OUTDIR/screens.txt
//   brontevaskil-screens --list      the catalogue
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QSaveFile>
#include <cstdio>

#include "manual/screens/screen_catalogue.h"

int main(int argc, char** argv) {
  using namespace brontevaskil::screens;
  qputenv("QT_QPA_PLATFORM", "offscreen");  // never a real display, even under a desktop
  QApplication::setAttribute(Qt::AA_Use96Dpi);
  QApplication app(argc, argv);
  // Its own names: no settings or language file of a user's copy change the pictures.
  QApplication::setApplicationName(QStringLiteral("brontevaskil-screens"));
  QApplication::setOrganizationName(QStringLiteral("brontevaskil-screens"));
  QApplication::setStyle(QStringLiteral("Fusion"));
  const QStringList args = QApplication::arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "uso: brontevaskil-screens OUTDIR | --list\n");
    return 2;
  }
  if (args[1] == QLatin1String("--list")) {
    for (const ScreenEntry& e : ScreenCatalogue())
      std::printf("%s\t%s\n", qPrintable(e.file), qPrintable(e.what));
    return 0;
  }
  const QDir out(args[1]);
  if (!QDir().mkpath(out.absolutePath())) {
    std::fprintf(stderr, "brontevaskil-screens: no se puede crear %s\n", qPrintable(args[1]));
    return 1;
  }
  ScreenContext context;
  QStringList made;
  for (const ScreenEntry& e : ScreenCatalogue()) {
    QWidget* window = e.make(context);
    ScreenContext::settle();
    const QPixmap picture = window ? window->grab() : QPixmap();
    if (picture.isNull() || !picture.save(out.filePath(e.file))) {
      std::fprintf(stderr, "brontevaskil-screens: no se pudo fotografiar %s\n", qPrintable(e.file));
      return 1;
    }
    made << e.file;
    window->hide();
  }
  QSaveFile list(out.filePath(QStringLiteral("screens.txt")));
  if (!list.open(QIODevice::WriteOnly) || list.write(made.join(QLatin1Char('\n')).toUtf8() + '\n') < 0 ||
      !list.commit()) {
    std::fprintf(stderr, "brontevaskil-screens: no se puede escribir screens.txt\n");
    return 1;
  }
  return 0;
}

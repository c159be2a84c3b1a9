// brontevaskil-docs: build-time tool that makes the manual and the icons.
//   brontevaskil-docs pdf --out FILE --title TEXT [--images DIR]... CHAPTER.md...
//   brontevaskil-docs icons DIR   (DIR/brontevaskil.svg, DIR/<n>x<n>/brontevaskil.png, DIR/icono.png)
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

#include "manual/manual_document.h"
#include "manual/program_icon.h"

namespace {

using namespace brontevaskil::manual;

int Fail(const QString& text) {
  std::fprintf(stderr, "brontevaskil-docs: %s\n", qPrintable(text));
  return 1;
}

bool WriteFile(const QString& path, const QByteArray& data) {
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

int MakeIcons(const QString& folder) {
  if (!QDir().mkpath(folder)) return Fail(QStringLiteral("no se puede crear %1").arg(folder));
  if (!WriteFile(QDir(folder).filePath(QStringLiteral("brontevaskil.svg")), ProgramIconSvg().toUtf8()))
    return Fail(QStringLiteral("no se puede escribir el icono SVG"));
  for (int size : {32, 48, 64, 128, 256}) {
    const QString sub = QDir(folder).filePath(QStringLiteral("%1x%1").arg(size));
    QDir().mkpath(sub);
    if (!PaintProgramIcon(size).save(QDir(sub).filePath(QStringLiteral("brontevaskil.png"))))
      return Fail(QStringLiteral("no se puede escribir el icono de %1").arg(size));
  }
  // The manual's cover shows it as well.
  if (!PaintProgramIcon(160).save(QDir(folder).filePath(QStringLiteral("icono.png"))))
    return Fail(QStringLiteral("no se puede escribir icono.png"));
  return 0;
}

int MakePdf(const QStringList& args) {
  ManualInput input;
  QString out;
  QString title = QStringLiteral("BRONTEVASKIL · Manual del programa");
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if ((a == QLatin1String("--out") || a == QLatin1String("--images") || a == QLatin1String("--title")) &&
        i + 1 < args.size()) {
      const QString value = args[++i];
      if (a == QLatin1String("--out"))
        out = value;
      else if (a == QLatin1String("--images"))
        input.imageFolders << value;
      else
        title = value;
    } else if (a.startsWith(QLatin1String("--"))) {
      return Fail(QStringLiteral("opción desconocida %1").arg(a));
    } else {
      input.chapterFiles << a;
    }
  }
  if (out.isEmpty() || input.chapterFiles.isEmpty())
    return Fail(QStringLiteral("faltan --out o los capítulos"));
  const ManualBuild build = BuildManual(input);
  if (!build.errors.isEmpty()) return Fail(build.errors.join(QStringLiteral("; ")));
  // Written beside and renamed, so a failed run never leaves half a manual in place.
  const QString partial = out + QStringLiteral(".part");
  QString error;
  if (!WriteManualPdf(build, partial, title, &error)) return Fail(error);
  QFile::remove(out);
  if (!QFile::rename(partial, out)) return Fail(QStringLiteral("no se puede escribir %1").arg(out));
  std::printf("%s: %d páginas, %lld imágenes\n", qPrintable(out), build.pageCount(),
              static_cast<long long>(build.images.size()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A build tool: never needs a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Lay the text out at 96 dots per inch whatever the screen says, so the pages are the same everywhere.
  QGuiApplication::setAttribute(Qt::AA_Use96Dpi);
  QGuiApplication app(argc, argv);
  QStringList args = QGuiApplication::arguments();
  args.removeFirst();
  if (args.isEmpty()) return Fail(QStringLiteral("uso: brontevaskil-docs pdf|icons ..."));
  const QString command = args.takeFirst();
  if (command == QLatin1String("icons") && args.size() == 1) return MakeIcons(args[0]);
  if (command == QLatin1String("pdf")) return MakePdf(args);
  return Fail(QStringLiteral("orden desconocida %1").arg(command));
}

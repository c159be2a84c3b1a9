/*
 * Loads Qt's own Spanish catalogue into the application and puts a small in-code translator on top
 * of it for the type texts of the file dialog. Qt asks the translators in reverse order of
 * installation and takes the first non-empty answer. The small translator therefore answers its
 * few file-type strings and returns an empty result for everything else, which falls through to
 * the loaded catalogue. It is a child of the loaded translator, so the application's ownership of
 * that translator covers both.
 */
#include "app/common/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace brontevaskil {

namespace {

// The file dialog's type column: texts Qt's Spanish file leaves in English ("Folder").
class FileTypeTexts final : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* disambiguation,
                    int n) const override {
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    // Only the two file-dialog contexts are answered; every other context gets an empty string,
    // which passes the lookup on to the next translator.
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0 && qstrcmp(context, "QFileSystemModel") != 0)
      return {};
    static const struct {
      const char* english;
      const char* spanish;
    } kTexts[] = {{"Folder", "Carpeta"}, {"File Folder", "Carpeta"},
                  {"Drive", "Unidad"},   {"Shortcut", "Acceso directo"},
                  {"Alias", "Alias"},    {"Unknown", "Desconocido"},
                  {"File", "Archivo"},   {"%1 File", "Archivo %1"}};
    // Matching is exact on the English source, so "%1 File" keeps its placeholder and Qt fills it
    // in after translation.
    for (const auto& t : kTexts)
      if (qstrcmp(source, t.english) == 0) return QString::fromUtf8(t.spanish);
    return {};
  }
};

}  // namespace

QTranslator* InstallQtSpanish(QCoreApplication& app, const QString& folder) {
  const QString where = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  // Parenting to `app` makes the application the owner; on a failed load it is deleted here, so no
  // empty translator is left installed.
  auto* translator = new QTranslator(&app);
  // QTranslator tries the locale's name forms in turn under `where`, e.g. "qtbase_es_ES" and then
  // "qtbase_es".
  if (!translator->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"),
                        QStringLiteral("_"), where)) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  // installed after, so asked first; it goes with `translator`
  QCoreApplication::installTranslator(new FileTypeTexts(translator));
  return translator;
}

}  // namespace brontevaskil

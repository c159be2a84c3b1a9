// Where the file dialogs open, which files their filters show, and Qt's own texts in Spanish.
#include "app/common/dialog_places.h"

#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QFileInfo>

#include <QApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>

#include "app/common/qt_translations.h"

namespace brontevaskil {
namespace {

// One start-path case: the folder remembered from earlier dialogs, the name the dialog proposes,
// and the path it should open at; name also labels the test.
struct StartCase {
  const char* name;
  const char* folder;
  const char* proposed;
  const char* start;
};

// gtest prints a failing parameter through PrintTo, so a failure names its case instead of dumping
// the raw pointers.
void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

class DialogStart : public ::testing::TestWithParam<StartCase> {};

// The cases cover each branch: no folder gives the proposed name alone, no name gives the folder
// alone, and an absolute proposed path ignores the folder.
TEST_P(DialogStart, PlacesTheProposedNameInTheLastFolder) {
  const StartCase& c = GetParam();
  EXPECT_EQ(DialogStartPath(QString::fromUtf8(c.folder), QString::fromUtf8(c.proposed)),
            QString::fromUtf8(c.start));
}

// The lambda turns each name into the test's suffix, so names must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Places, DialogStart,
    ::testing::Values(StartCase{"NoFolderYet", "", "Sin guardar.xml", "Sin guardar.xml"},
                      StartCase{"NameInTheFolder", "/datos/bases", "Sin guardar.xml",
                                "/datos/bases/Sin guardar.xml"},
                      StartCase{"OpenDialogWithoutName", "/datos/bases", "", "/datos/bases"},
                      StartCase{"AbsolutePathWins", "/datos/bases", "/otra/mia.xml", "/otra/mia.xml"}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// Settings go to an ini file in a temporary folder; a fresh file has no folder yet, and
// remembering a file stores its folder, not the file.
TEST(DialogFolder, IsRememberedFromTheChosenFile) {
  QTemporaryDir dir;
  QSettings settings(dir.filePath(QStringLiteral("ajustes.ini")), QSettings::IniFormat);
  EXPECT_TRUE(LastDialogFolder(settings).isEmpty());
  RememberDialogFolder(settings, QStringLiteral("/datos/bases/mia.xml"));
  EXPECT_EQ(LastDialogFolder(settings), QStringLiteral("/datos/bases"));
  RememberDialogFolder(settings, QString());  // a cancelled dialog changes nothing
  EXPECT_EQ(LastDialogFolder(settings), QStringLiteral("/datos/bases"));
}

// Each pattern gains its other-case twin unless already present: "*.XML" becomes "*.XML *.xml",
// "*.txt *.TXT" already has both, and "*.*" and a filter without parentheses stay as given.
TEST(DialogFilters, MatchEitherLetterCase) {
  const QStringList given{QStringLiteral("Fichero BASE (*.XML)"), QStringLiteral("Ficheros (*.txt *.TXT)"),
                          QStringLiteral("Todos los archivos (*.*)"), QStringLiteral("Sin patrón")};
  const QStringList expected{QStringLiteral("Fichero BASE (*.XML *.xml)"),
                             QStringLiteral("Ficheros (*.txt *.TXT)"),
                             QStringLiteral("Todos los archivos (*.*)"), QStringLiteral("Sin patrón")};
  EXPECT_EQ(CaseBlindNameFilters(given), expected);
}

TEST(QtSpanish, ReplacesQtsOwnButtonTexts) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // Skips rather than fails where Qt's Spanish file is not installed, since the checks below need
  // it.
  if (!QFile::exists(folder + QStringLiteral("/qtbase_es.qm")))
    GTEST_SKIP() << "Qt's translations are not installed (scripts/setup installs them)";
  QTemporaryDir empty;
  EXPECT_EQ(InstallQtSpanish(*qApp, empty.path()), nullptr) << "nothing to load in an empty folder";
  QTranslator* spanish = InstallQtSpanish(*qApp);
  ASSERT_NE(spanish, nullptr);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
  // the file dialog's type column, which Qt's own Spanish texts leave in English
  QTemporaryDir aFolder;
  EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(aFolder.path())), QStringLiteral("Carpeta"));
  // the other window tests keep Qt's defaults
  QCoreApplication::removeTranslator(spanish);
  // Removing before deleting keeps the application from holding a deleted translator.
  delete spanish;
}

}  // namespace
}  // namespace brontevaskil

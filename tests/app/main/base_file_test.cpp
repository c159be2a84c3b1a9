// The base file commands of the main window: new, save and open again.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include "app/main/app_test_support.h"

namespace brontevaskil::testing {
namespace {

// The file name is given with an upper-case extension, and the window saves and shows it with the
// extension lower-cased.
TEST(MainWindowBaseFile, SaveAndReopenRestoresTheSetUp) {
  QTemporaryDir dir;
  MainWindowFixture f;
  for (int n : {3, 9, 17, 22, 31, 40, 48}) f.window->markNumber(n);
  // Index 1 of cboT is the level shown as "5 (n-1)"; index 0, "6 (n)", is what a new base comes
  // back to.
  f.find<QComboBox>(QStringLiteral("cboT"))->setCurrentIndex(1);
  f.find<QCheckBox>(QStringLiteral("chkGuardarAutomaticamente"))->setChecked(true);
  f.dialogs.fileNames.push_back(dir.filePath(QStringLiteral("mi base.XML")));
  f.window->saveBase();
  EXPECT_TRUE(f.window->base().SavedFlag);
  EXPECT_EQ(f.text(QStringLiteral("txtFicheroBASE")), QStringLiteral("mi base.xml"));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("mi base.xml"))));
  // The save-file dialog is the only thing recorded as shown, with its title as text, so saving
  // raised no message.
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].kind, FakeDialogs::Kind::SaveFile);
  EXPECT_EQ(f.dialogs.shown[0].text, QStringLiteral("Guardar una BASE en XML"));

  // newBase asks nothing because the save just set SavedFlag, and it clears the marks and names
  // the base "Sin guardar.xml".
  f.window->newBase();  // saved: no question
  EXPECT_EQ(f.window->base().markedCount(), 0);
  EXPECT_EQ(f.text(QStringLiteral("txtFicheroBASE")), QStringLiteral("Sin guardar.xml"));
  EXPECT_EQ(f.comboText(QStringLiteral("cboT")), QStringLiteral("6 (n)"));
  // a new base leaves the auto-save box as it is
  EXPECT_TRUE(f.find<QCheckBox>(QStringLiteral("chkGuardarAutomaticamente"))->isChecked());

  f.dialogs.fileNames.push_back(dir.filePath(QStringLiteral("mi base.xml")));
  f.window->openBase();
  EXPECT_EQ(f.window->base().markedCount(), 7);
  for (int n : {3, 9, 17, 22, 31, 40, 48}) EXPECT_TRUE(f.window->base().marked[static_cast<size_t>(n)]) << n;
  // Seven marked numbers give C(7,6) = 7 initial bets, a count that is shown as soon as the file
  // is opened.
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasIniciales")), QStringLiteral("7"));
  EXPECT_EQ(f.comboText(QStringLiteral("cboT")), QStringLiteral("5 (n-1)"));
  EXPECT_EQ(f.find<QLabel>(QStringLiteral("lblTipoReduccion"))->text(), QStringLiteral("5 (n-1)"));
  EXPECT_TRUE(f.find<QCheckBox>(QStringLiteral("chkGuardarAutomaticamente"))->isChecked());
  EXPECT_EQ(f.text(QStringLiteral("txtFicheroBASE")), QStringLiteral("mi base.xml"));
  EXPECT_TRUE(f.window->base().SavedFlag);
  EXPECT_EQ(f.dialogs.shown.back().kind, FakeDialogs::Kind::OpenFile);
  EXPECT_EQ(f.dialogs.shown.back().text, QStringLiteral("Abrir una BASE en XML"));
}

// Each queued answer is consumed by one question, in order, and a false answer leaves the base as
// it was.
TEST(MainWindowBaseFile, UnsavedBaseAsksBeforeOpeningOrStartingAgain) {
  MainWindowFixture f;
  f.window->markNumber(5);
  f.dialogs.answers.push_back(false);
  f.window->openBase();
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(
      f.dialogs.shown[0].text,
      QStringLiteral("NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA CONTINUAR DE TODAS FORMAS ?"));
  // Starting again asks with its own wording, "INICIALIZARLA", unlike the "CONTINUAR" asked before
  // opening.
  f.dialogs.answers.push_back(false);
  f.window->newBase();
  ASSERT_EQ(f.dialogs.shown.size(), 2u);
  EXPECT_EQ(
      f.dialogs.shown[1].text,
      QStringLiteral("NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA INICIALIZARLA DE TODAS FORMAS ?"));
  EXPECT_TRUE(f.window->base().marked[5]);
  // Once the answer is yes, the marks are cleared and the empty base counts as saved.
  f.dialogs.answers.push_back(true);
  f.window->newBase();
  EXPECT_FALSE(f.window->base().marked[5]);
  EXPECT_TRUE(f.window->base().SavedFlag);
}

TEST(MainWindowBaseFile, BrokenFileKeepsTheSetUp) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("roto.xml"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<XML><BASE><Combinacion");
  file.close();
  MainWindowFixture f;
  f.dialogs.fileNames.push_back(path);
  f.window->openBase();
  EXPECT_EQ(f.text(QStringLiteral("txtFicheroBASE")), QStringLiteral("Sin guardar.xml"));
  // The first entry is the open-file dialog, the second the error, and the name stays "Sin
  // guardar.xml" because nothing was loaded.
  ASSERT_EQ(f.dialogs.shown.size(), 2u);
  EXPECT_EQ(f.dialogs.shown[1].icon, MessageIcon::Error);
  // the parser's place and reason follow the message: the file breaks off after column 23 of line 1
  EXPECT_TRUE(f.dialogs.shown[1].text.startsWith(QStringLiteral("ERROR AL ABRIR EL FICHERO ") + path +
                                                 QStringLiteral(" (línea 1, columna 23: ")))
      << f.dialogs.shown[1].text.toStdString();
}

}  // namespace
}  // namespace brontevaskil::testing

// Importing a plain-text bet file from the main window.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "app/main/app_test_support.h"

namespace brontevaskil::testing {
namespace {

TEST(MainWindowImport, BetsBecomeTheBaseAndTheInitialSystem) {
  MainWindowFixture f;
  f.find<QRadioButton>(QStringLiteral("optBase_1"))->setChecked(true);
  ImportFile(f, QStringLiteral("three_bets.txt"));
  ASSERT_FALSE(f.dialogs.shown.empty());
  EXPECT_EQ(f.dialogs.shown[0].kind, FakeDialogs::Kind::OpenFile);
  EXPECT_EQ(f.dialogs.shown[0].text, QStringLiteral("Abrir Fichero Tipo Loto: 08: Primitiva con Reintegro"));
  // A clean import shows only the open dialog.
  EXPECT_EQ(f.dialogs.shown.size(), 1u);  // no message
  EXPECT_FALSE(f.window->isBusy());
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasIniciales")), QStringLiteral("3"));
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("3"));
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasReducidas")), QStringLiteral("0"));
  EXPECT_EQ(f.text(QStringLiteral("txtFicheroASCII")), QStringLiteral("three_bets.txt"));
  // The three bets use ten distinct numbers: 1..8, 10 and 12.
  EXPECT_EQ(f.find<QLabel>(QStringLiteral("lblTipoCombinacion"))->text(), QStringLiteral("10"));
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 10, 12})
    EXPECT_TRUE(f.window->base().marked[static_cast<size_t>(n)]) << n;
  EXPECT_FALSE(f.window->base().marked[9]);
  // The reduced table holds the imported bets until a computation replaces them.
  EXPECT_EQ(f.window->reducedTable().count(), 3);  // the imported bets, until the next computation
  EXPECT_TRUE(f.find(QStringLiteral("imgCalcular"))->isEnabled());
  // Calculating is enabled, while the number grid is locked because the base comes from a file.
  EXPECT_FALSE(f.find(QStringLiteral("picNumeros"))->isEnabled());
}

TEST(MainWindowImport, ReintegrosAreMarkedWhenLoaded) {
  MainWindowFixture f;
  f.find<QRadioButton>(QStringLiteral("optBase_1"))->setChecked(true);
  f.find<QCheckBox>(QStringLiteral("chkCargarReintegros"))->setChecked(true);
  ImportFile(f, QStringLiteral("bets_with_reintegros.txt"));
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasIniciales")), QStringLiteral("2"));
  EXPECT_TRUE(f.window->base().markedExtras[3]);
  EXPECT_TRUE(f.window->base().markedExtras[5]);
  // Loaded reintegros also switch on saving them.
  EXPECT_TRUE(f.find<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->isChecked());
  // two different reintegros: the order warning
  ASSERT_EQ(f.dialogs.shown.size(), 2u);
  EXPECT_TRUE(
      f.dialogs.shown[1].text.startsWith(QStringLiteral("AVISO: LA COMBINACION IMPORTADA TIENE MAS DE 1")));
}

TEST(MainWindowImport, CancelledDialogChangesNothing) {
  MainWindowFixture f;
  f.find<QRadioButton>(QStringLiteral("optBase_1"))->setChecked(true);
  // No file name is queued, so the open dialog answers as cancelled.
  f.window->importBets();  // no file name scripted: cancelled
  EXPECT_FALSE(f.window->isBusy());
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasIniciales")), QStringLiteral("0"));
  EXPECT_TRUE(f.text(QStringLiteral("txtFicheroASCII")).isEmpty());
}

TEST(MainWindowImport, RefusedFileImportsNothing) {
  MainWindowFixture f;
  f.find<QRadioButton>(QStringLiteral("optBase_1"))->setChecked(true);
  f.dialogs.fileNames.push_back(AppData(QStringLiteral("out_of_range.txt")));
  f.window->importBets();
  f.window->backgroundRun()->waitForFinished();
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasIniciales")), QStringLiteral("0"));
  // The open dialog and then the error, whose text names the bet number and the 1-49 range it
  // broke.
  ASSERT_EQ(f.dialogs.shown.size(), 2u);
  EXPECT_EQ(f.dialogs.shown[1].icon, MessageIcon::Error);
  EXPECT_EQ(
      f.dialogs.shown[1].text,
      QStringLiteral("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO ( Apuestas con números fuera del "
                     "intervalo 1-49 (Apuesta 2))"));
  EXPECT_EQ(f.window->base().markedCount(), 0);
  // the refused file is not named as the base's bet file
  EXPECT_TRUE(f.text(QStringLiteral("txtFicheroASCII")).isEmpty());
  // Neither the field nor the base records the refused file's path.
  EXPECT_TRUE(f.window->base().betFilePath.empty());
}

}  // namespace
}  // namespace brontevaskil::testing

// The base origin switch "Desde cero ..." / "Desde fichero": its two layouts and its question.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "app/main/app_test_support.h"

namespace brontevaskil::testing {
namespace {

// Checking optBase_1 by itself switches the base to FromFile, and then shows the file controls,
// hides the number-picking images and disk generation, and disables the number panels.
TEST(MainWindowBaseOrigin, FromFileLayoutAndBack) {
  MainWindowFixture f;
  f.find<QRadioButton>(QStringLiteral("optBase_1"))->setChecked(true);
  EXPECT_TRUE(f.dialogs.shown.empty());  // conditioned count 0: nothing to ask
  EXPECT_EQ(f.window->base().origin, BaseOrigin::FromFile);
  for (const char* shown : {"lblTitFichero", "txtFicheroASCII", "cmdDesdeFichero", "lblTitCargarReintegros",
                            "chkCargarReintegros"})
    EXPECT_FALSE(f.find(QString::fromLatin1(shown))->isHidden()) << shown;
  for (const char* hidden :
       {"imgININumeros", "imgALLNumeros", "chkGenerarADISCO", "lblModoGenerarADISCO", "cboTipoReintegros"})
    EXPECT_TRUE(f.find(QString::fromLatin1(hidden))->isHidden()) << hidden;
  for (const char* disabled : {"picNumeros", "picCombinacion", "cmdAlazar", "cboNumeros", "picREINTEGROS"})
    EXPECT_FALSE(f.find(QString::fromLatin1(disabled))->isEnabled()) << disabled;
  EXPECT_EQ(f.find<QLabel>(QStringLiteral("lblTitCargarReintegros"))->text(),
            QStringLiteral("Cargar Reintegros :"));
  EXPECT_EQ(f.text(QStringLiteral("txtTipologiaCombinacion")),
            QStringLiteral("C(V,K,T,M L=1)=>Combinación Importada"));

  // Going back to optBase_0 reverses the switch: the file controls hide and the number panels come
  // back enabled.
  f.find<QRadioButton>(QStringLiteral("optBase_0"))->setChecked(true);
  EXPECT_EQ(f.window->base().origin, BaseOrigin::FromScratch);
  for (const char* hidden : {"lblTitFichero", "txtFicheroASCII", "cmdDesdeFichero", "chkCargarReintegros"})
    EXPECT_TRUE(f.find(QString::fromLatin1(hidden))->isHidden()) << hidden;
  for (const char* enabled : {"picNumeros", "picCombinacion", "cmdAlazar", "picREINTEGROS"})
    EXPECT_TRUE(f.find(QString::fromLatin1(enabled))->isEnabled()) << enabled;
  // The disk-generation box returns with the from-scratch layout.
  EXPECT_FALSE(f.find(QStringLiteral("chkGenerarADISCO"))->isHidden());
}

// Seven marked numbers give a conditioned count of C(7,6) = 7, and a nonzero conditioned count is
// what makes the switch ask first.
TEST(MainWindowBaseOrigin, AsksWhenAConditionedSystemWouldBeLostAndNoKeepsIt) {
  MainWindowFixture f;
  for (int n = 1; n <= 7; ++n) f.window->markNumber(n);
  ASSERT_EQ(f.window->conditionedCount(), 7);
  f.dialogs.answers.push_back(false);
  f.find<QRadioButton>(QStringLiteral("optBase_1"))->setChecked(true);
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Question);
  EXPECT_TRUE(f.dialogs.shown[0].text.startsWith(QStringLiteral("Ha habido cambios en su pronóstico")));
  // Answering no puts the radio button back on optBase_0, keeps the origin FromScratch and leaves
  // all seven marks in place.
  EXPECT_TRUE(f.find<QRadioButton>(QStringLiteral("optBase_0"))->isChecked());
  EXPECT_EQ(f.window->base().origin, BaseOrigin::FromScratch);
  EXPECT_EQ(f.window->base().markedCount(), 7);

  // Answering yes switches the origin, clears the marks and leaves the base flagged as saved.
  f.dialogs.answers.push_back(true);
  f.find<QRadioButton>(QStringLiteral("optBase_1"))->setChecked(true);
  EXPECT_EQ(f.window->base().origin, BaseOrigin::FromFile);
  EXPECT_EQ(f.window->base().markedCount(), 0);
  EXPECT_TRUE(f.window->base().SavedFlag);
}

// Ticking or unticking chkCargarReintegros sets chkGuardarREINTEGROS to the same state, in both
// directions.
TEST(MainWindowBaseOrigin, LoadExtrasSwitchFollowsIntoTheAttachSwitch) {
  MainWindowFixture f;
  f.find<QRadioButton>(QStringLiteral("optBase_1"))->setChecked(true);
  auto* attach = f.find<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"));
  EXPECT_FALSE(attach->isChecked());
  f.find<QCheckBox>(QStringLiteral("chkCargarReintegros"))->setChecked(true);
  EXPECT_TRUE(attach->isChecked());
  f.find<QCheckBox>(QStringLiteral("chkCargarReintegros"))->setChecked(false);
  EXPECT_FALSE(attach->isChecked());
}

// Ticking chkGenerarADISCO raises one warning. It disables the reduction options and the level box
// cboT, and hides the save, extras, analysis, guarantee and simple-scrutiny controls.
TEST(MainWindowGenerateToDisk, TickingWarnsAndDisablesTheReductionCommands) {
  MainWindowFixture f;
  auto* disk = f.find<QCheckBox>(QStringLiteral("chkGenerarADISCO"));
  disk->setChecked(true);
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Warning);
  EXPECT_TRUE(
      f.dialogs.shown[0].text.startsWith(QStringLiteral("AVISO : Algunas opciones serán deshabilitadas")));
  EXPECT_FALSE(f.find(QStringLiteral("cmdVerOpcionesReduccion"))->isEnabled());
  EXPECT_FALSE(f.find(QStringLiteral("cboT"))->isEnabled());
  for (const char* hidden :
       {"picOpcionesGuardar", "picREINTEGROS", "imgAnalisis", "imgGarantias", "imgEscrutadorSimple"})
    EXPECT_TRUE(f.find(QString::fromLatin1(hidden))->isHidden()) << hidden;
  disk->setChecked(false);  // reduced count "0": no question
  // Unticking raises no further dialog, and it brings back the reduction options and the extras
  // panel.
  EXPECT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_TRUE(f.find(QStringLiteral("cmdVerOpcionesReduccion"))->isEnabled());
  EXPECT_FALSE(f.find(QStringLiteral("picREINTEGROS"))->isHidden());
}

}  // namespace
}  // namespace brontevaskil::testing

// Start-up state of both editions, and leaving the program.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/common/markable_label.h"
#include "app/main/app_test_support.h"

namespace brontevaskil::testing {
namespace {

TEST(MainWindowStartUp, FullEditionStartsOnPrimitivaWithNothingMarked) {
  MainWindowFixture f;
  EXPECT_EQ(f.window->objectName(), QStringLiteral("frmPrincipal"));
  EXPECT_EQ(f.window->windowTitle(), QStringLiteral("BRONTEVASKIL 7.0Z"));
  // The full edition opens on Primitiva with K = 6, V = 49 and the top guarantee level.
  EXPECT_EQ(f.comboText(QStringLiteral("cboTipoJuego")), QStringLiteral("08: Primitiva con Reintegro"));
  EXPECT_EQ(f.comboText(QStringLiteral("cboK")), QStringLiteral("6"));
  EXPECT_EQ(f.comboText(QStringLiteral("cboV")), QStringLiteral("49"));
  EXPECT_EQ(f.comboText(QStringLiteral("cboT")), QStringLiteral("6 (n)"));
  // Five guarantee levels are offered, starting at "6 (n)", the same value as K.
  EXPECT_EQ(f.find<QComboBox>(QStringLiteral("cboT"))->count(), 5);
  EXPECT_EQ(f.find<QLabel>(QStringLiteral("lblTipoReduccion"))->text(), QStringLiteral("6 (n)"));
  EXPECT_EQ(f.comboText(QStringLiteral("cboTipoReintegros")), QStringLiteral("Al directo"));
  EXPECT_EQ(f.comboText(QStringLiteral("cboNumeros")), QStringLiteral("6"));
  EXPECT_EQ(f.find<QComboBox>(QStringLiteral("cboNumeros"))->count(), 49);
  // No filter is active at start-up, so the label counts zero.
  EXPECT_EQ(f.find<QLabel>(QStringLiteral("lblNumeroFiltrosActivados"))->text(), QStringLiteral("(0)"));
  EXPECT_EQ(f.find<QLabel>(QStringLiteral("lblTitReintegros"))->text(), QStringLiteral("Reintegros"));
  EXPECT_TRUE(f.find<QCheckBox>(QStringLiteral("chkGuardarREINTEGROS"))->isChecked());
  for (const char* box : {"txtApuestasIniciales", "txtApuestasCondicionadas", "txtApuestasReducidas"})
    EXPECT_EQ(f.text(QString::fromLatin1(box)), QStringLiteral("0")) << box;
  EXPECT_EQ(f.text(QStringLiteral("txtFicheroBASE")), QStringLiteral("Sin guardar.xml"));
  EXPECT_EQ(f.window->base().markedCount(), 0);
  // A fresh window counts as saved, so leaving it asks nothing; see the MainWindowExit tests.
  EXPECT_TRUE(f.window->base().SavedFlag);
  EXPECT_EQ(f.window->winningDraw().k, 6);
  // 1..49 shown, 50..90 hidden; extras 0..9 offered
  EXPECT_FALSE(f.find(QStringLiteral("lblNumero_48"))->isHidden());
  EXPECT_TRUE(f.find(QStringLiteral("lblNumero_49"))->isHidden());
  EXPECT_FALSE(f.find(QStringLiteral("lblEstrella_9"))->isHidden());
  EXPECT_TRUE(f.find(QStringLiteral("lblEstrella_10"))->isHidden());
  // five column toggles for 49 numbers
  EXPECT_FALSE(f.find(QStringLiteral("imgINIColumna_4"))->isHidden());
  EXPECT_TRUE(f.find(QStringLiteral("imgINIColumna_5"))->isHidden());
  // full edition: lists and notation texts shown, fixed label hidden
  EXPECT_FALSE(f.find(QStringLiteral("cboTipoJuego"))->isHidden());
  EXPECT_FALSE(f.find(QStringLiteral("txtTipologiaCombinacion"))->isHidden());
  EXPECT_TRUE(f.find(QStringLiteral("lblTipoJuegoFIJO"))->isHidden());
  EXPECT_TRUE(f.find(QStringLiteral("picFondoPrimitiva"))->isHidden());
  EXPECT_EQ(f.text(QStringLiteral("txtTipologiaCombinacion")),
            QStringLiteral("C(V,K,T,M L=1)=>C(0,6,6,6 L=1)"));
  // Start-up shows no message box at all.
  EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(MainWindowStartUp, FixedEditionShowsOnlyPrimitivaBonoloto) {
  // The true argument builds the fixed edition, which hides the game, K and level lists.
  MainWindowFixture f(true);
  EXPECT_EQ(f.window->windowTitle(), QStringLiteral("BRONTEVASKIL 7.0Z Mini"));
  for (const char* hidden :
       {"cboTipoJuego", "cboK", "cboT", "txtTipologiaCombinacion", "txtInversaCombinacion"})
    EXPECT_TRUE(f.find(QString::fromLatin1(hidden))->isHidden()) << hidden;
  EXPECT_FALSE(f.find(QStringLiteral("lblTipoJuegoFIJO"))->isHidden());
  EXPECT_FALSE(f.find(QStringLiteral("picFondoPrimitiva"))->isHidden());
  EXPECT_EQ(f.find<QLabel>(QStringLiteral("lblTipoJuegoFIJO"))->text(),
            QStringLiteral(" Tipo de Juego: PRIMITIVA/BONOLOTO "));
  auto* v = f.find<QComboBox>(QStringLiteral("cboV"));
  // The list of highest numbers starts at 2, so 2..49 gives 48 entries.
  EXPECT_EQ(v->count(), 48);  // "2".."49"
  EXPECT_EQ(v->itemText(v->count() - 1), QStringLiteral("49"));
  EXPECT_EQ(f.find<QComboBox>(QStringLiteral("cboNumeros"))->count(), 49);
  EXPECT_EQ(f.window->base().k, 6);
  // The hidden game type is still set in the base, to 7, with K fixed at 6.
  EXPECT_EQ(f.window->base().gameType, 7);
}

TEST(MainWindowExit, CloseBoxAsksAboutAnUnsavedBaseAndNoKeepsItOpen) {
  MainWindowFixture f;
  f.window->show();
  f.window->markNumber(3);
  ASSERT_FALSE(f.window->base().SavedFlag);
  f.dialogs.answers.push_back(false);
  // After a No, the close event is refused, so close() returns false and the mark on 3 survives.
  EXPECT_FALSE(f.window->close());
  EXPECT_TRUE(f.window->isVisible());
  EXPECT_TRUE(f.window->base().marked[3]);
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text,
            QStringLiteral("NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA SALIR DE TODAS FORMAS ?"));
  EXPECT_EQ(f.dialogs.shown[0].icon, MessageIcon::Question);
  // No is the default button, so pressing Enter does not throw away the work.
  EXPECT_FALSE(f.dialogs.shown[0].defaultYes);

  f.dialogs.answers.push_back(true);
  // A Yes answer lets the same close go through without any further question.
  EXPECT_TRUE(f.window->close());
}

TEST(MainWindowExit, SavedBaseClosesWithoutAQuestion) {
  MainWindowFixture f;
  f.window->show();
  // A base that is still saved closes straight away.
  EXPECT_TRUE(f.window->close());
  EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(MainWindowExit, MenuSalirAsksOnceAndClosesOnYes) {
  MainWindowFixture f;
  f.window->show();
  // Marking all numbers clears the saved state, so Salir has a reason to ask.
  f.window->markAll();
  f.dialogs.answers.push_back(false);
  f.window->exitProgram();
  EXPECT_TRUE(f.window->isVisible());
  f.dialogs.answers.push_back(true);
  f.window->exitProgram();
  EXPECT_FALSE(f.window->isVisible());
  // The first Salir asks and gets No; the second asks, gets Yes and closes. The close event it
  // triggers does not ask a third time.
  EXPECT_EQ(f.dialogs.shown.size(), 2u);  // the program's own close is not questioned again
}

}  // namespace
}  // namespace brontevaskil::testing

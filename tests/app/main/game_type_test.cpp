// The game list: applying a game type to the base, and the refusal that keeps imported bets.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "app/main/app_test_support.h"
#include "support/param_names.h"

namespace brontevaskil::testing {
namespace {

// Expected shape of one built-in game: its list index, highest number, K, visible number columns,
// last extra label and extras caption.
struct GameCase {
  int index;
  int highest;
  int k;
  // How many of the nine imgINIColumna_ images are visible.
  int columnsShown;
  int lastExtra;  // -1: no extras
  const char* caption;
};

class MainWindowGameType : public ::testing::TestWithParam<GameCase> {};

TEST_P(MainWindowGameType, AppliesTheShapeOfTheGame) {
  const GameCase c = GetParam();
  MainWindowFixture f;
  f.find<QComboBox>(QStringLiteral("cboTipoJuego"))->setCurrentIndex(c.index);
  EXPECT_EQ(f.window->base().highestNumber, c.highest);
  EXPECT_EQ(f.window->base().k, c.k);
  EXPECT_EQ(f.comboText(QStringLiteral("cboV")), QString::number(c.highest));
  EXPECT_EQ(f.comboText(QStringLiteral("cboK")), QString::number(c.k));
  // Labels are zero-based, so lblNumero_(highest-1) is the last number. With 90 there is no label
  // 90, so the hidden check is skipped.
  EXPECT_FALSE(f.find(QStringLiteral("lblNumero_") + QString::number(c.highest - 1))->isHidden());
  if (c.highest < 90) {
    EXPECT_TRUE(f.find(QStringLiteral("lblNumero_") + QString::number(c.highest))->isHidden());
  }
  for (int col = 0; col < 9; ++col)
    EXPECT_EQ(f.find(QStringLiteral("imgINIColumna_") + QString::number(col))->isHidden(),
              col >= c.columnsShown)
        << col;
  const bool hasExtras = c.lastExtra >= 0;
  EXPECT_EQ(f.find(QStringLiteral("cboTipoReintegros"))->isHidden(), !hasExtras);
  EXPECT_EQ(f.find(QStringLiteral("chkGuardarREINTEGROS"))->isHidden(), !hasExtras);
  if (hasExtras) {
    EXPECT_FALSE(f.find(QStringLiteral("lblEstrella_") + QString::number(c.lastExtra))->isHidden());
    // Extra labels stop at 19, so a game showing all twenty has no next label to check.
    if (c.lastExtra < 19) {
      EXPECT_TRUE(f.find(QStringLiteral("lblEstrella_") + QString::number(c.lastExtra + 1))->isHidden());
    }
  }
  EXPECT_EQ(f.find<QLabel>(QStringLiteral("lblTitReintegros"))->text(), QString::fromUtf8(c.caption));
  // The cboT list holds min(5, K) entries.
  EXPECT_EQ(f.find<QComboBox>(QStringLiteral("cboT"))->count(), std::min(5, c.k));
  EXPECT_EQ(f.find<QComboBox>(QStringLiteral("cboNumeros"))->count(), c.highest);
  EXPECT_EQ(f.comboText(QStringLiteral("cboNumeros")), QString::number(c.k));
  // only the free game lets the user change V and K
  EXPECT_EQ(f.find(QStringLiteral("cboK"))->isEnabled(), c.index == 0);
  EXPECT_EQ(f.window->winningDraw().k, c.k);
}

INSTANTIATE_TEST_SUITE_P(
    BuiltIn, MainWindowGameType,
    ::testing::Values(GameCase{0, 90, 6, 9, 19, "Números Extras"}, GameCase{1, 50, 5, 5, 12, "Estrellas"},
                      GameCase{2, 54, 5, 6, 9, "Número Clave"}, GameCase{4, 39, 7, 4, -1, "Números Extras"},
                      GameCase{6, 31, 6, 4, 12, "Número de Caballo"}, GameCase{7, 49, 6, 5, 9, "Reintegros"}),
    ::brontevaskil::testing_support::ReadableName{});

TEST(MainWindowGameTypeChange, MarksAboveTheNewHighestNumberAreDropped) {
  MainWindowFixture f;
  f.window->markNumber(5);
  // With 7/39 selected, 45 is above the new highest number and is dropped, while 5 stays.
  f.window->markNumber(45);
  f.find<QComboBox>(QStringLiteral("cboTipoJuego"))->setCurrentIndex(4);  // 7/39
  EXPECT_TRUE(f.window->base().marked[5]);
  EXPECT_FALSE(f.window->base().marked[45]);
  EXPECT_EQ(f.window->base().markedCount(), 1);
}

TEST(MainWindowGameTypeChange, RefusedWhileImportedBetsWouldBeLost) {
  MainWindowFixture f;
  // A "yes" is queued anyway so an unexpected question cannot block switching the base to file
  // origin.
  f.dialogs.answers.push_back(true);  // nothing to lose yet: no question expected
  f.find<QRadioButton>(QStringLiteral("optBase_1"))->setChecked(true);
  ASSERT_EQ(f.window->base().origin, BaseOrigin::FromFile);
  ImportFile(f, QStringLiteral("three_bets.txt"));
  ASSERT_EQ(f.window->conditionedCount(), 3);
  f.dialogs.answers.clear();
  f.dialogs.shown.clear();
  f.dialogs.answers.push_back(false);
  auto* games = f.find<QComboBox>(QStringLiteral("cboTipoJuego"));
  // Index 3 is refused by the queued "no". The combo returns to 7 and the three imported bets
  // stay.
  games->setCurrentIndex(3);
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text,
            QStringLiteral(
                "Hay apuestas importadas y estas se perderán si cambia el tipo de Juego, ¿ desea cambiar "
                "de todas formas ?"));
  EXPECT_EQ(games->currentIndex(), 7);
  EXPECT_EQ(f.window->base().gameType, 7);
  EXPECT_EQ(f.window->conditionedCount(), 3);
  // the next change runs in full again
  f.dialogs.answers.push_back(true);
  // Accepted this time: the new game replaces the base with an unsaved one named "Sin
  // guardar.xml".
  games->setCurrentIndex(3);
  EXPECT_EQ(f.window->base().gameType, 3);
  EXPECT_EQ(f.text(QStringLiteral("txtFicheroBASE")), QStringLiteral("Sin guardar.xml"));
  EXPECT_TRUE(f.window->base().SavedFlag);
}

}  // namespace
}  // namespace brontevaskil::testing

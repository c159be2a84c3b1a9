/*
 * Tests the game-type catalogue. It checks the eight built-in types field by field, the list text
 * and settings of custom types, lookups that fall outside the list, and the two editions. It also
 * checks ApplyGameType, which applies a type to a base combination and a winning draw and returns
 * what the view should show. The fixture marks numbers up to 90 plus extra 3, so each test can see
 * which marks a given type clears.
 */
#include "model/game_type.h"

#include <gtest/gtest.h>

#include "model/apply_game_type.h"

namespace brontevaskil {
namespace {

// One expected built-in row; first and last are compared only when extras is true.
struct BuiltInCase {
  int index;
  const char* text;
  int highest, k;
  bool extras;
  int first, last;
  const char* caption;
  int columns;
  bool vkEditable, attachPreset;
};

// Type i has the list text numbered i+1 with two digits, and for every built-in attachShown
// matches hasExtras.
TEST(BuiltInGameTypes, TableOfTheEightTypes) {
  const BuiltInCase cases[] = {
      {0, "01: Juego Libre/Free Game", 90, 6, true, 0, 19, "Números Extras", 9, true, false},
      {1, "02: 5/50 + 2/12", 50, 5, true, 1, 12, "Estrellas", 5, false, false},
      {2, "03: 5/54 + 1/10", 54, 5, true, 0, 9, "Número Clave", 6, false, false},
      {3, "04: 6/49", 49, 6, false, 0, 0, "Números Extras", 5, false, false},
      {4, "05: 7/39", 39, 7, false, 0, 0, "Números Extras", 4, false, false},
      {5, "06: Bonoloto", 49, 6, false, 0, 0, "Números Extras", 5, false, false},
      {6, "07: 6/31 + 1/12", 31, 6, true, 1, 12, "Número de Caballo", 4, false, false},
      {7, "08: Primitiva con Reintegro", 49, 6, true, 0, 9, "Reintegros", 5, false, true},
  };
  const auto& types = BuiltInGameTypes();
  for (const BuiltInCase& c : cases) {
    const GameType& t = types[static_cast<size_t>(c.index)];
    SCOPED_TRACE(c.text);
    EXPECT_EQ(t.listIndex, c.index);
    EXPECT_EQ(t.listText, c.text);
    EXPECT_EQ(t.highestNumber, c.highest);
    EXPECT_EQ(t.k, c.k);
    EXPECT_EQ(t.hasExtras, c.extras);
    EXPECT_EQ(t.attachShown(), c.extras);
    if (c.extras) {
      EXPECT_EQ(t.extrasFirst, c.first);
      EXPECT_EQ(t.extrasLast, c.last);
    }
    EXPECT_EQ(t.extrasCaption, c.caption);
    EXPECT_EQ(t.gridColumns, c.columns);
    EXPECT_EQ(t.vkEditable, c.vkEditable);
    EXPECT_EQ(t.attachPreset, c.attachPreset);
  }
}

// Custom ordinal n is shown as n+8, padded to at least two digits: 1 gives "09", 91 gives "99" and
// 92 gives "100". An empty name still keeps the ": " separator.
TEST(CustomListText, OrdinalPlusEightWithAtLeastTwoDigits) {
  EXPECT_EQ(CustomListText(1, "Euromillones"), "09: Euromillones");
  EXPECT_EQ(CustomListText(2, "Otro"), "10: Otro");
  EXPECT_EQ(CustomListText(91, "X"), "99: X");
  EXPECT_EQ(CustomListText(92, "Y"), "100: Y");
  EXPECT_EQ(CustomListText(99, ""), "107: ");
}

TEST(CustomGameType, ExtrasFromZeroAllColumnsVAndKLocked) {
  // Ordinal 3 gives list index 10 and the text "11: …". A fourth field of 4 gives extras 0..3,
  // while 0 gives no extras. Custom types always get 9 columns here and have v and k locked.
  const GameType t = CustomGameType(3, CatalogueEntry{"Mi juego", 60, 7, 4});
  EXPECT_EQ(t.listIndex, 10);
  EXPECT_EQ(t.listText, "11: Mi juego");
  EXPECT_EQ(t.highestNumber, 60);
  EXPECT_EQ(t.k, 7);
  EXPECT_TRUE(t.hasExtras);
  EXPECT_EQ(t.extrasFirst, 0);
  EXPECT_EQ(t.extrasLast, 3);
  EXPECT_EQ(t.extrasCaption, "Números Extras");
  EXPECT_EQ(t.gridColumns, 9);
  EXPECT_FALSE(t.vkEditable);
  EXPECT_FALSE(t.attachPreset);
  EXPECT_FALSE(CustomGameType(1, CatalogueEntry{"Sin extras", 40, 5, 0}).hasExtras);
}

// find takes a zero-based list index and returns empty for anything outside 0..size-1 instead of
// failing. Custom entries follow the eight built-ins, so index 9 is the second custom entry.
TEST(GameCatalogue, LookupNeverFailsForMissingRows) {
  GameCatalogue catalogue;
  EXPECT_EQ(catalogue.size(), 8);
  EXPECT_FALSE(catalogue.find(8));
  EXPECT_FALSE(catalogue.find(-1));
  EXPECT_FALSE(catalogue.find(200));
  ASSERT_TRUE(catalogue.find(7));
  EXPECT_EQ(catalogue.find(7)->listText, "08: Primitiva con Reintegro");

  catalogue.setCustomEntries({{"Uno", 30, 5, 0}, {"Dos", 70, 8, 2}});
  EXPECT_EQ(catalogue.size(), 10);
  ASSERT_TRUE(catalogue.find(9));
  EXPECT_EQ(catalogue.find(9)->listText, "10: Dos");
  EXPECT_EQ(catalogue.find(9)->highestNumber, 70);
  EXPECT_FALSE(catalogue.find(10));
  const auto texts = catalogue.listTexts();
  ASSERT_EQ(texts.size(), 10u);
  EXPECT_EQ(texts[0], "01: Juego Libre/Free Game");
  EXPECT_EQ(texts[8], "09: Uno");
}

// Of 120 entries only 99 are kept, so index 106 (list number 107) is the last one found.
TEST(GameCatalogue, KeepsAtMost99CustomTypes) {
  GameCatalogue catalogue;
  catalogue.setCustomEntries(std::vector<CatalogueEntry>(120, CatalogueEntry{"X", 40, 6, 0}));
  EXPECT_EQ(catalogue.size(), 8 + 99);
  EXPECT_TRUE(catalogue.find(106));
  EXPECT_FALSE(catalogue.find(107));
}

// The mini edition hides the game lists, caps numbers at 49, reads no catalogue and ignores the
// game type in a base file. Both editions start on type 7, Primitiva con Reintegro.
TEST(Edition, FullAndFixedEditionsDiffer) {
  const Edition full = Edition::full();
  const Edition mini = Edition::fixedPrimitiva();
  EXPECT_EQ(mini.versionLabel, "7.0Z Mini");
  EXPECT_TRUE(full.gameListsVisible());
  EXPECT_FALSE(mini.gameListsVisible());
  EXPECT_TRUE(mini.fixedGameLabelVisible());
  EXPECT_FALSE(mini.notationTextsVisible());
  EXPECT_FALSE(mini.readsCatalogue());
  EXPECT_TRUE(full.readsCatalogue());
  EXPECT_EQ(full.highestNumberLimit(), 90);
  EXPECT_EQ(mini.highestNumberLimit(), 49);
  EXPECT_EQ(mini.randomCountLimit(), 49);
  EXPECT_FALSE(mini.takesGameTypeFromBaseFile());
  EXPECT_TRUE(full.takesGameTypeFromBaseFile());
  EXPECT_EQ(full.startGameType(), 7);
  EXPECT_EQ(mini.startGameType(), 7);
}

class ApplyGameTypeTest : public ::testing::Test {
 protected:
  // Marks reach 90 and the draw holds a number and a complementary, so the tests can see which of
  // them a type clears.
  void SetUp() override {
    for (int n : {1, 5, 39, 40, 49, 90}) base.marked[n] = true;
    base.markedExtras[3] = true;
    base.attachExtras = true;
    draw.numbers[0] = 7;
    draw.complementary = 9;
  }
  GameCatalogue catalogue;
  BaseCombination base;
  WinningDraw draw;
};

// 7/39 hides and clears the marks above 39, so 40, 49 and 90 drop and {1,5,39} is left. The extra
// mark is cleared because the type has no extras. The draw takes k = 7 and has its first number
// and its complementary zeroed.
TEST_F(ApplyGameTypeTest, SevenOf39HidesNumbersAbove39AndOffersNoExtras) {
  const GameTypeView view = ApplyGameType(catalogue, game::k7of39, base, draw);
  EXPECT_TRUE(view.found);
  EXPECT_EQ(base.highestNumber, 39);
  EXPECT_EQ(base.k, 7);
  EXPECT_TRUE(view.numberVisible(39));
  EXPECT_FALSE(view.numberVisible(40));
  EXPECT_EQ(view.gridColumnsKept, 4);
  EXPECT_FALSE(view.extrasPanelVisible);
  EXPECT_FALSE(view.extraVisible(0));
  EXPECT_FALSE(view.vkEnabled);
  EXPECT_FALSE(view.attachTicked);
  EXPECT_EQ(base.numberList(), (std::vector<uint8_t>{1, 5, 39}));
  EXPECT_TRUE(base.extraList().empty());
  EXPECT_EQ(draw.k, 7);
  EXPECT_EQ(draw.numbers[0], 0);
  EXPECT_EQ(draw.complementary, 0);
  EXPECT_FALSE(view.baseFromFileReset);
}

// Primitiva's attachPreset ticks attach and shows extras 0..9. When the same base switches to the
// free game, the tick is gone, v and k become editable and the grid has 9 columns.
TEST_F(ApplyGameTypeTest, PrimitivaTicksTheAttachSwitchFreeGameUnlocksVAndK) {
  GameTypeView view = ApplyGameType(catalogue, game::kPrimitiva, base, draw);
  EXPECT_TRUE(view.attachTicked);
  EXPECT_TRUE(base.attachExtras);
  EXPECT_EQ(view.extrasCaption, "Reintegros");
  EXPECT_TRUE(view.extraVisible(0));
  EXPECT_TRUE(view.extraVisible(9));
  EXPECT_FALSE(view.extraVisible(10));
  view = ApplyGameType(catalogue, game::kFreeGame, base, draw);
  EXPECT_TRUE(view.vkEnabled);
  EXPECT_FALSE(view.attachTicked);
  EXPECT_EQ(view.gridColumnsKept, 9);
}

// Index 20 has no row, so v and k stay at 45 and 5 and the view reports 45. Marks above 45 are
// still cleared (49 goes, 40 stays), the extras panel is hidden and the default caption and 9
// columns are used.
TEST_F(ApplyGameTypeTest, MissingRowKeepsVAndK) {
  base.highestNumber = 45;
  base.k = 5;
  const GameTypeView view = ApplyGameType(catalogue, 20, base, draw);
  EXPECT_FALSE(view.found);
  EXPECT_EQ(base.highestNumber, 45);
  EXPECT_EQ(base.k, 5);
  EXPECT_EQ(view.highestNumber, 45);
  EXPECT_FALSE(view.extrasPanelVisible);
  EXPECT_EQ(view.extrasCaption, "Números Extras");
  EXPECT_EQ(view.gridColumnsKept, 9);
  EXPECT_FALSE(base.marked[49]);
  EXPECT_TRUE(base.marked[40]);
}

// Switching the type on a base from file resets it: marks cleared, base file renamed "Sin
// guardar.xml", bet file emptied, SavedFlag set and guarantee level back to 0. The load caption is
// built from the new type's extras caption.
TEST_F(ApplyGameTypeTest, BaseFromFileIsCleared) {
  base.origin = BaseOrigin::FromFile;
  base.baseFileName = "mia.xml";
  base.betFileName = "apuestas.txt";
  base.SavedFlag = false;
  base.guaranteeLevel = 2;
  const GameTypeView view = ApplyGameType(catalogue, game::k5of50Plus2, base, draw);
  EXPECT_TRUE(view.baseFromFileReset);
  EXPECT_EQ(base.markedCount(), 0);
  EXPECT_EQ(base.baseFileName, "Sin guardar.xml");
  EXPECT_TRUE(base.betFileName.empty());
  EXPECT_TRUE(base.SavedFlag);
  EXPECT_EQ(base.guaranteeLevel, 0);
  EXPECT_EQ(view.loadExtrasCaption, "Cargar Estrellas :");
}

}  // namespace
}  // namespace brontevaskil

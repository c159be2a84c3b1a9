#include "files/base_file_game_types.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "files/base_file.h"

namespace brontevaskil {
namespace {

// A base saved under one built-in game type comes back under it, with the type's extras only.
TEST(BaseFileGameTypes, GameTypeVKAndExtrasComeFromTheCatalogue) {
  struct Case {
    int16_t type;
    int16_t highest;
    int16_t k;
    std::vector<int> extras;
    std::vector<uint8_t> extrasKept;
    bool reported;
  };
  const Case cases[] = {
      {4, 39, 7, {}, {}, false},              // 7/39: no extras
      {7, 49, 6, {0, 9}, {0, 9}, false},      // Primitiva: reintegros 0..9
      {7, 49, 6, {3, 12}, {3}, true},         // 12 is not a reintegro
      {1, 50, 5, {0, 1, 12}, {1, 12}, true},  // 5/50 + 2/12: stars 1..12
      {3, 49, 6, {2}, {}, true},              // 6/49 offers no extras
  };
  const GameCatalogue catalogue;
  BaseFileOpenOptions options;
  options.gameTypes = GameTypesOf(catalogue);
  for (const Case& c : cases) {
    BaseSetup saved;
    saved.base.gameType = c.type;
    saved.base.highestNumber = c.highest;
    saved.base.k = c.k;
    for (int n = 1; n <= c.k + 2; ++n) saved.base.marked[n] = true;
    for (int e : c.extras) saved.base.markedExtras[e] = true;
    QTemporaryDir dir;
    const auto save =
        SaveBaseFile(saved, {"", "", QDateTime::currentDateTime()}, dir.filePath(QStringLiteral("b")));
    ASSERT_TRUE(save.saved);
    BaseSetup opened;  // starts on Primitiva
    const auto r = OpenBaseFile(save.path, opened, options);
    ASSERT_TRUE(r.opened);
    EXPECT_TRUE(r.gameTypeApplied) << c.type;
    EXPECT_EQ(opened.base.gameType, c.type);
    EXPECT_EQ(opened.base.highestNumber, c.highest);
    EXPECT_EQ(opened.base.k, c.k);
    EXPECT_EQ(opened.draw.k, c.k);
    EXPECT_EQ(opened.base.numberList(), saved.base.numberList());
    EXPECT_EQ(opened.base.extraList(), c.extrasKept) << c.type;
    // extras the game does not offer are dropped with a warning, not an error
    EXPECT_EQ(r.errors.text().find("NUMEROS : "), std::string::npos) << r.errors.text();
    EXPECT_EQ(r.warnings.text().rfind("NUMEROS : ", 0) == 0, c.reported) << r.warnings.text();
  }
}

TEST(BaseFileGameTypes, UnknownGameTypeIsReported) {
  const GameCatalogue catalogue;  // built-in types only
  BaseFileOpenOptions options;
  options.gameTypes = GameTypesOf(catalogue);
  BaseSetup saved;
  saved.base.gameType = 40;
  QTemporaryDir dir;
  const auto save =
      SaveBaseFile(saved, {"", "", QDateTime::currentDateTime()}, dir.filePath(QStringLiteral("b")));
  BaseSetup opened;
  const auto r = OpenBaseFile(save.path, opened, options);
  ASSERT_TRUE(r.opened);
  EXPECT_FALSE(r.gameTypeApplied);
  EXPECT_EQ(opened.base.gameType, 7);
  EXPECT_NE(r.errors.text().find("NUMEROS : Tipo de juego 40"), std::string::npos) << r.errors.text();
}

}  // namespace
}  // namespace brontevaskil

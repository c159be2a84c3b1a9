/*
 * Saves a prize table for game type 7 with a changed bet price and one changed amount, then
 * overwrites two stored amounts with bad values and reads the table back. The saved values return,
 * the non-numeric and the negative amount fall back to game 7's defaults, and game type 5, never
 * saved, still reads its own default price.
 */
#include "files/prize_settings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace brontevaskil {
namespace {

TEST(PrizeSettings, KeptPerGameTypeAndBadValuesFallBack) {
  QTemporaryDir dir;
  QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
  const PrizeShape primitiva{6, true, true};
  PrizeTable table = DefaultPrizeTable(7, primitiva);
  table.betPrice = 1.5;
  table.setAmount("5+C", 12345.5);
  SavePrizeTable(settings, 7, table);
  settings.setValue(QStringLiteral("premios/juego7/4"), QStringLiteral("mucho"));
  settings.setValue(QStringLiteral("premios/juego7/3"), -4);

  const PrizeTable read = LoadPrizeTable(settings, 7, primitiva);
  EXPECT_DOUBLE_EQ(read.betPrice, 1.5);
  EXPECT_DOUBLE_EQ(read.amountOf("5+C"), 12345.5);
  EXPECT_DOUBLE_EQ(read.amountOf("4"), DefaultPrizeTable(7, primitiva).amountOf("4"));
  EXPECT_DOUBLE_EQ(read.amountOf("3"), DefaultPrizeTable(7, primitiva).amountOf("3"));
  // another game type keeps its own examples
  EXPECT_DOUBLE_EQ(LoadPrizeTable(settings, 5, primitiva).betPrice, 0.5);
}

}  // namespace
}  // namespace brontevaskil

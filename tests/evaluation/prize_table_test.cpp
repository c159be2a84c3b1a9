#include "evaluation/prize_table.h"

#include <gtest/gtest.h>

namespace brontevaskil {
namespace {

TEST(PrizeTable, CategoriesFollowTheScrutiny) {
  EXPECT_EQ(PrizeCategoryNames({6, true, true}), (std::vector<std::string>{"6", "5+C", "5", "4", "3", "R"}));
  EXPECT_EQ(PrizeCategoryNames({5, false, false}), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
}

// A 5+C bet is paid as 5+C only, and the reintegro gives the price back on top of any prize.
TEST(PrizeTable, WinningsCountFivePlusComplementaryOnce) {
  const PrizeShape shape{6, true, true};
  PrizeTable table = DefaultPrizeTable(7, shape);
  table.betPrice = 1;
  table.setAmount("5+C", 100);
  table.setAmount("5", 10);
  table.setAmount("3", 2);
  table.setAmount("R", 1);
  ScrutinyCounts counts;
  counts.hits[5] = 3;  // one of them 5+C
  counts.fivePlusComplementary = 1;
  counts.hits[3] = 4;
  counts.reintegros = 2;
  EXPECT_EQ(WinnersByCategory(shape, counts), (std::vector<int64_t>{0, 1, 2, 0, 4, 2}));
  EXPECT_DOUBLE_EQ(Winnings(table, shape, counts), 100 + 2 * 10 + 4 * 2 + 2 * 1);
}

TEST(PrizeTable, DefaultsGiveThePriceBackForTheReintegro) {
  const PrizeTable bonoloto = DefaultPrizeTable(5, {6, true, true});
  EXPECT_DOUBLE_EQ(bonoloto.amountOf("R"), bonoloto.betPrice);
  EXPECT_DOUBLE_EQ(DefaultPrizeTable(3, {6, false, false}).amountOf("2"), 0);
}

}  // namespace
}  // namespace brontevaskil

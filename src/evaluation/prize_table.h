// What each prize category pays and what a bet costs: the money side of a scrutiny. Used by
// the backtests over past draws and by the odds over the whole game. The amounts are the
// player's own (averages for the pari-mutuel categories); the defaults are only examples.
#pragma once

#include <string>
#include <vector>

#include "evaluation/scrutiny.h"

namespace brontevaskil {

// The shape of a game's prizes: which categories the scrutiny counts.
struct PrizeShape {
  int k = 6;
  bool complementaryMode = false;  // Primitiva and Bonoloto: "5+C" beside "5"
  bool withReintegro = false;      // one extra digit per bet, "R" gives the price back
  int highest = 49;                // the drum holds 1..highest
  // Stars, key number, horse number: the game draws `extraDrawn` extras out of `extraPool`
  // and each bet carries `extrasPerBet` of them; a category is then the numbers right and
  // the extras right ("5+2", "5+1", "5"). 0 when the extras do not count.
  int extraDrawn = 0;
  int extraPool = 0;
  int extrasPerBet = 0;

  // The most extras a bet can get right.
  int extraHitsMax() const { return extraDrawn < extrasPerBet ? extraDrawn : extrasPerBet; }
};

struct PrizeCategory {
  std::string name;   // as the scrutiny names it: "6", "5+C", "5", ..., "R"
  double amount = 0;  // paid to each winning bet, in euros
};

struct PrizeTable {
  double betPrice = 1.0;
  std::vector<PrizeCategory> categories;  // in the order of PrizeCategoryNames

  // The amount of a category; 0 for a name the table does not hold.
  double amountOf(const std::string& name) const;
  void setAmount(const std::string& name, double amount);
};

// The categories of a game, best first: "6", "5+C", "5", "4", "3" in complementary mode,
// otherwise K down to 1, each followed by its extras right ("5+2", "5+1", "5", "4+2", ...)
// when the extras count; "R" last when the reintegro counts.
std::vector<std::string> PrizeCategoryNames(const PrizeShape& shape);

// The place in PrizeCategoryNames of a bet with `hits` numbers and `extraHits` extras right
// (fivePlusC: its sixth number is the complementario); -1 when that wins no category. The
// reintegro is counted apart: a bet wins "R" besides any other category.
int CategoryIndex(const PrizeShape& shape, int hits, int extraHits, bool fivePlusC);

// Example amounts for the game type of `gameListIndex` (the game list's 0-based index). They
// are made up, not the game's: each paying category gets an equal share of 45 % of the
// stake (the reintegro gives the price back), so a bet returns less than it costs, as in
// every real lottery; a return above 1 only comes from amounts the player types.
PrizeTable DefaultPrizeTable(int gameListIndex, const PrizeShape& shape);

// The chance that one bet wins `category` in one draw, bets and draws as the shape says.
double CategoryChance(const PrizeShape& shape, const std::string& category);

// Winning bets per category, in the order of PrizeCategoryNames: a 5+C bet counts in "5+C"
// only, not also in "5"; a "5+1" bet only in "5+1". `Counts` is one scrutiny's counts or a
// backtest's sums (the fields hits, byExtras, fivePlusComplementary, reintegros).
template <class Counts>
std::vector<int64_t> WinnersByCategory(const PrizeShape& shape, const Counts& counts) {
  std::vector<int64_t> winners;
  if (shape.complementaryMode) {
    winners = {counts.hits[6], counts.fivePlusComplementary, counts.hits[5] - counts.fivePlusComplementary,
               counts.hits[4], counts.hits[3]};
  } else {
    const int extras = shape.extraHitsMax();
    for (int m = shape.k < kMaxK ? shape.k : kMaxK; m >= 1; --m)
      for (int s = extras; s >= 0; --s)
        winners.push_back(extras > 0 ? counts.byExtras[m][s] : counts.hits[m]);
  }
  if (shape.withReintegro) winners.push_back(counts.reintegros);
  return winners;
}

// What the bets of one scrutiny win with `table`.
double Winnings(const PrizeTable& table, const PrizeShape& shape, const ScrutinyCounts& counts);

}  // namespace brontevaskil

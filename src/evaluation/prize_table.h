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

// The shape the scrutiny counts for a game type: the complementario in Primitiva and
// Bonoloto, and the reintegro there when the bets carry their extra number.
PrizeShape ScrutinyPrizeShape(int gameListIndex, int k, bool extrasAttached);

// The categories of a game, best first: "6", "5+C", "5", "4", "3" in complementary mode,
// otherwise K down to 1; "R" last when the reintegro counts.
std::vector<std::string> PrizeCategoryNames(const PrizeShape& shape);

// Example amounts for the game type of `gameListIndex` (the game list's 0-based index).
PrizeTable DefaultPrizeTable(int gameListIndex, const PrizeShape& shape);

// Winning bets per category of one scrutiny, in the order of PrizeCategoryNames: a 5+C bet
// counts in "5+C" only, not also in "5".
std::vector<int64_t> WinnersByCategory(const PrizeShape& shape, const ScrutinyCounts& counts);

// What the bets of one scrutiny win with `table`.
double Winnings(const PrizeTable& table, const PrizeShape& shape, const ScrutinyCounts& counts);

}  // namespace brontevaskil

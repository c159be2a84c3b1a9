// The odds of a system over the whole game: for every possible draw of the drum (the numbers,
// the complementario drawn from the numbers left, the reintegro digit), which prize the
// system wins. Counted exactly, never simulated: the bets only see the draw through the
// numbers they use, so the engine walks the subsets of those numbers once and weighs each by
// how many draws meet the bets' numbers in exactly that subset.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "evaluation/fraction.h"
#include "evaluation/prize_table.h"
#include "model/base_combination.h"
#include "model/bet_table.h"
#include "model/message.h"
#include "model/progress_reporter.h"

namespace brontevaskil {

__extension__ using OddsCount128 = unsigned __int128;

struct GameOddsInput {
  const BetTable* bets = nullptr;  // number-coded, K numbers per bet
  int highest = 49;                // the drum holds 1..highest; K of them are drawn
  int k = 6;
  // The categories: "5+C" beside "5" (K = 6 only) and "R" for the reintegro digit.
  PrizeShape shape;
  // The reintegro digit of each bet (entry j-1 for bet j), read when shape.withReintegro; a
  // value above 9 never wins.
  const std::vector<uint8_t>* extras = nullptr;
  // What each category pays; without a table every category counts as a prize worth 0.
  const PrizeTable* prizes = nullptr;
  // Stars, key number, horse (shape.extraHitsMax() > 0): the drawn extras are
  // shape.extraDrawn of extraFirst..extraFirst + shape.extraPool - 1; each bet's own extra is
  // its entry of `extras`, and every bet also carries `sharedExtra` unless it is unknown.
  int extraFirst = 0;
  uint8_t sharedExtra = 0xFF;
};

// One prize category over every draw of the game.
struct CategoryOdds {
  std::string name;           // "6", "5+C", "5", ..., "R"
  uint64_t bestDraws = 0;     // draws whose best prize is this category
  uint64_t anyDraws = 0;      // draws where at least one bet wins it
  OddsCount128 betDraws = 0;  // winning bets summed over every draw
  double amount = 0;          // from the prize table
};

struct GameOdds {
  bool stopped = false;
  Message error;       // why the calculation was refused; empty when it ran
  uint64_t draws = 0;  // every draw of the game
  int32_t bets = 0;
  std::vector<CategoryOdds> categories;  // in the order of PrizeCategoryNames
  uint64_t anyPrizeDraws = 0;            // draws with at least one paying category
  // Draws whose best bet has at least h numbers right (the complementario and the reintegro
  // aside), h = 0..K.
  std::array<uint64_t, kMaxK + 1> atLeastHitsDraws{};
  double betPrice = 1;
  double expectedWinnings = 0;   // per draw, in euros
  double winningsDeviation = 0;  // standard deviation per draw, in euros

  bool ok() const { return error.empty() && !stopped; }
  Fraction pBest(size_t category) const { return MakeFraction(categories[category].bestDraws, draws); }
  Fraction pAny(size_t category) const { return MakeFraction(categories[category].anyDraws, draws); }
  Fraction pAnyPrize() const { return MakeFraction(anyPrizeDraws, draws); }
  Fraction pAtLeastHits(int h) const { return MakeFraction(atLeastHitsDraws[h], draws); }
  double expectedBets(size_t category) const;
  double stake() const { return bets * betPrice; }
  // What a euro played gives back on average, and the deviation of that per draw.
  double returnPerEuro() const { return stake() > 0 ? expectedWinnings / stake() : 0; }
  double deviationPerEuro() const { return stake() > 0 ? winningsDeviation / stake() : 0; }
};

// Every draw of the game: C(highest, K), times highest-K complementarios, times 10 digits,
// times the draws of the extras that count (C(12, 2) pairs of stars, 10 key numbers).
uint64_t GameDraws(int highest, int k, const PrizeShape& shape);

// Largest table of subset counts the calculation builds (4 bytes each): a system may use at
// most this many subsets of K or fewer of its numbers.
inline constexpr uint64_t kMaxOddsSubsets = uint64_t{1} << 26;

// Refuses (error) bets outside 1..highest, a complementario with K other than 6, missing
// digits, or a system on so many numbers that its subsets exceed kMaxOddsSubsets. Calls
// progress.checkpoint() every few thousand subsets; a stop gives no result.
GameOdds CalculateGameOdds(const GameOddsInput& input, ProgressReporter& progress);

}  // namespace brontevaskil

// What a system's odds are compared with: the same number of different bets chosen at random
// (closed form), and the full system of the marked numbers (exact, in closed form too). Both
// make the point the window states: how the bets are chosen changes how the prizes spread
// over the draws, never what a euro returns on average.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "evaluation/game_odds.h"

namespace brontevaskil {

// The odds of `bets` different bets drawn at random from every bet of the game, each with a
// reintegro digit at random; per category in the order of PrizeCategoryNames.
struct RandomBetsOdds {
  std::vector<double> pBest;
  std::vector<double> pAny;
  std::vector<double> expectedBets;
  double pAnyPrize = 0;
  std::array<double, kMaxK + 1> pAtLeastHits{};  // best bet with at least h right
  double returnPerEuro = 0;
};

RandomBetsOdds CalculateRandomBetsOdds(int highest, int k, const PrizeShape& shape, const PrizeTable* prizes,
                                       int64_t bets);

// Bets of the game in each category for any one draw (the game's own odds, times every bet;
// with extras that count, every bet with every set of its extras).
std::vector<uint64_t> BetsPerCategory(int highest, int k, const PrizeShape& shape);
// The draws of the extras in which a bet's extras have `right` of them right (1 for
// right = 0 when the extras do not count).
uint64_t ExtraDraws(const PrizeShape& shape, int right);

// The full system of v marked numbers (every K of them), its reintegros handed out in turn
// 0, 1, ..., 9, 0, ...: exact, without generating its bets. v must be K..highest.
GameOdds CalculateFullSystemOdds(int highest, int k, int v, const PrizeShape& shape,
                                 const PrizeTable* prizes);

}  // namespace brontevaskil

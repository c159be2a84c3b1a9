/*
 * Builds a game's prize categories and example amounts, and prices a scrutiny's counts.
 * PrizeCategoryNames and CategoryIndex share one order: numbers right, best first, with the extras
 * right nested inside. CategoryChance gives one bet's odds of each category from hypergeometric
 * terms. DefaultPrizeTable uses these odds to give each paying category an equal share of the
 * stake, and Winnings multiplies the winners per category by the amounts, matched by name.
 */
#include "evaluation/prize_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/combinatorics.h"
#include "model/game_type.h"

namespace brontevaskil {

double PrizeTable::amountOf(const std::string& name) const {
  // The first category with that name is used; setAmount likewise updates the first one and
  // appends a name it does not find.
  for (const PrizeCategory& c : categories)
    if (c.name == name) return c.amount;
  return 0;
}

void PrizeTable::setAmount(const std::string& name, double amount) {
  for (PrizeCategory& c : categories)
    if (c.name == name) {
      c.amount = amount;
      return;
    }
  categories.push_back({name, amount});
}

std::vector<std::string> PrizeCategoryNames(const PrizeShape& shape) {
  std::vector<std::string> names;
  if (shape.complementaryMode) {
    names = {"6", "5+C", "5", "4", "3"};
  } else {
    const int extras = shape.extraHitsMax();
    // For example, K = 5 with two extras gives "5+2", "5+1", "5", "4+2", and so on down to "1".
    for (int m = std::clamp(shape.k, 1, kMaxK); m >= 1; --m)
      for (int s = extras; s >= 0; --s)
        names.push_back(std::to_string(m) + (s > 0 ? "+" + std::to_string(s) : std::string()));
  }
  if (shape.withReintegro) names.push_back("R");
  return names;
}

int CategoryIndex(const PrizeShape& shape, int hits, int extraHits, bool fivePlusC) {
  if (shape.complementaryMode) {
    switch (hits) {
      case 6:
        return 0;
      case 5:
        return fivePlusC ? 1 : 2;
      case 4:
        return 3;
      case 3:
        return 4;
      default:
        return -1;
    }
  }
  const int k = std::clamp(shape.k, 1, kMaxK);
  const int extras = shape.extraHitsMax();
  if (hits < 1 || hits > k) return -1;
  // Each number count spans extras + 1 places, most extras first: with K = 5 and two extras, 4 and
  // 1 right give 1·3 + 1 = 4, "4+1".
  return (k - hits) * (extras + 1) + (extras - std::clamp(extraHits, 0, extras));
}

namespace {

// The chance that `right` of the `held` numbers are among `drawn` taken from `pool`, which is
// C(held, right)·C(pool − held, drawn − right)/C(pool, drawn); 0 when the denominator is 0.
double Hypergeometric(int pool, int drawn, int held, int right) {
  const double all = static_cast<double>(Binomial(pool, drawn));
  return all > 0 ? static_cast<double>(Binomial(held, right)) *
                       static_cast<double>(Binomial(pool - held, drawn - right)) / all
                 : 0;
}

// "5+2" as 5 and 2, "5" as 5 and 0; false for "5+C" and "R".
bool SplitName(const std::string& name, int& hits, int& extraHits) {
  const size_t plus = name.find('+');
  if (name.empty() || name == "R" || name.find('C') != std::string::npos) return false;
  hits = std::atoi(name.substr(0, plus).c_str());
  extraHits = plus == std::string::npos ? 0 : std::atoi(name.substr(plus + 1).c_str());
  return true;
}

// The largest amount of two significant digits not above `value`: a rounded example never
// pays more than its share.
double RoundDown(double value) {
  if (!(value > 0)) return 0;
  // The scale ends where the value has two digits above it: 1234.5 gives scale 100 and 1200, while
  // 0.8234 stops at the 0.01 floor and gives 0.82. Below 0.1 only whole cents remain, so 0.0345
  // gives 0.03.
  double scale = 1;
  while (value >= 100 * scale) scale *= 10;
  while (value < 10 * scale && scale > 0.01) scale /= 10;
  // in whole cents, so that 0.82 is not written 0.8200000000000001
  return std::round(std::floor(value / scale) * scale * 100) / 100;
}

}  // namespace

double CategoryChance(const PrizeShape& shape, const std::string& category) {
  const int highest = shape.highest;
  const int k = std::clamp(shape.k, 1, kMaxK);
  if (category == "R") return shape.withReintegro ? 0.1 : 0;
  if (category == "5+C" || (shape.complementaryMode && category == "5")) {
    // Five of the bet's six numbers drawn, then the complementario among the numbers left.
    const double five = Hypergeometric(highest, k, k, 5);
    // After the K numbers, the complementario comes from the highest − K numbers left, and the
    // bet's missing number is one of them.
    const double sixth = highest > k ? 1.0 / (highest - k) : 0;
    return category == "5+C" ? five * sixth : five * (1 - sixth);
  }
  int hits = 0, extraHits = 0;
  if (!SplitName(category, hits, extraHits)) return 0;
  double chance = Hypergeometric(highest, k, k, hits);
  if (shape.extraHitsMax() > 0)
    chance *= Hypergeometric(shape.extraPool, shape.extraDrawn, shape.extrasPerBet, extraHits);
  return chance;
}

PrizeTable DefaultPrizeTable(int gameListIndex, const PrizeShape& shape) {
  PrizeTable table;
  const std::vector<std::string> names = PrizeCategoryNames(shape);
  for (const std::string& name : names) table.categories.push_back({name, 0});
  table.betPrice = gameListIndex == game::kBonoloto ? 0.5 : 1.0;
  // The categories that pay: the top ones of the numbers (at least two right, at most four
  // categories of numbers below the top), whatever the extras.
  std::vector<std::string> paying;
  for (const std::string& name : names) {
    int hits = 0, extraHits = 0;
    // With K = 6 this keeps 3 to 6 right, every extras variant of those, and "5+C".
    if (name == "5+C" || (SplitName(name, hits, extraHits) && hits >= 2 && hits >= shape.k - 3))
      paying.push_back(name);
  }
  const double share = 0.45 * table.betPrice / static_cast<double>(std::max<size_t>(1, paying.size()));
  for (const std::string& name : paying) {
    const double chance = CategoryChance(shape, name);
    // The amount is share / chance rounded down, so chance × amount, the category's return per
    // bet, never exceeds the share; 5 paying categories at a price of 1 give 0.09 each.
    if (chance > 0) table.setAmount(name, RoundDown(share / chance));
  }
  // R returns the price with a chance of 0.1, which adds a tenth of the stake.
  if (shape.withReintegro) table.setAmount("R", table.betPrice);
  return table;
}

double Winnings(const PrizeTable& table, const PrizeShape& shape, const ScrutinyCounts& counts) {
  const std::vector<std::string> names = PrizeCategoryNames(shape);
  const std::vector<int64_t> winners = WinnersByCategory(shape, counts);
  double total = 0;
  for (size_t i = 0; i < names.size(); ++i)
    total += static_cast<double>(winners[i]) * table.amountOf(names[i]);
  return total;
}

}  // namespace brontevaskil

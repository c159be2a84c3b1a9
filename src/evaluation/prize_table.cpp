#include "evaluation/prize_table.h"

#include <algorithm>

#include "model/game_type.h"

namespace brontevaskil {

double PrizeTable::amountOf(const std::string& name) const {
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

PrizeShape ScrutinyPrizeShape(int gameListIndex, int k, bool extrasAttached) {
  PrizeShape shape;
  shape.k = k;
  shape.complementaryMode = gameListIndex == game::kPrimitiva || gameListIndex == game::kBonoloto;
  shape.withReintegro = shape.complementaryMode && extrasAttached;
  return shape;
}

std::vector<std::string> PrizeCategoryNames(const PrizeShape& shape) {
  std::vector<std::string> names;
  if (shape.complementaryMode) {
    names = {"6", "5+C", "5", "4", "3"};
  } else {
    for (int m = std::clamp(shape.k, 1, kMaxK); m >= 1; --m) names.push_back(std::to_string(m));
  }
  if (shape.withReintegro) names.push_back("R");
  return names;
}

PrizeTable DefaultPrizeTable(int gameListIndex, const PrizeShape& shape) {
  PrizeTable table;
  for (const std::string& name : PrizeCategoryNames(shape)) table.categories.push_back({name, 0});
  if (shape.complementaryMode) {
    // Rough averages of the pari-mutuel categories; the player corrects them.
    const bool bonoloto = gameListIndex == game::kBonoloto;
    table.betPrice = bonoloto ? 0.5 : 1.0;
    table.setAmount("6", bonoloto ? 500000 : 2000000);
    table.setAmount("5+C", bonoloto ? 30000 : 60000);
    table.setAmount("5", bonoloto ? 1000 : 3000);
    table.setAmount("4", bonoloto ? 30 : 70);
    table.setAmount("3", bonoloto ? 4 : 8);
  } else {
    // Any other game: the top three categories and the fourth where K is large enough.
    const double examples[] = {1000000, 2000, 50, 5};
    for (int i = 0; i < 4 && shape.k - i >= 2; ++i) table.setAmount(std::to_string(shape.k - i), examples[i]);
  }
  if (shape.withReintegro) table.setAmount("R", table.betPrice);
  return table;
}

std::vector<int64_t> WinnersByCategory(const PrizeShape& shape, const ScrutinyCounts& counts) {
  std::vector<int64_t> winners;
  if (shape.complementaryMode) {
    winners = {counts.hits[6], counts.fivePlusComplementary, counts.hits[5] - counts.fivePlusComplementary,
               counts.hits[4], counts.hits[3]};
  } else {
    for (int m = std::clamp(shape.k, 1, kMaxK); m >= 1; --m) winners.push_back(counts.hits[m]);
  }
  if (shape.withReintegro) winners.push_back(counts.reintegros);
  return winners;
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

/*
 * Builds reduction test inputs: full systems generated with a silent reporter, consecutive number
 * runs, random ascending bets drawn without repeats, tables from literal lists, and a coverage
 * count that checks every conditioned bet against every reduced bet.
 */
#include "support/reduction_fixtures.h"

#include <algorithm>

#include "model/generation.h"

namespace brontevaskil::testing_support {

BetTable FullSystem(int v, int k) {
  BetTable table;
  NullProgress progress;
  GenerateFullSystem(v, k, table, progress);
  return table;
}

std::vector<uint8_t> Numbers(int v, int first) {
  std::vector<uint8_t> out;
  for (int i = 0; i < v; ++i) out.push_back(static_cast<uint8_t>(first + i));
  return out;
}

BetTable RandomBets(RandomSource& random, int v, int k, int count) {
  BetTable t(k, BetCoding::Number);
  for (int i = 0; i < count; ++i) {
    std::vector<uint8_t> pool = Numbers(v);
    std::vector<uint8_t> bet;
    for (int p = 0; p < k; ++p) {
      // Scaling draw() by the remaining pool picks an index; erasing it below keeps numbers within
      // a bet distinct.
      const auto r = static_cast<size_t>(random.draw() * static_cast<double>(pool.size()));
      bet.push_back(pool[r]);
      pool.erase(pool.begin() + static_cast<long>(r));
    }
    std::sort(bet.begin(), bet.end());
    t.append(bet.data());
  }
  return t;
}

BetTable TableOf(int k, const std::vector<std::vector<uint8_t>>& bets) {
  BetTable table(k);
  for (const auto& bet : bets) table.append(bet.data());
  return table;
}

int64_t CoveredByBruteForce(const ReductionCase& c, const BetTable& reduced) {
  int64_t covered = 0;
  // Level is clamped to 0..min(4, k−1); for k = 6 and level 7, a match needs 6 − 4 = 2 shared
  // numbers.
  const int level = std::clamp<int>(c.level, 0, std::min(4, c.k - 1));
  for (int32_t b = 1; b <= c.table.count(); ++b) {
    bool found = false;
    for (int32_t r = 1; r <= reduced.count() && !found; ++r) {
      int shared = 0;
      for (int x = 1; x <= c.k; ++x)
        for (int y = 1; y <= c.k; ++y) shared += c.numbers[c.table.at(b, x) - 1] == reduced.at(r, y);
      found = shared >= c.k - level;
    }
    covered += found;
  }
  return covered;
}

}  // namespace brontevaskil::testing_support

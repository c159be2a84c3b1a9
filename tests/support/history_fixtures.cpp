#include "support/history_fixtures.h"

#include <algorithm>

#include "model/random_source.h"

namespace brontevaskil::testing_support {

int32_t AddDays(int32_t date, int days) {
  int y = date / 10000, m = date / 100 % 100, d = date % 100;
  const auto monthDays = [](int year, int month) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return lengths[month - 1] + (month == 2 && leap ? 1 : 0);
  };
  for (; days > 0; --days)
    if (++d > monthDays(y, m)) {
      d = 1;
      if (++m > 12) {
        m = 1;
        ++y;
      }
    }
  return y * 10000 + m * 100 + d;
}

std::vector<PastDraw> GenerateHistory(const DrawShape& shape, int count, uint64_t seed, int32_t firstDate) {
  RandomSource random;
  random.seed(seed);
  std::vector<PastDraw> draws;
  draws.reserve(count);
  std::vector<uint8_t> pool(shape.highest);
  int32_t date = firstDate;
  for (int i = 0; i < count; ++i) {
    for (int n = 0; n < shape.highest; ++n) pool[n] = static_cast<uint8_t>(n + 1);
    // a partial shuffle: the first K (+1 for the complementario) entries are the draw
    const int taken = shape.k + (shape.complementary ? 1 : 0);
    for (int t = 0; t < taken; ++t) {
      const int r = t + static_cast<int>(random.draw() * (shape.highest - t));
      std::swap(pool[t], pool[r]);
    }
    // sorted in the pool, not in the draw: GCC 12 cannot bound K there and warns falsely
    // (-Warray-bounds) about a sort over part of the draw's fixed array
    std::sort(pool.begin(), pool.begin() + shape.k);
    PastDraw d;
    d.date = date;
    std::copy(pool.begin(), pool.begin() + shape.k, d.numbers.begin());
    if (shape.complementary) d.complementary = pool[shape.k];
    for (int e = 0; e < shape.extraCount && e < kMaxDrawExtras; ++e)
      d.extras[e] = static_cast<uint8_t>(
          shape.extraFirst + static_cast<int>(random.draw() * (shape.extraLast - shape.extraFirst + 1)));
    draws.push_back(d);
    date = AddDays(date, 2 + static_cast<int>(random.draw() * 3));
  }
  return draws;
}

}  // namespace brontevaskil::testing_support

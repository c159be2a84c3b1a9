// The result of a guarantees calculation: for each best result a candidate draw can give,
// how many draws give it, the share that reaches at least it, and the fewest and most bets
// per prize category among those draws.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace brontevaskil {

// Rows and columns run 6 down to 0; index i stands for the category of K-(6-i) hits.
inline constexpr int kGuaranteeIndexes = 7;
// Minima start here so that any real count lowers them (a large system can have tens of
// millions of bets in one category for one draw).
inline constexpr int32_t kMinimumStart = std::numeric_limits<int32_t>::max();

struct GuaranteeCell {
  int32_t minimum = kMinimumStart;
  int32_t maximum = 0;
};

struct GuaranteeRow {
  int32_t count = 0;
  // Percent of all candidate draws whose best result is this row or a higher one.
  double cumulativePercent = 0.0;
  // cells[c] for the columns c <= this row's index.
  std::array<GuaranteeCell, kGuaranteeIndexes> cells{};
};

struct GuaranteeTable {
  int k = 6;
  int32_t total = 0;
  std::array<GuaranteeRow, kGuaranteeIndexes> rows{};  // rows[r], r = 0..6

  // Whether index i (row or column) has a category for this K.
  static bool IndexExists(int index, int k) { return index >= 6 - k && index >= 0 && index <= 6; }
  // The number of hits index i stands for.
  static int Category(int index, int k) { return k - (6 - index); }
};

bool operator==(const GuaranteeCell& a, const GuaranteeCell& b);
bool operator==(const GuaranteeRow& a, const GuaranteeRow& b);
bool operator==(const GuaranteeTable& a, const GuaranteeTable& b);

}  // namespace brontevaskil

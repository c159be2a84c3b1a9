#include "evaluation/guarantee_tally.h"

#include <algorithm>

namespace brontevaskil {

GuaranteeTally::GuaranteeTally(int k) : k_(k) {}

void GuaranteeTally::addDraw(const HitHistogram& betsByHits) {
  // counter[i] holds the bets of category K-(6-i); categories below 0 do not exist.
  std::array<int32_t, kGuaranteeIndexes> counter{};
  for (int i = 0; i < kGuaranteeIndexes; ++i) {
    const int hits = GuaranteeTable::Category(i, k_);
    counter[i] = hits >= 0 && hits < static_cast<int>(betsByHits.size()) ? betsByHits[hits] : 0;
  }
  int best = kGuaranteeIndexes - 1;
  while (best >= 0 && counter[best] == 0) --best;
  if (best < 0) return;  // no bet reaches category K-6: the draw only counts in the total
  GuaranteeRow& row = rows_[best];
  ++row.count;
  for (int c = best; c >= 0; --c) {
    row.cells[c].minimum = std::min(row.cells[c].minimum, counter[c]);
    row.cells[c].maximum = std::max(row.cells[c].maximum, counter[c]);
  }
}

void GuaranteeTally::merge(const GuaranteeTally& other) {
  for (int r = 0; r < kGuaranteeIndexes; ++r) {
    rows_[r].count += other.rows_[r].count;
    for (int c = 0; c < kGuaranteeIndexes; ++c) {
      rows_[r].cells[c].minimum = std::min(rows_[r].cells[c].minimum, other.rows_[r].cells[c].minimum);
      rows_[r].cells[c].maximum = std::max(rows_[r].cells[c].maximum, other.rows_[r].cells[c].maximum);
    }
  }
}

GuaranteeTable GuaranteeTally::finish(int32_t total) const {
  GuaranteeTable table;
  table.k = k_;
  table.total = total;
  table.rows = rows_;
  // Running from the top row down; an empty basis leaves every percentage at 0.
  double above = 0.0;
  for (int r = kGuaranteeIndexes - 1; r >= 0; --r) {
    if (total > 0) above += static_cast<double>(rows_[r].count) * 100.0 / static_cast<double>(total);
    table.rows[r].cumulativePercent = above;
  }
  return table;
}

}  // namespace brontevaskil

#include "model/generation.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace brontevaskil {

namespace {

constexpr int kYieldEvery = 2000;

// Sizes the table for C(n, q) bets of width w, or says why it cannot.
GenerationResult SizeTable(int n, int q, int w, BetTable& table) {
  GenerationResult result;
  const double exact = std::round(CombinationCount(n, q));
  if (exact > static_cast<double>(std::numeric_limits<int32_t>::max())) {
    result.error = "El número de apuestas (" + std::to_string(static_cast<long long>(exact)) +
                   ") supera el máximo de 2.147.483.647";
    table.clear();
    return result;
  }
  const auto count = static_cast<int32_t>(exact);
  table.setCoding(BetCoding::Index);
  if (!table.allocate(count, w, &result.error)) return result;
  result.count = count;
  return result;
}

// The q nested counters c1 < c2 < … < cq over 1..n, innermost fastest; each subset is
// written at the start of a row of width w, the rest of the row already holds its filler.
void FillSubsets(int n, int q, int w, BetTable& table, ProgressReporter& progress) {
  std::array<uint8_t, 12> c{};
  for (int i = 0; i < q; ++i) c[i] = static_cast<uint8_t>(i + 1);
  uint8_t* out = table.data();
  const int32_t total = table.count();
  int32_t written = 0;
  int sinceYield = 0;
  const int last = q - 1;
  while (written < total) {
    // Innermost counter runs to n with the other counters fixed.
    const int top = n;
    for (int v = c[last]; v <= top && written < total; ++v) {
      c[last] = static_cast<uint8_t>(v);
      std::memcpy(out, c.data(), static_cast<size_t>(q));
      out += w;
      ++written;
      if (++sinceYield == kYieldEvery) {
        sinceYield = 0;
        progress.checkpoint();
      }
    }
    // Advance the rightmost counter that can still grow, reset those after it.
    int i = last - 1;
    while (i >= 0 && c[i] == n - (last - i)) --i;
    if (i < 0) break;
    ++c[i];
    for (int j = i + 1; j <= last; ++j) c[j] = static_cast<uint8_t>(c[j - 1] + 1);
  }
}

}  // namespace

GenerationResult GenerateFullSystem(int v, int k, BetTable& table, ProgressReporter& progress) {
  if (k < 2 || k > 12 || v < k || v > 255) {
    table.clear();
    return {};
  }
  GenerationResult result = SizeTable(v, k, k, table);
  if (!result.ok() || result.count == 0) return result;
  FillSubsets(v, k, k, table, progress);
  return result;
}

GenerationResult GenerateSubsetsPadded(int n, int q, int w, BetTable& table, ProgressReporter& progress) {
  if (q < 1 || q > 12 || w < q || w > 12 || n < q || n > 255) {
    table.clear();
    return {};
  }
  GenerationResult result = SizeTable(n, q, w, table);
  if (!result.ok() || result.count == 0) return result;
  if (w > q) std::memset(table.data(), kPaddingFiller, table.byteSize());
  FillSubsets(n, q, w, table, progress);
  return result;
}

}  // namespace brontevaskil

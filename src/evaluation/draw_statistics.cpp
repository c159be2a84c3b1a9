/*
 * Makes one pass over the history, oldest first, to count how many draws held each number, how
 * many draws ago it last appeared, and how often each pair was drawn together. It then keeps the
 * most frequent pairs and formats everything as a CR LF text report. Numbers outside 1..highest
 * are skipped everywhere.
 */
#include "evaluation/draw_statistics.h"

#include <algorithm>
#include <cstdio>

#include "evaluation/text_format.h"

namespace brontevaskil {

DrawStatistics ComputeDrawStatistics(const std::vector<PastDraw>& draws, const DrawShape& shape,
                                     size_t pairCount) {
  DrawStatistics stats;
  stats.draws = static_cast<int32_t>(draws.size());
  // -1 means never drawn. Later draws overwrite since[n], so the value that remains is from the
  // latest draw holding n.
  stats.since.fill(-1);
  const int highest = std::clamp(shape.highest, 1, kMaxNumber);
  // pairs in a triangle of highest × highest counters: 90 × 90 at most
  std::vector<int32_t> pairs(static_cast<size_t>((highest + 1) * (highest + 1)), 0);
  for (size_t i = 0; i < draws.size(); ++i) {
    const PastDraw& d = draws[i];
    // With 10 draws, the newest (index 9) is 0 draws ago and the oldest (index 0) is 9.
    const int32_t ago = static_cast<int32_t>(draws.size() - 1 - i);
    for (int p = 0; p < shape.k; ++p) {
      const uint8_t n = d.numbers[p];
      if (n < 1 || n > highest) continue;
      ++stats.drawn[n];
      stats.since[n] = ago;
      for (int q = p + 1; q < shape.k; ++q) {
        const uint8_t m = d.numbers[q];
        if (m < 1 || m > highest) continue;
        ++pairs[static_cast<size_t>(std::min(n, m) * (highest + 1) + std::max(n, m))];
      }
    }
  }
  // Only pairs seen at least once are collected, in ascending (a, b) order.
  for (int a = 1; a <= highest; ++a)
    for (int b = a + 1; b <= highest; ++b)
      if (const int32_t c = pairs[static_cast<size_t>(a * (highest + 1) + b)]; c > 0)
        stats.topPairs.push_back({static_cast<uint8_t>(a), static_cast<uint8_t>(b), c});
  // Only the first `keep` entries are sorted (count descending, then a, then b) and the rest is
  // cut. A pairCount of 0 leaves no pairs.
  const size_t keep = std::min(pairCount, stats.topPairs.size());
  std::partial_sort(stats.topPairs.begin(), stats.topPairs.begin() + static_cast<std::ptrdiff_t>(keep),
                    stats.topPairs.end(), [](const NumberPair& x, const NumberPair& y) {
                      if (x.count != y.count) return x.count > y.count;
                      return x.a != y.a ? x.a < y.a : x.b < y.b;
                    });
  stats.topPairs.resize(keep);
  return stats;
}

std::string DrawStatisticsReport(const DrawStatistics& stats, const DrawShape& shape,
                                 const std::string& gameText) {
  std::string text = "ESTADÍSTICAS DEL HISTÓRICO DE SORTEOS" + std::string(kCrLf);
  text += "Tipo de juego: " + gameText + kCrLf;
  text += "Sorteos: " + PlainNumber(stats.draws) + kCrLf + kCrLf;
  text += "NÚMERO  VECES  SORTEOS DESDE LA ÚLTIMA VEZ" + std::string(kCrLf);
  char line[80];
  for (int n = 1; n <= std::clamp(shape.highest, 1, kMaxNumber); ++n) {
    // since below 0 prints "nunca" instead of a count of draws.
    if (stats.since[n] < 0)
      std::snprintf(line, sizeof line, "%6d %6d  nunca", n, stats.drawn[n]);
    else
      std::snprintf(line, sizeof line, "%6d %6d  %d", n, stats.drawn[n], stats.since[n]);
    text += line + std::string(kCrLf);
  }
  text += std::string(kCrLf) + "PAREJAS MÁS FRECUENTES" + kCrLf;
  for (const NumberPair& p : stats.topPairs) {
    std::snprintf(line, sizeof line, "%02d-%02d %6d", p.a, p.b, p.count);
    text += line + std::string(kCrLf);
  }
  text += std::string(kCrLf) + kIndependenceSentence + kCrLf;
  return text;
}

}  // namespace brontevaskil

/*
 * Scores each draw against each bet by direct comparison and feeds every draw's histogram of bets
 * by hits into a GuaranteeTally, so the result is finished through the same rows and percentages
 * as the fast engine.
 */
#include "evaluation/guarantee_reference.h"

#include <algorithm>

#include "evaluation/guarantee_tally.h"

namespace brontevaskil {

GuaranteeTable CalculateGuaranteesByScan(const BetTable& draws, const BetTable& evaluated, int k) {
  GuaranteeTally tally(k);
  const int drawWidth = std::min(k, draws.width());
  const int betWidth = std::min(k, evaluated.width());
  for (int32_t i = 1; i <= draws.count(); ++i) {
    const uint8_t* draw = draws.bet(i);
    HitHistogram byHits{};
    for (int32_t j = 1; j <= evaluated.count(); ++j) {
      const uint8_t* bet = evaluated.bet(j);
      int f = 0;
      for (int g = 0; g < drawWidth; ++g) {
        // Zero marks an empty draw position, so it is skipped and never matches.
        if (draw[g] == 0) continue;
        for (int p = 0; p < betWidth; ++p) {
          if (bet[p] == draw[g]) {
            ++f;
            break;
          }
        }
      }
      ++byHits[f];
    }
    tally.addDraw(byHits);
  }
  return tally.finish(draws.count());
}

}  // namespace brontevaskil

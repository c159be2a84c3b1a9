/*
 * Scores one bet table against each past draw in turn and sums the results. RunBacktest fills one
 * ScrutinyInput from the shapes and extras. For each draw it swaps in that draw and its extras,
 * runs ScrutinizeBets and prices the counts with Winnings. It then adds them to BacktestTotals and
 * keeps one record per draw, which BestDraws and RunningBalance read afterwards.
 */
#include "evaluation/backtest.h"

#include <algorithm>

namespace brontevaskil {

// Adds one draw's counts into the running sums, one cell at a time.
void BacktestTotals::add(const ScrutinyCounts& counts) {
  for (size_t h = 0; h < hits.size(); ++h) hits[h] += counts.hits[h];
  for (size_t h = 0; h < byExtras.size(); ++h)
    for (size_t e = 0; e < byExtras[h].size(); ++e) byExtras[h][e] += counts.byExtras[h][e];
  fivePlusComplementary += counts.fivePlusComplementary;
  reintegros += counts.reintegros;
}

bool LacksCountedExtra(const PastDraw& draw, const DrawShape& drawShape, const PrizeShape& prizeShape) {
  if (prizeShape.complementaryMode && draw.complementary == kUnknownNumber) return true;
  if (prizeShape.withReintegro && draw.extras[0] == kUnknownNumber) return true;
  // Per-draw extras are checked only when the prize shape pays on extra hits, and never past
  // kMaxDrawExtras slots.
  const int counted = prizeShape.extraHitsMax() > 0 ? std::min(drawShape.extraCount, kMaxDrawExtras) : 0;
  for (int e = 0; e < counted; ++e)
    if (draw.extras[e] == kUnknownNumber) return true;
  return false;
}

BacktestResult RunBacktest(const BacktestInput& input, ProgressReporter& progress) {
  BacktestResult result;
  // A missing bet table or draw list returns ok false with no error set.
  if (!input.bets || !input.draws) return result;
  const std::vector<PastDraw>& draws = *input.draws;
  ScrutinyInput scrutiny;
  scrutiny.bets = input.bets;
  scrutiny.k = input.drawShape.k;
  scrutiny.complementaryMode = input.prizeShape.complementaryMode;
  scrutiny.countReintegros = input.prizeShape.withReintegro;
  scrutiny.extras = input.extras;
  scrutiny.extraHitsMax = input.prizeShape.extraHitsMax();
  scrutiny.sharedExtra = input.sharedExtra;
  result.bets = input.bets->count();
  result.perDraw.reserve(draws.size());
  int percent = -1;
  for (size_t d = 0; d < draws.size(); ++d) {
    // Checks before each draw. A stop returns the partial totals with stopped set and ok still
    // false.
    if (progress.checkpoint()) {
      result.stopped = true;
      return result;
    }
    scrutiny.draw = AsWinningDraw(draws[d], input.drawShape);
    // an unknown extra never matches, so a bet counts with what is known
    for (int e = 0; e < kMaxDrawExtras; ++e)
      scrutiny.drawnExtras[e] = e < input.drawShape.extraCount ? draws[d].extras[e] : kUnknownNumber;
    if (LacksCountedExtra(draws[d], input.drawShape, input.prizeShape)) ++result.drawsLackingExtras;
    const ScrutinyResult one = ScrutinizeBets(scrutiny);
    if (!one.ok) {
      result.error = one.error;
      return result;
    }
    const double won = Winnings(input.prizes, input.prizeShape, one.counts);
    result.totals.add(one.counts);
    result.winnings += won;
    result.perDraw.push_back({draws[d].date, one.counts, won});
    // With 3 draws, this reports 33, 66 and 100. Only a changed value is sent.
    const int now = static_cast<int>((d + 1) * 100 / draws.size());
    if (now != percent) progress.setProgress(percent = now);
  }
  // Charges every bet at full price in every draw.
  result.cost = input.prizes.betPrice * static_cast<double>(result.bets) * static_cast<double>(draws.size());
  result.ok = true;
  return result;
}

std::vector<DrawOutcome> BestDraws(const std::vector<DrawOutcome>& perDraw, size_t count) {
  std::vector<DrawOutcome> best = perDraw;
  count = std::min(count, best.size());
  // Only the first count entries are put in order. Equal winnings put the later date first.
  std::partial_sort(best.begin(), best.begin() + static_cast<std::ptrdiff_t>(count), best.end(),
                    [](const DrawOutcome& a, const DrawOutcome& b) {
                      return a.winnings != b.winnings ? a.winnings > b.winnings : a.date > b.date;
                    });
  best.resize(count);
  return best;
}

std::vector<double> RunningBalance(const std::vector<DrawOutcome>& perDraw, double costPerDraw) {
  std::vector<double> balance;
  balance.reserve(perDraw.size());
  double sum = 0;
  // For example, winnings 0 then 10 at a cost of 2 per draw give balances -2, then 6.
  for (const DrawOutcome& d : perDraw) balance.push_back(sum += d.winnings - costPerDraw);
  return balance;
}

}  // namespace brontevaskil

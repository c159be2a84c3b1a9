// A system over past draws: each draw scrutinised as the simple scrutiny does it, the counts
// summed, and the money side (what the bets cost and what they would have won). Memory grows
// with the draws (one small record each), never with bets × draws.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "evaluation/past_draw.h"
#include "evaluation/prize_table.h"
#include "evaluation/scrutiny.h"
#include "model/bet_table.h"
#include "model/message.h"
#include "model/progress_reporter.h"

namespace brontevaskil {

struct BacktestInput {
  const BetTable* bets = nullptr;  // number-coded
  const std::vector<PastDraw>* draws = nullptr;
  DrawShape drawShape;
  PrizeShape prizeShape;  // withReintegro: the per-bet extras are counted against the reintegro
  // per-bet extras: reintegros when prizeShape.withReintegro, stars or key numbers when
  // prizeShape.extraHitsMax() > 0
  const std::vector<uint8_t>* extras = nullptr;
  uint8_t sharedExtra = kUnknownNumber;  // an extra every bet carries besides its own
  PrizeTable prizes;
};

// Counts summed over many draws: 64-bit, since bets × draws passes 2^31.
struct BacktestTotals {
  std::array<int64_t, kMaxK + 1> hits{};  // a 5+C bet is also in 5, as in one scrutiny
  std::array<std::array<int64_t, kMaxDrawExtras + 1>, kMaxK + 1> byExtras{};
  int64_t fivePlusComplementary = 0;
  int64_t reintegros = 0;

  void add(const ScrutinyCounts& counts);
};

struct DrawOutcome {
  int32_t date = 0;
  ScrutinyCounts counts;
  double winnings = 0;
};

struct BacktestResult {
  bool ok = false;
  bool stopped = false;
  Message error;
  int32_t bets = 0;
  BacktestTotals totals;
  std::vector<DrawOutcome> perDraw;  // in the order of the input draws
  double cost = 0;                   // price × bets × draws
  double winnings = 0;
  // Draws whose source did not give an extra (or the complementario) that counts: no prize
  // that needs it is counted for them; a bet then counts with the numbers it got right.
  int32_t drawsLackingExtras = 0;
};

// Whether `draw` lacks an extra (or the complementario) that the prizes of `shape` need.
bool LacksCountedExtra(const PastDraw& draw, const DrawShape& drawShape, const PrizeShape& prizeShape);

// Checkpoints once per draw; percent by draws done.
BacktestResult RunBacktest(const BacktestInput& input, ProgressReporter& progress);

// The `count` draws that won most, best first (ties: the later draw first).
std::vector<DrawOutcome> BestDraws(const std::vector<DrawOutcome>& perDraw, size_t count);

// The balance after each draw (winnings so far minus cost so far), in the order given.
std::vector<double> RunningBalance(const std::vector<DrawOutcome>& perDraw, double costPerDraw);

}  // namespace brontevaskil

// Two systems side by side over the same marked numbers: bets and cost, the guarantees over
// every draw of the marked numbers, the exact odds over the whole game and, when there is a
// history, the totals over the past draws; and which is cheaper for the same guarantee, in
// one sentence. Each figure comes from the engine that gives it for one system alone.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "evaluation/backtest.h"
#include "evaluation/game_odds.h"
#include "evaluation/guarantee_table.h"
#include "evaluation/past_draw.h"
#include "evaluation/prize_table.h"
#include "model/bet_table.h"
#include "model/message.h"
#include "model/progress_reporter.h"

namespace brontevaskil {

struct CompareInput {
  std::array<const BetTable*, 2> bets{};  // number-coded, K numbers per bet
  // Per-bet reintegros of each system, read when shape.withReintegro.
  std::array<const std::vector<uint8_t>*, 2> extras{};
  std::vector<uint8_t> numberList;  // the marked numbers: the draws of the guarantees
  int k = 6;
  int highest = 49;
  PrizeShape shape;
  const PrizeTable* prizes = nullptr;
  const std::vector<PastDraw>* history = nullptr;  // null or empty: no backtest
  DrawShape drawShape;
};

struct SystemFigures {
  int32_t bets = 0;
  double cost = 0;  // bets × the price of a bet
  GuaranteeTable guarantees;
  // The hits every draw of the marked numbers gets at least (the "x si K" at 100 %); −1 when
  // some draw gets no category at all.
  int guaranteedHits = -1;
  GameOdds odds;
  bool backtested = false;
  BacktestTotals totals;
  int64_t backtestDraws = 0;
  double backtestCost = 0;
  double backtestWinnings = 0;
};

struct Comparison {
  std::array<SystemFigures, 2> sides;
  std::string verdict;  // one sentence
  bool stopped = false;
  Message error;
  bool ok() const { return error.empty() && !stopped; }
};

// The hits every draw of the table's basis reaches at least; −1 when none.
int GuaranteedHits(const GuaranteeTable& table);

// Bets outside the marked numbers are refused with the bet import's message.
Comparison CompareSystems(const CompareInput& input, ProgressReporter& progress);

// "El sistema B es más barato para la misma garantía (4 si 6): ..." (names "A" and "B").
std::string ComparisonVerdict(const SystemFigures& a, const SystemFigures& b, int k);

// The text report (CR LF line ends).
std::string ComparisonReportText(const Comparison& comparison, int k, const std::string& nameA,
                                 const std::string& nameB);

}  // namespace brontevaskil

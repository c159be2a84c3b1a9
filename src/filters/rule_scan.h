// What every filter rule shares: the bets to scan, the marks, the stored-value-to-number
// table and the scan loop with its checkpoint every 3000 bets.
#pragma once

#include <array>
#include <cstdint>

#include "model/progress_reporter.h"

namespace brontevaskil {

inline constexpr int32_t kFilterCheckpointInterval = 3000;

struct RuleContext {
  const uint8_t* bets = nullptr;  // bet b at bets + (b − 1) × k
  int32_t n = 0;
  int k = 0;
  // The number each stored value stands for (positions decoded through the number list);
  // 0 for a value that names no number.
  std::array<uint8_t, 256> number{};
  uint8_t* marks = nullptr;  // entry b − 1 for bet b
  ProgressReporter* progress = nullptr;
  bool stopped = false;
};

// Scans bets 1..N in order: at every bet index that is a multiple of 3000 it yields, and on a
// stop request ends the scan with result 0; marked bets are skipped; a bet for which
// `rejects(bet)` is true is marked and counted.
template <typename Rejects>
int32_t ScanBets(RuleContext& ctx, Rejects&& rejects) {
  int32_t marked = 0;
  int32_t untilCheckpoint = kFilterCheckpointInterval;
  const uint8_t* bet = ctx.bets;
  uint8_t* marks = ctx.marks;
  const int k = ctx.k;
  for (int32_t b = 0; b < ctx.n; ++b, bet += k) {
    if (--untilCheckpoint == 0) {
      untilCheckpoint = kFilterCheckpointInterval;
      if (ctx.progress->checkpoint()) {
        ctx.stopped = true;
        return 0;
      }
    }
    if (marks[b] != 0) continue;
    if (rejects(bet)) {
      marks[b] = 1;
      ++marked;
    }
  }
  return marked;
}

// Sum of a per-stored-value table over the k values of a bet (unrolled for six numbers).
template <typename T>
inline T SumOverBet(const T* table, const uint8_t* bet, int k) {
  if (k == 6)
    return table[bet[0]] + table[bet[1]] + table[bet[2]] + table[bet[3]] + table[bet[4]] + table[bet[5]];
  T sum = 0;
  for (int i = 0; i < k; ++i) sum += table[bet[i]];
  return sum;
}

}  // namespace brontevaskil

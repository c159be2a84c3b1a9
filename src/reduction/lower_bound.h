// The fewest bets any system of the base's numbers can have and still keep the guarantee asked
// for: shown beside the reduced count, so that a player can tell how far the count is from
// what is possible at all, and whether more optimising can still pay.
//
// Two bounds, the larger is given:
//   - the sphere bound: a bet covers at most the K-number sets within `level` swaps of it,
//     so the draws that must be covered, divided by that neighbourhood, rounded up;
//   - on a full system at 100 %: a draw is covered when it shares t = K − level numbers with a
//     bet, that is, when one of its t-subsets lies inside a bet. The t-subsets lying inside
//     the bets must meet every K-set, so there are at least as many as de Caen's bound on
//     Turán numbers, (v−K+1)/(v−t+1) · C(v,t)/C(K−1,t−1) (for t = 2 the exact Turán number:
//     pairs inside K−1 near-equal groups), and a bet holds C(K,t) of them.
// On 6/49 that gives 15 at n-4 (19 is the best known), 87 at n-3 (163) and 1,352 at n-2
// (4,264 after five minutes of optimising).
#pragma once

#include <cstdint>

#include "model/bet_table.h"

namespace brontevaskil {

struct LowerBoundInputs {
  int v = 0;      // the base's numbers
  int k = 0;      // numbers per bet
  int level = 0;  // 0..4: n .. n-4
  int percentage = 100;
  int64_t count = 0;     // conditioned bets, copies included
  int64_t distinct = 0;  // different conditioned bets
};

// 0 when the inputs make no system (no bets, K out of range).
int64_t CoverLowerBound(const LowerBoundInputs& in);

// The different bets among bets 1..count of an index-coded table of width k (positions 1..v).
int64_t DistinctBets(const BetTable& table, int32_t count, int k);

}  // namespace brontevaskil

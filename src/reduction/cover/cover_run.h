// What both reduction strategies share: the candidate order and its shuffles, the best
// result so far and the reports that go with it. Internal to the reduction.
#pragma once

#include <cstdint>
#include <vector>

#include "reduction/core/bet_mask.h"
#include "reduction/core/key_index.h"
#include "reduction/reduce_system.h"

namespace brontevaskil::reduction_detail {

// How the sequential strategy finds the bets a chosen bet covers: by looking up its
// neighbours, or by scanning the table when the table is the smaller of the two.
enum class CoverSearch { Automatic, Neighbours, Scan };

// How the greedy strategy works out a gain: from counters of the uncovered bets per subset
// of K−1 (and K−2) positions, or, when those counters would not fit, by looking up every
// bet around the candidate.
enum class GreedyGains { Automatic, SubsetCounts, NeighbourWalk };

// Choices that change how a result is found, never which result; tests pin them.
struct ReductionTuning {
  KeyIndexKind index = KeyIndexKind::Automatic;
  CoverSearch search = CoverSearch::Automatic;
  GreedyGains gains = GreedyGains::Automatic;
};

class CoverRun {
 public:
  CoverRun(const ReductionInputs& inputs, GuaranteeLevel level, const KeyIndex& index);

  const ReductionInputs& in;
  const GuaranteeLevel level;
  const KeyIndex& index;
  const int32_t n;
  int64_t cycles = 0;          // passes finished
  int32_t bestCount;           // starts at N+1
  std::vector<int32_t> order;  // CandidateOrder: bet numbers, a permutation of 1..N
  ReductionResult result;

  // The first candidate order, 1..N. Returns false when a stop is pending.
  [[nodiscard]] bool setUpOrder();
  // Reshuffles the candidate order: clock seed with Aleatorio, otherwise cycles + 1234.
  // Returns false, leaving the order half shuffled, when a stop is pending.
  [[nodiscard]] bool shuffleOrder();
  // ⌊covered × 100 / N⌋, in 64-bit integers so that no count overflows or rounds up.
  int percentCovered(int64_t covered) const { return static_cast<int>(covered * 100 / n); }
  // A pass improved on the best: the chosen bets (bet numbers) become the reduced table.
  void recordBest(const std::vector<int32_t>& chosen, int64_t cycle);
  // Ends the run on a stop request, keeping the best result.
  ReductionResult stop();
  ReductionResult finish();
};

// The two strategies, for bets of up to 64 positions (uint64_t) or up to 128 (Mask128).
template <typename Mask>
ReductionResult GreedyCoverReduction(CoverRun& run, GreedyGains gains);
template <typename Mask>
ReductionResult SequentialCoverReduction(CoverRun& run, CoverSearch search);

// ReduceSystem with a given strategy and tuning, for tests and benchmarks.
ReductionResult ReduceSystemUsing(const ReductionInputs& inputs, ReductionStrategy strategy,
                                  const ReductionTuning& tuning);

}  // namespace brontevaskil::reduction_detail

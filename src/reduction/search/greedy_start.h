// A start for the searches of the optimising pass built from nothing, for when the reduced
// table is a poor one (on 6/49 at n-2 the sequential reduction leaves thousands of bets that
// overlap). Internal to OptimiseReduction.
//
// Each pick takes a few uncovered bets at random and, among the conditioned bets that cover
// them (their neighbours), chooses the one that covers the most uncovered weight. Every
// neighbour is weighed exactly: from rows of bits on small systems, from the counts of
// uncovered weight per subset of numbers (CoverCounts::exactGain, no walk) where those fit,
// and otherwise every neighbour is scored from the uncovered weight of its cores (an upper
// bound) and the best few are weighed exactly. Taking a neighbour of an uncovered bet makes
// each pick cover at least that bet, so the start is a full cover (or the share required)
// after at most as many picks as there are conditioned bets. Random choices come from the
// seed only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "reduction/search/annealing_search.h"

namespace brontevaskil::reduction_detail {

template <typename Mask>
class GreedyStart {
 public:
  // Uncovered bets whose neighbours are weighed per pick: the more, the closer each pick to
  // the best of all bets, and the longer a pick takes (bench/NOTES.md); on 6/49 four take
  // about two minutes.
  static constexpr int kTargets = 4;
  // A pick weighs every neighbour of its targets, and weighing one without rows or cores
  // walks a whole neighbourhood: the start is only built where picks stay cheap (6/49 at n-2:
  // 13,804 neighbours).
  static constexpr uint64_t kMostNeighbours = uint64_t{1} << 15;
  static bool Affordable(const CoverProblem& problem) {
    return NeighbourhoodSize(problem.v, problem.k, problem.swaps) <= kMostNeighbours &&
           (problem.rows != nullptr ||
            CoverCounts<Mask>::CoresAffordable(problem.v, problem.k, problem.swaps));
  }

  // `state` must have nothing chosen yet.
  GreedyStart(const CoverProblem& problem, AnnealingSearch<Mask>& state, uint64_t seed)
      : p_(problem), state_(state), random_(seed) {}

  bool done() const { return state_.goodEnough(); }

  // Chooses one more bet. Call only while not done().
  void pick() {
    const CoverCounts<Mask>& counts = state_.counts();
    const std::vector<int32_t>& uncovered = counts.uncovered();
    // No chosen bet lies within the level of an uncovered bet: every neighbour is new. (A bet
    // near two targets is weighed twice, harmlessly.)
    candidates_.clear();
    for (int t = 0; t < kTargets; ++t) {
      const int32_t target = uncovered[random_.pick(uncovered.size())];
      ForEachNeighbour(counts.maskOf(target), p_.v, p_.swaps, [&](Mask w) {
        const int32_t key = p_.index.find(ColexRank(w));
        if (key != KeyIndex::kAbsent)
          candidates_.push_back({key, static_cast<uint32_t>(random_.next()), w, 0});
      });
    }
    const bool exact = counts.exactGainsTracked();
    if (!exact && p_.rows == nullptr) {
      // the best few by the bound of their cores, equals in random order
      for (Candidate& c : candidates_) c.score = counts.coreWeight(c.mask);
      const auto few = std::min(candidates_.size(), kWeighed);
      std::partial_sort(candidates_.begin(), candidates_.begin() + static_cast<std::ptrdiff_t>(few),
                        candidates_.end(), [](const Candidate& a, const Candidate& b) {
                          return a.score != b.score ? a.score > b.score : a.tag < b.tag;
                        });
      candidates_.resize(few);
    }
    const Candidate* best = nullptr;
    for (Candidate& c : candidates_) {
      c.score = exact ? counts.exactGain(c.key, c.mask) : counts.gain(c.key);
      if (best == nullptr || c.score > best->score || (c.score == best->score && c.tag < best->tag))
        best = &c;
    }
    state_.choose(best->key);
  }

 private:
  // Neighbours weighed exactly per pick when scored from their cores first (no exact gains).
  static constexpr size_t kWeighed = 24;

  struct Candidate {
    int32_t key;
    uint32_t tag;  // random: the order of equals
    Mask mask;
    int64_t score;
  };

  const CoverProblem& p_;
  AnnealingSearch<Mask>& state_;
  RandomPicks random_;
  std::vector<Candidate> candidates_;
};

}  // namespace brontevaskil::reduction_detail

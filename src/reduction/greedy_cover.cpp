// The greedy strategy: each step takes the first candidate with the largest number of
// still-uncovered bets around it. Gains are kept exact: covering a bet lowers the gain of
// every bet around it by the number of its copies.
#include <algorithm>
#include <string>

#include "reduction/bet_mask.h"
#include "reduction/cover_run.h"
#include "reduction/present_neighbours.h"
#include "reduction/set_up_stop.h"

namespace brontevaskil::reduction_detail {

namespace {

template <typename Mask>
class GreedyCover {
 public:
  GreedyCover(CoverRun& run) : run_(run), in_(run.in), swaps_(run.level), k_(run.in.k), v_(run.in.v) {}

  ReductionResult reduce() {
    const KeyIndex& index = run_.index;
    // The set-up walks tables as large as the key space: it looks for a stop between its
    // phases and within its long loops.
    ProgressReporter& progress = in_.progress;
    if (!computeInitialGains()) return run_.stop();
    std::vector<int32_t> savedGains;
    if (!CopyInStretches(gains_, savedGains, progress)) return run_.stop();
    const int32_t firstBound = *std::max_element(gains_.begin(), gains_.end());
    if (progress.stopPending()) return run_.stop();
    std::vector<int64_t> savedHistogram(static_cast<size_t>(firstBound) + 1, 0);
    if (!ForEachInStretches(0, index.keySpace(), progress, [&](int64_t d) {
          if (index.multiplicity(static_cast<int32_t>(d)) > 0) ++savedHistogram[gains_[d]];
        }))
      return run_.stop();
    if (!FillInStretches(covered_, gains_.size(), uint8_t{0}, progress) ||
        !FillInStretches(orderKey_, static_cast<size_t>(run_.n), 0, progress))
      return run_.stop();

    const EffectiveReductionOptions& options = in_.options;
    const int target = options.targetPercentage();
    if (!run_.shuffleOrder()) return run_.stop();
    while (true) {
      if (!refreshOrderKeys()) return run_.stop();
      histogram_ = savedHistogram;
      largestGain_ = firstBound;
      std::fill(covered_.begin(), covered_.end(), 0);
      chosen_.clear();
      int32_t c = 0;
      int64_t covered = 0;
      int32_t bound = firstBound;
      int32_t resume = 1;
      bool abandoned = false;
      while (true) {
        const int32_t position = select(bound, resume);
        if (position == 0) break;  // nothing left to gain: everything is covered
        const int32_t bet = run_.order[position - 1];
        const int32_t gain = gains_[orderKey_[position - 1]];
        bound = gain;
        covered += gain;
        ++c;
        if (c >= run_.bestCount) {
          abandoned = true;
          break;
        }
        cover(MaskOfBet<Mask>(in_.conditioned.bet(bet), k_), orderKey_[position - 1]);
        chosen_.push_back(bet);
        const int pct = run_.percentCovered(covered);
        in_.progress.setProgress(pct);
        if (in_.progress.checkpoint()) return run_.stop();
        const bool goOn =
            options.countLimited() ? pct < 100 && (options.cycles || c != options.bets) : pct < target;
        if (!goOn) break;
      }
      ++run_.cycles;
      in_.progress.setCycle(run_.cycles);
      if (!abandoned && c < run_.bestCount) {
        run_.recordBest(chosen_, run_.cycles);
        if (c == 1 || (options.countLimited() && c <= options.bets)) break;
      }
      if (!options.cycles) break;
      gains_ = savedGains;
      if (!run_.shuffleOrder()) return run_.stop();
    }
    in_.progress.setProgress(0);
    return run_.finish();
  }

 private:
  // Every gain starts as the number of conditioned bets (copies included) around the bet.
  // Returns false when a stop was requested.
  bool computeInitialGains() {
    const KeyIndex& index = run_.index;
    const auto keySpace = static_cast<size_t>(index.keySpace());
    const uint64_t full = kBinomial.value[v_][k_];
    const bool everyBetOnce = in_.allPresent && static_cast<uint64_t>(run_.n) == full &&
                              static_cast<uint64_t>(index.distinctCount()) == full;
    if (everyBetOnce)
      return FillInStretches(gains_, keySpace, static_cast<int32_t>(NeighbourhoodSize(v_, k_, swaps_)),
                             in_.progress);
    if (!FillInStretches(gains_, keySpace, 0, in_.progress)) return false;
    in_.progress.setPhase(RunPhase::InitialGains);
    for (int32_t b = 1; b <= run_.n; ++b) {
      ForEachPresentNeighbour(index, MaskOfBet<Mask>(in_.conditioned.bet(b), k_), v_, swaps_,
                              [&](int32_t d, Mask) { ++gains_[d]; });
      if (b % 500 == 0) {
        in_.progress.setProgress(static_cast<int>(int64_t{b} * 100 / run_.n));
        if (in_.progress.checkpoint()) return false;
      }
    }
    in_.progress.setCycle(0);
    return true;
  }

  // Returns false when a stop is pending.
  bool refreshOrderKeys() {
    return ForEachInStretches(0, run_.n, in_.progress,
                              [&](int64_t q) { orderKey_[q] = run_.index.keyOfBet(run_.order[q]); });
  }

  // The first position of the candidate order with the largest gain (0 when every gain is
  // 0). `bound` is never below any current gain and no position before `resume` reaches it,
  // so while the largest gain equals the bound the scan resumes where the last one stopped;
  // when the largest gain has dropped (the histogram tells), it starts again from the top.
  int32_t select(int32_t& bound, int32_t& resume) {
    while (largestGain_ > 0 && histogram_[largestGain_] == 0) --largestGain_;
    if (largestGain_ == 0) return 0;
    if (largestGain_ < bound) {
      bound = largestGain_;
      resume = 1;
    }
    for (int32_t q = resume; q <= run_.n; ++q) {
      if (gains_[orderKey_[q - 1]] == bound) {
        resume = q + 1;
        return q;
      }
    }
    return 0;  // cannot happen: the histogram counts a bet with that gain
  }

  void lowerGain(int32_t key, int32_t by) {
    --histogram_[gains_[key]];
    gains_[key] -= by;
    ++histogram_[gains_[key]];
  }

  // Covers every uncovered bet around the chosen one; each lowers the gains around itself.
  void cover(Mask chosen, int32_t chosenKey) {
    const KeyIndex& index = run_.index;
    if (swaps_ == 0) {
      if (!covered_[chosenKey]) {
        covered_[chosenKey] = 1;
        lowerGain(chosenKey, index.multiplicity(chosenKey));
      }
      return;
    }
    ForEachPresentNeighbour(index, chosen, v_, swaps_, [&](int32_t dw, Mask w) {
      if (covered_[dw]) return;
      covered_[dw] = 1;
      const int32_t copies = index.multiplicity(dw);
      ForEachPresentNeighbour(
          index, w, v_, swaps_, [&](int32_t du, Mask) { lowerGain(du, copies); },
          [&](int32_t du) { __builtin_prefetch(gains_.data() + du); });
    });
  }

  CoverRun& run_;
  const ReductionInputs& in_;
  const int swaps_;
  const int k_;
  const int v_;
  std::vector<int32_t> gains_;      // CoverGain, per distinct bet
  std::vector<int64_t> histogram_;  // how many present bets have each gain
  int32_t largestGain_ = 0;         // no present bet has a larger gain
  std::vector<uint8_t> covered_;    // per distinct bet, in the current pass
  std::vector<int32_t> orderKey_;   // distinct bet at each position of the candidate order
  std::vector<int32_t> chosen_;     // bet numbers chosen in the current pass
};

}  // namespace

template <typename Mask>
ReductionResult GreedyCoverReduction(CoverRun& run) {
  return GreedyCover<Mask>(run).reduce();
}

template ReductionResult GreedyCoverReduction<uint64_t>(CoverRun&);
template ReductionResult GreedyCoverReduction<Mask128>(CoverRun&);

}  // namespace brontevaskil::reduction_detail

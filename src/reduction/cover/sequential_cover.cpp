// The sequential strategy: walk the candidate order once and keep every bet that no kept
// bet covers yet; each kept bet covers every bet within its level.
#include <algorithm>
#include <string>

#include "reduction/core/bet_mask.h"
#include "reduction/core/present_neighbours.h"
#include "reduction/core/set_up_stop.h"
#include "reduction/cover/cover_run.h"

namespace brontevaskil::reduction_detail {

namespace {

// Walks the candidate order and keeps each bet not yet covered, marking every bet within `swaps`
// swaps of it covered. Flags are per key, so all copies of a bet fall together and add their
// multiplicity to the covered count.
template <typename Mask>
class SequentialCover {
 public:
  SequentialCover(CoverRun& run, CoverSearch search)
      : run_(run), in_(run.in), swaps_(run.level), k_(run.in.k), v_(run.in.v) {
    // Looking up a neighbour costs a few times more than testing one bet of a scan.
    const uint64_t neighbourhood = NeighbourhoodSize(v_, k_, swaps_);
    // Scans when the table holds fewer than twice as many bets as a neighbourhood. For example, n
    // = 1000 and a neighbourhood of 600 gives 1000 < 1200, so it scans.
    scan_ = search == CoverSearch::Scan ||
            (search == CoverSearch::Automatic && static_cast<uint64_t>(run.n) < 2 * neighbourhood);
  }

  ReductionResult reduce() {
    const KeyIndex& index = run_.index;
    const EffectiveReductionOptions& options = in_.options;
    const int target = options.targetPercentage();
    if (!FillInStretches(covered_, static_cast<size_t>(index.keySpace()), uint8_t{0}, in_.progress))
      return run_.stop();
    while (true) {
      // Each pass starts with nothing covered; the flags were sized once before the loop.
      std::fill(covered_.begin(), covered_.end(), 0);
      covered_count_ = 0;
      int32_t i = 0;
      int pct = 0;
      chosen_.clear();
      if (in_.progress.checkpoint()) return run_.stop();
      bool abandoned = false;
      for (int32_t q = 1; q <= run_.n; ++q) {
        if (q % 100 == 0) {
          in_.progress.setProgress(pct);
          if (in_.progress.checkpoint()) return run_.stop();
        }
        const int32_t bet = run_.order[q - 1];
        const int32_t key = index.keyOfBet(bet);
        if (covered_[key]) continue;
        // A kept bet covers itself, and all its copies with it.
        covered_[key] = 1;
        covered_count_ += index.multiplicity(key);
        ++i;
        // Keeping more than the best count means this pass cannot improve on it.
        if (i > run_.bestCount) {
          abandoned = true;
          break;
        }
        chosen_.push_back(bet);
        coverAround(MaskOfBet<Mask>(in_.conditioned.bet(bet), k_));
        pct = run_.percentCovered(covered_count_);
        if (!options.betsMode && pct >= target) break;
        if (options.betsMode && i == options.bets && !options.cycles) break;
      }
      if (!abandoned && i < run_.bestCount) {
        // The pass is numbered cycles + 1 because it has not been counted yet.
        run_.recordBest(chosen_, run_.cycles + 1);
        if ((!options.betsMode && !options.cycles) || i == 1 ||
            (options.countLimited() && i <= options.bets)) {
          // Counted before the break so that finish reports this pass.
          ++run_.cycles;
          break;
        }
      }
      ++run_.cycles;
      in_.progress.setCycle(run_.cycles);
      in_.progress.setProgress(0);
      if (!run_.shuffleOrder()) return run_.stop();
    }
    in_.progress.setProgress(0);
    return run_.finish();
  }

 private:
  void coverAround(Mask chosen) {
    const KeyIndex& index = run_.index;
    if (scan_) {
      // A bet is covered when it shares at least k − swaps numbers; with k = 6 and one swap, that
      // is 5.
      const int shared = k_ - swaps_;
      for (int32_t j = 1; j <= run_.n; ++j) {
        const int32_t key = index.keyOfBet(j);
        if (covered_[key]) continue;
        // The chosen bet itself was flagged before this call, so the scan skips it.
        if (PopCount(MaskOfBet<Mask>(in_.conditioned.bet(j), k_) & chosen) >= shared) {
          covered_[key] = 1;
          covered_count_ += index.multiplicity(key);
        }
      }
      return;
    }
    ForEachPresentNeighbour(
        index, chosen, v_, swaps_,
        [&](int32_t key, Mask) {
          if (covered_[key]) return;
          covered_[key] = 1;
          covered_count_ += index.multiplicity(key);
        },
        [&](int32_t key) { __builtin_prefetch(covered_.data() + key); });
  }

  CoverRun& run_;
  const ReductionInputs& in_;
  const int swaps_;
  const int k_;
  const int v_;
  bool scan_ = false;
  int64_t covered_count_ = 0;
  std::vector<uint8_t> covered_;  // per distinct bet, in the current pass
  std::vector<int32_t> chosen_;   // bet numbers kept in the current pass
};

}  // namespace

template <typename Mask>
ReductionResult SequentialCoverReduction(CoverRun& run, CoverSearch search) {
  return SequentialCover<Mask>(run, search).reduce();
}

template ReductionResult SequentialCoverReduction<uint64_t>(CoverRun&, CoverSearch);
template ReductionResult SequentialCoverReduction<Mask128>(CoverRun&, CoverSearch);

}  // namespace brontevaskil::reduction_detail

// The greedy strategy: each step takes the first candidate of the candidate order with the
// largest gain, the number of still-uncovered bets (copies included) around it.
//
// Gains only fall as bets get covered, so a gain worked out earlier is an upper bound of the
// gain now. Each position of the candidate order keeps the gain it had when last looked at;
// a selection scans for the bound (no gain is above it) and works out afresh only the gains
// of the candidates whose old gain reaches it. Covering a bet touches only the counters of
// that bet (candidate_gains.h). Keeping every gain exact instead meant lowering the gains of
// all the bets around each newly covered bet: hundreds of scattered writes per bet into a
// table far larger than the caches. The choice, bet for bet, is the one exact gains give:
// no position before the chosen one can reach its gain, since their old gains, upper
// bounds, lie below it.
#include <algorithm>
#include <string>

#include "reduction/candidate_gains.h"
#include "reduction/cover_run.h"
#include "reduction/set_up_stop.h"

namespace brontevaskil::reduction_detail {

namespace {

// Positions of the candidate order per block: a block whose old gains all lie below the
// bound is passed over in one step.
constexpr int32_t kBlock = 64;
// Candidates whose gains are worked out together.
constexpr int kBatch = 16;
// Gains worked out between two looks for a stop inside one selection (a few ms at most).
constexpr int64_t kGainsPerLook = 4096;

template <typename Mask>
class GreedyCover {
 public:
  GreedyCover(CoverRun& run, GreedyGains how) : run_(run), in_(run.in), gains_(run, how) {}

  ReductionResult reduce() {
    ProgressReporter& progress = in_.progress;
    if (!gains_.setUp()) return run_.stop();
    const EffectiveReductionOptions& options = in_.options;
    const int target = options.targetPercentage();
    if (!run_.shuffleOrder()) return run_.stop();
    while (true) {
      if (!startPass()) return run_.stop();
      chosen_.clear();
      int32_t c = 0;
      int64_t covered = 0;
      bool abandoned = false;
      while (true) {
        const int32_t position = select();
        if (position < 0) return run_.stop();
        if (position == 0) break;  // nothing left to gain: everything is covered
        covered += bound_;
        ++c;
        if (c >= run_.bestCount) {
          abandoned = true;
          break;
        }
        const int32_t bet = run_.order[position - 1];
        gains_.cover(MaskOfBet<Mask>(in_.conditioned.bet(bet), in_.k));
        stale_[position - 1] = 0;  // everything around it is covered now
        chosen_.push_back(bet);
        const int pct = run_.percentCovered(covered);
        progress.setProgress(pct);
        if (progress.checkpoint()) return run_.stop();
        const bool goOn =
            options.countLimited() ? pct < 100 && (options.cycles || c != options.bets) : pct < target;
        if (!goOn) break;
      }
      ++run_.cycles;
      progress.setCycleText(std::to_string(run_.cycles));
      if (!abandoned && c < run_.bestCount) {
        run_.recordBest(chosen_, run_.cycles);
        if (c == 1 || (options.countLimited() && c <= options.bets)) break;
      }
      if (!options.cycles) break;
      if (!run_.shuffleOrder()) return run_.stop();
    }
    progress.setProgress(0);
    return run_.finish();
  }

 private:
  // Every bet uncovered, every position at its initial gain (or a bound of it). Returns
  // false when a stop is pending.
  bool startPass() {
    const int32_t n = run_.n;
    if (!gains_.startPass() || !FillInStretches(stale_, static_cast<size_t>(n), 0, in_.progress) ||
        !ForEachInStretches(0, n, in_.progress,
                            [&](int64_t q) { stale_[q] = gains_.initialGain(run_.order[q]); }))
      return false;
    blockMax_.assign(static_cast<size_t>((n + kBlock - 1) / kBlock), gains_.firstBound());
    bound_ = gains_.firstBound();
    resume_ = 1;
    return true;
  }

  // The first position of the candidate order with the largest gain; 0 when every gain is
  // 0, -1 when a stop is pending. Leaves that gain in bound_. No position before `resume_`
  // reaches `bound_`, and no position at all goes above it.
  int32_t select() {
    while (bound_ > 0) {
      const int32_t found = scanForBound();
      if (found != 0) return found;
      // no candidate reaches the bound: the largest gain is below it
      bound_ = *std::max_element(blockMax_.begin(), blockMax_.end());
      resume_ = 1;
    }
    return 0;
  }

  // Scans from resume_ for a position whose gain reaches the bound: its position, 0 when
  // none does, -1 when a stop is pending. The candidates whose old gain reaches the bound
  // are gathered a batch at a time so that their bets, scattered over the table, are
  // fetched together.
  int32_t scanForBound() {
    const int32_t n = run_.n;
    int32_t q = resume_;
    while (q <= n) {
      int32_t batch[kBatch];
      int count = 0;
      int32_t finished[kBatch];  // blocks wholly gathered
      int finishedCount = 0;
      while (q <= n && count < kBatch && finishedCount < kBatch) {
        const int32_t block = (q - 1) / kBlock;
        const int32_t end = std::min(n, (block + 1) * kBlock);
        if (blockMax_[block] >= bound_) {
          for (; q <= end && count < kBatch; ++q)
            if (stale_[q - 1] == bound_) {
              batch[count++] = q;
              __builtin_prefetch(in_.conditioned.bet(run_.order[q - 1]));
            }
          if (q <= end) break;  // the batch is full inside this block
          finished[finishedCount++] = block;
        }
        q = end + 1;
      }
      for (int i = 0; i < count; ++i) {
        const int32_t p = batch[i];
        if (++gainsWorkedOut_ % kGainsPerLook == 0 && in_.progress.stopPending()) return -1;
        const int32_t gain = gains_.gain(run_.order[p - 1]);
        stale_[p - 1] = gain;
        if (gain == bound_) {
          resume_ = p + 1;
          return p;
        }
      }
      // every block gathered whole has been looked at for this bound: its gains lie below it
      for (int i = 0; i < finishedCount; ++i) {
        const int32_t block = finished[i];
        const auto first = stale_.begin() + static_cast<ptrdiff_t>(block) * kBlock;
        blockMax_[block] = *std::max_element(first, stale_.begin() + std::min(n, (block + 1) * kBlock));
      }
    }
    return 0;
  }

  CoverRun& run_;
  const ReductionInputs& in_;
  CandidateGains<Mask> gains_;
  std::vector<int32_t> stale_;     // per position: its gain when last worked out
  std::vector<int32_t> blockMax_;  // per block of positions: no old gain above it
  int32_t bound_ = 0;              // no gain above it
  int32_t resume_ = 1;             // no position before it reaches the bound
  int64_t gainsWorkedOut_ = 0;
  std::vector<int32_t> chosen_;  // bet numbers chosen in the current pass
};

}  // namespace

template <typename Mask>
ReductionResult GreedyCoverReduction(CoverRun& run, GreedyGains how) {
  return GreedyCover<Mask>(run, how).reduce();
}

template ReductionResult GreedyCoverReduction<uint64_t>(CoverRun&, GreedyGains);
template ReductionResult GreedyCoverReduction<Mask128>(CoverRun&, GreedyGains);

}  // namespace brontevaskil::reduction_detail

// The greedy strategy: each step takes the first candidate of the candidate order with the
// largest gain, the number of still-uncovered bets (copies included) around it.
//
// Gains only fall as bets get covered, so a gain worked out earlier is an upper bound of the
// gain now. Each position of the candidate order waits in the bucket of the gain it had when
// last looked at; a selection works out afresh only the gains of the candidates in the
// bucket of the bound (no gain is above it), in candidate order. Covering a bet touches only the counters of
// that bet (candidate_gains.h). Keeping every gain exact instead meant lowering the gains of
// all the bets around each newly covered bet: hundreds of scattered writes per bet into a
// table far larger than the caches. The choice, bet for bet, is the one exact gains give:
// no position before the chosen one can reach its gain, since their old gains, upper
// bounds, lie below it.
#include <algorithm>
#include <bit>
#include <string>

#include "reduction/core/set_up_stop.h"
#include "reduction/cover/candidate_gains.h"
#include "reduction/cover/cover_run.h"

namespace brontevaskil::reduction_detail {

namespace {

// How far ahead of the candidate whose gain is worked out its bet is fetched.
constexpr size_t kAhead = 16;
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
        chosen_.push_back(bet);
        const int pct = run_.percentCovered(covered);
        progress.setProgress(pct);
        if (progress.checkpoint()) return run_.stop();
        const bool goOn =
            options.countLimited() ? pct < 100 && (options.cycles || c != options.bets) : pct < target;
        if (!goOn) break;
      }
      ++run_.cycles;
      progress.setCycle(run_.cycles);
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
  // Every bet uncovered, every position in the bucket of its initial gain (or a bound of
  // it), in candidate order. Returns false when a stop is pending.
  bool startPass() {
    const int32_t n = run_.n;
    if (!gains_.startPass()) return false;
    buckets_.clear();
    buckets_.resize(static_cast<size_t>(gains_.firstBound()) + 1);
    // every position usually starts at the bound: no copying of a growing bucket of millions
    buckets_[gains_.firstBound()].reserve(static_cast<size_t>(n));
    if (!ForEachInStretches(0, n, in_.progress, [&](int64_t q) {
          const int32_t gain = gains_.initialGain(run_.order[q]);
          if (gain > 0) buckets_[gain].push_back(static_cast<int32_t>(q + 1));
        }))
      return false;
    if (!FillInStretches(inOrder_, static_cast<size_t>(n / 64 + 1), uint64_t{0}, in_.progress)) return false;
    bound_ = gains_.firstBound();
    next_ = 0;
    return true;
  }

  // The first position of the candidate order with the largest gain; 0 when every gain is
  // 0, -1 when a stop is pending. Leaves that gain in bound_.
  //
  // A position waits in the bucket of its old gain. No position has a gain above bound_,
  // and the positions of its bucket before next_ do not reach it; they moved down to the
  // buckets of their new gains. The bets of the candidates, scattered over the table, and
  // their counters are fetched ahead.
  int32_t select() {
    while (bound_ > 0) {
      std::vector<int32_t>& bucket = buckets_[bound_];
      const size_t size = bucket.size();
      for (; next_ < size; ++next_) {
        // a bet is fetched kAhead candidates before its gain is worked out, and its counters
        // half that many before
        if (next_ + kAhead < size)
          __builtin_prefetch(in_.conditioned.bet(run_.order[bucket[next_ + kAhead] - 1]));
        if (next_ + kAhead / 2 < size) gains_.prefetch(run_.order[bucket[next_ + kAhead / 2] - 1]);
        const int32_t q = bucket[next_];
        if (++gainsWorkedOut_ % kGainsPerLook == 0 && in_.progress.stopPending()) return -1;
        const int32_t gain = gains_.gain(run_.order[q - 1]);
        if (gain == bound_) {
          ++next_;
          return q;
        }
        if (gain > 0) buckets_[gain].push_back(q);
      }
      // no candidate reaches the bound: the largest gain is below it
      std::vector<int32_t>().swap(bucket);
      do --bound_;
      while (bound_ > 0 && buckets_[bound_].empty());
      if (bound_ > 0) putInOrder(buckets_[bound_]);
      next_ = 0;
    }
    return 0;
  }

  // Sorts the positions of a bucket. It holds one ascending run for every bound that sent
  // positions down to it; a bit per position sorts them in one go.
  void putInOrder(std::vector<int32_t>& bucket) {
    if (bucket.size() < inOrder_.size() / 8) {
      std::sort(bucket.begin(), bucket.end());
      return;
    }
    for (const int32_t q : bucket) inOrder_[static_cast<size_t>(q) / 64] |= uint64_t{1} << (q % 64);
    bucket.clear();
    for (size_t w = 0; w < inOrder_.size(); ++w) {
      for (uint64_t bits = inOrder_[w]; bits != 0; bits &= bits - 1)
        bucket.push_back(static_cast<int32_t>(w * 64 + static_cast<size_t>(std::countr_zero(bits))));
      inOrder_[w] = 0;
    }
  }

  CoverRun& run_;
  const ReductionInputs& in_;
  CandidateGains<Mask> gains_;
  // per gain, the positions whose gain was that when last worked out
  std::vector<std::vector<int32_t>> buckets_;
  std::vector<uint64_t> inOrder_;  // a bit per position, for sorting a bucket
  int32_t bound_ = 0;              // no gain above it
  size_t next_ = 0;                // where the bound's bucket goes on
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

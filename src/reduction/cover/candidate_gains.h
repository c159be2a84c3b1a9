// What the greedy strategy knows about the bets during a pass: which are present and still
// uncovered (one bit per key), and the gain of any bet worked out afresh on demand, either
// from the subset counters or by looking up every bet around it.
#pragma once

#include <algorithm>
#include <vector>

#include "reduction/core/bet_mask.h"
#include "reduction/core/neighbour_ranks.h"
#include "reduction/core/set_up_stop.h"
#include "reduction/cover/cover_run.h"
#include "reduction/cover/subset_counts.h"

namespace brontevaskil::reduction_detail {

template <typename Mask>
class CandidateGains {
 public:
  CandidateGains(CoverRun& run, GreedyGains how)
      : run_(run), in_(run.in), index_(run.index), swaps_(run.level), k_(run.in.k), v_(run.in.v) {
    counted_ = how == GreedyGains::SubsetCounts ||
               (how == GreedyGains::Automatic && SubsetCounts::Affordable(v_, k_, swaps_, run.n));
  }

  // The set-up of the run: the initial gains, or the counters they come from. When not every
  // bet of the base is present once, this is the phase the cycle display calls
  // "Analizando ...", with a checkpoint every 500 bets; a stop there ends the run with no
  // result. Returns false when a stop was requested.
  bool setUp() {
    ProgressReporter& progress = in_.progress;
    const uint64_t full = kBinomial.value[v_][k_];
    const bool everyBetOnce = in_.allPresent && static_cast<uint64_t>(run_.n) == full &&
                              static_cast<uint64_t>(index_.distinctCount()) == full;
    const auto neighbourhood = static_cast<int32_t>(NeighbourhoodSize(v_, k_, swaps_));
    if (everyBetOnce) {
      firstBound_ = neighbourhood;
      if (!counted_) return true;
      if (!initial_.reset(v_, k_, swaps_, narrow(), progress)) return false;
      return ForEachInStretches(1, int64_t{run_.n} + 1, progress, [&](int64_t b) {
        int p[BinomialTable::kMaxR];
        initial_.add(PositionsOfBet(static_cast<int32_t>(b), p), 1);
      });
    }
    if (counted_) {
      if (!initial_.reset(v_, k_, swaps_, narrow(), progress)) return false;
      // an upper bound: the first selection works every gain out (with copies, see below)
      firstBound_ = std::min(run_.n, neighbourhood);
    } else {
      if (!CopyInStretches(index_.presentBits(), live_, progress) ||
          !FillInStretches(initialGains_, static_cast<size_t>(index_.keySpace()), 0, progress))
        return false;
      firstBound_ = 0;
    }
    progress.setPhase(RunPhase::InitialGains);
    for (int32_t b = 1; b <= run_.n; ++b) {
      int p[BinomialTable::kMaxR];
      if (counted_) {
        initial_.add(PositionsOfBet(b, p), 1);
      } else {
        int32_t& gain = initialGains_[index_.keyOfBet(b)];
        if (gain == 0) {  // copies share their gain, which is never 0: the bet covers itself
          gain = walkGain(MaskOfBet<Mask>(in_.conditioned.bet(b), k_));
          firstBound_ = std::max(firstBound_, gain);
        }
      }
      if (b % 500 == 0) {
        progress.setProgress(static_cast<int>(int64_t{b} * 100 / run_.n));
        if (progress.checkpoint()) return false;
      }
    }
    // Copies can take a gain past the neighbourhood's size; the selection keeps a bucket per
    // gain up to the bound, so the bound is the largest gain itself.
    if (counted_ && index_.hasCopies()) {
      firstBound_ = 0;
      if (!ForEachInStretches(1, int64_t{run_.n} + 1, progress, [&](int64_t b) {
            int p[BinomialTable::kMaxR];
            PositionsOfBet(static_cast<int32_t>(b), p);
            const int32_t key = index_.keyOfBet(static_cast<int32_t>(b));
            firstBound_ =
                std::max(firstBound_, static_cast<int32_t>(initial_.gain(p, index_.multiplicity(key))));
          }))
        return false;
    }
    progress.setCycle(0);
    return true;
  }

  // No gain at the start of a pass is above it.
  int32_t firstBound() const { return firstBound_; }

  // Every bet uncovered again. Returns false when a stop is pending.
  bool startPass() {
    if (!CopyInStretches(index_.presentBits(), live_, in_.progress)) return false;
    return !counted_ || initial_.copyTo(counts_, in_.progress);
  }

  // The gain of bet b at the start of a pass, or an upper bound of it.
  int32_t initialGain(int32_t b) const {
    return initialGains_.empty() ? firstBound_ : initialGains_[index_.keyOfBet(b)];
  }

  // The gain of bet b now.
  int32_t gain(int32_t b) const {
    if (!counted_) return walkGain(MaskOfBet<Mask>(in_.conditioned.bet(b), k_));
    int p[BinomialTable::kMaxR];
    PositionsOfBet(b, p);
    const int32_t key = index_.dense() ? static_cast<int32_t>(RankOf(p)) : index_.keyOfBet(b);
    return static_cast<int32_t>(counts_.gain(p, live(key) ? index_.multiplicity(key) : 0));
  }

  // Brings what gain(b) reads closer; its bet must be in the cache already or on its way.
  void prefetch(int32_t b) const {
    if (!counted_) return;
    int p[BinomialTable::kMaxR];
    PositionsOfBet(b, p);
    counts_.prefetch(p);
    if (index_.dense()) __builtin_prefetch(live_.data() + RankOf(p) / 64);
  }

  // Marks every bet around the chosen one covered.
  void cover(Mask chosen) {
    if (!counted_) {
      ForEachNeighbourRank(chosen, v_, swaps_, [&](uint64_t rank) {
        const int32_t key = keyOfRank(rank);
        if (key != KeyIndex::kAbsent) clearLive(key);
      });
      return;
    }
    ForEachNeighbour(chosen, v_, swaps_, [&](Mask w) {
      const int32_t key = keyOfRank(ColexRank(w));
      if (key == KeyIndex::kAbsent || !live(key)) return;
      clearLive(key);
      int p[BinomialTable::kMaxR];
      int i = 0;
      for (Mask x = w; x != 0; x &= x - 1) p[i++] = LowestBit(x);
      counts_.add(p, -index_.multiplicity(key));
    });
  }

 private:
  // No subset count can pass a byte: no bet repeats, and a set of K−1 positions lies in at
  // most V−K+1 bets.
  bool narrow() const { return !index_.hasCopies() && v_ - k_ + 1 <= 255; }

  const int* PositionsOfBet(int32_t b, int* p) const {
    const uint8_t* positions = in_.conditioned.bet(b);
    for (int i = 0; i < k_; ++i) p[i] = positions[i] - 1;
    return p;
  }
  uint64_t RankOf(const int* p) const {
    uint64_t rank = 0;
    for (int i = 0; i < k_; ++i) rank += kBinomial.value[p[i]][i + 1];
    return rank;
  }

  bool live(int32_t key) const { return (live_[static_cast<size_t>(key) / 64] >> (key % 64)) & 1; }
  void clearLive(int32_t key) { live_[static_cast<size_t>(key) / 64] &= ~(uint64_t{1} << (key % 64)); }

  // The key of a rank, or kAbsent for a bet the table does not hold.
  int32_t keyOfRank(uint64_t rank) const {
    return index_.dense()
               ? (index_.present(static_cast<int32_t>(rank)) ? static_cast<int32_t>(rank) : KeyIndex::kAbsent)
               : index_.find(rank);
  }

  // The present, still uncovered bets around m, copies included, by looking each one up.
  int32_t walkGain(Mask m) const {
    int32_t gain = 0;
    if (index_.dense() && !index_.hasCopies()) {
      // every rank is a key, and an absent key's bit is never set
      ForEachNeighbourRank(m, v_, swaps_, [&](uint64_t rank) { gain += live(static_cast<int32_t>(rank)); });
      return gain;
    }
    ForEachNeighbourRank(m, v_, swaps_, [&](uint64_t rank) {
      const int32_t key = index_.find(rank);
      if (key != KeyIndex::kAbsent && live(key)) gain += index_.multiplicity(key);
    });
    return gain;
  }

  CoverRun& run_;
  const ReductionInputs& in_;
  const KeyIndex& index_;
  const int swaps_;
  const int k_;
  const int v_;
  bool counted_ = false;
  int32_t firstBound_ = 0;
  std::vector<uint64_t> live_;         // per key: present and not covered in this pass
  SubsetCounts initial_;               // the counters at the start of a pass
  SubsetCounts counts_;                // the counters now
  std::vector<int32_t> initialGains_;  // per key, without counters when not every bet is present once
};

}  // namespace brontevaskil::reduction_detail

// The gain of a bet (the present, still uncovered bets around it, copies included) from a
// few counters instead of a walk over its neighbourhood.
//
// For every set S of K−1 positions the counters hold the uncovered bets that contain S. A
// bet w ≠ u shares K−1 numbers with u exactly when it contains one of u's K subsets of K−1
// numbers, and then only that one; u itself is in all K of them. So at level n-1 the gain
// of u is the sum of its K counters less K−1 times u's own weight (its copies while
// uncovered). Level n-2 also counts, for every set T of K−2 positions, the uncovered bets
// that contain it: a bet sharing K−2 numbers with u is in one of u's subsets of K−2, one
// sharing K−1 in K−1 of them and u in C(K,2); subtracting K−2 times the level n-1 count of
// the bets sharing K−1 numbers leaves every bet counted once. A gain then costs K (or
// K + C(K,2)) reads of a table of a few MB instead of hundreds of lookups, and covering a
// bet updates as many counters. The inclusion and exclusion itself is core/shared_weight.h.
#pragma once

#include <cstdint>
#include <vector>

#include "model/memory_budget.h"
#include "model/progress_reporter.h"
#include "reduction/core/bet_mask.h"
#include "reduction/core/set_up_stop.h"
#include "reduction/core/shared_weight.h"

namespace brontevaskil::reduction_detail {

class SubsetCounts {
 public:
  // Whether the counters of a base of v positions, bets of k, within `swaps` swaps (0..2)
  // fit beside a table of `count` bets: they are indexed by rank, one per possible subset.
  static bool Affordable(int v, int k, int swaps, int32_t count) {
    const uint64_t entries = Entries(v, k, swaps);
    constexpr uint64_t kAlwaysAffordable = uint64_t{1} << 24;
    return (entries <= kAlwaysAffordable || entries <= uint64_t{2} * static_cast<uint64_t>(count)) &&
           FitsInMemory(entries * sizeof(int32_t));
  }

  // All counters 0. `narrow` keeps the counters of K−1 positions in a byte each, a quarter of
  // the memory the reads of every gain go to: right when no count can pass 255, as when no
  // bet repeats (at most V−K+1 bets contain a set of K−1 positions). Returns false when a stop
  // is pending.
  bool reset(int v, int k, int swaps, bool narrow, ProgressReporter& progress) {
    k_ = k;
    swaps_ = swaps;
    narrow_ = narrow;
    const auto k1 = static_cast<size_t>(kBinomial.value[v][k - 1]);
    return (swaps < 1 || (narrow ? FillInStretches(narrowK1_, k1, uint8_t{0}, progress)
                                 : FillInStretches(ofK1_, k1, 0, progress))) &&
           (swaps < 2 || FillInStretches(ofK2_, static_cast<size_t>(kBinomial.value[v][k - 2]), 0, progress));
  }

  // Makes `to` hold the same counters. Returns false when a stop is pending.
  bool copyTo(SubsetCounts& to, ProgressReporter& progress) const {
    to.k_ = k_;
    to.swaps_ = swaps_;
    to.narrow_ = narrow_;
    return CopyInStretches(ofK1_, to.ofK1_, progress) && CopyInStretches(narrowK1_, to.narrowK1_, progress) &&
           CopyInStretches(ofK2_, to.ofK2_, progress);
  }

  // Adds `weight` (negative to take away) to the counters of every subset of the bet at the
  // 0-based positions p[0] < … < p[k-1].
  void add(const int* p, int32_t weight) {
    if (swaps_ == 0) return;
    Ranks ranks(p, k_);
    for (int i = 0; i < k_; ++i) addK1(ranks.withoutOne(i), weight);
    if (swaps_ < 2) return;
    for (int i = 0; i < k_; ++i)
      for (int j = i + 1; j < k_; ++j) ofK2_[ranks.withoutTwo(i, j)] += weight;
  }

  // Brings the counters that gain(p) reads closer: gains are worked out in long runs of
  // bets whose counters lie all over the table.
  void prefetch(const int* p) const {
    if (swaps_ == 0) return;
    Ranks ranks(p, k_);
    for (int i = 0; i < k_; ++i) {
      const uint64_t r = ranks.withoutOne(i);
      if (narrow_)
        __builtin_prefetch(narrowK1_.data() + r);
      else
        __builtin_prefetch(ofK1_.data() + r);
    }
  }

  // The gain of the bet at positions p, whose own weight is `own` (0 once covered).
  int64_t gain(const int* p, int32_t own) const {
    if (swaps_ == 0) return own;
    Ranks ranks(p, k_);
    int64_t held[BinomialTable::kMaxR + 1] = {};
    held[k_] = own;
    if (narrow_)
      for (int i = 0; i < k_; ++i) held[k_ - 1] += narrowK1_[ranks.withoutOne(i)];
    else
      for (int i = 0; i < k_; ++i) held[k_ - 1] += ofK1_[ranks.withoutOne(i)];
    if (swaps_ >= 2)
      for (int i = 0; i < k_; ++i)
        for (int j = i + 1; j < k_; ++j) held[k_ - 2] += ofK2_[ranks.withoutTwo(i, j)];
    return WeightSharingAtLeast(held, k_, k_ - swaps_);
  }

  static uint64_t Entries(int v, int k, int swaps) {
    return (swaps >= 1 ? kBinomial.value[v][k - 1] : 0) + (swaps >= 2 ? kBinomial.value[v][k - 2] : 0);
  }

 private:
  void addK1(uint64_t r, int32_t weight) {
    if (narrow_)
      narrowK1_[r] = static_cast<uint8_t>(narrowK1_[r] + weight);  // stays within 0..255
    else
      ofK1_[r] += weight;
  }

  // Colexicographic ranks of a bet's subsets with one or two positions left out: leaving out
  // position i moves every later position one index down.
  class Ranks {
   public:
    Ranks(const int* p, int k) : p_(p) {
      for (int i = 0; i < k; ++i) {
        own_[i + 1] = own_[i] + kBinomial.value[p[i]][i + 1];
        down_[i + 1] = down_[i] + kBinomial.value[p[i]][i];
        twoDown_[i + 1] = down2(i) + twoDown_[i];
      }
      k_ = k;
    }
    uint64_t withoutOne(int i) const { return own_[i] + (down_[k_] - down_[i + 1]); }
    uint64_t withoutTwo(int i, int j) const {
      return own_[i] + (down_[j] - down_[i + 1]) + (twoDown_[k_] - twoDown_[j + 1]);
    }

   private:
    uint64_t down2(int i) const { return i >= 1 ? kBinomial.value[p_[i]][i - 1] : 0; }
    const int* p_;
    int k_ = 0;
    uint64_t own_[BinomialTable::kMaxR + 1] = {};      // sums of C(p_t, t+1) for t < i
    uint64_t down_[BinomialTable::kMaxR + 1] = {};     // sums of C(p_t, t)
    uint64_t twoDown_[BinomialTable::kMaxR + 1] = {};  // sums of C(p_t, t−1)
  };

  int k_ = 0;
  int swaps_ = 0;
  bool narrow_ = false;
  std::vector<int32_t> ofK1_;      // per subset of K−1 positions
  std::vector<uint8_t> narrowK1_;  // the same, narrow
  std::vector<int32_t> ofK2_;      // per subset of K−2 positions, level n-2 only
};

}  // namespace brontevaskil::reduction_detail

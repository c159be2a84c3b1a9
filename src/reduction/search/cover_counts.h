// The coverage of one search of the optimising pass: for every conditioned bet how many
// chosen bets cover it, the list of those none covers, and for every chosen bet the weight
// only it covers. That last one comes from a running XOR of the keys of the bets covering
// each key: where one bet covers a key, the XOR is that bet. So the cheapest bet to give
// up is found without walking any neighbourhood, which on 6/49 would cost thousands of
// walks of 13,804 bets for every bet dropped.
//
// With rows (small key spaces) a bet's neighbourhood is read from its row of bits, and a
// move is judged exactly with word operations on the rows and two bit sets (uncovered,
// covered once). Otherwise neighbourhoods are walked, and a move is judged from the weight
// its bets' cores hold (below), or from the uncovered list itself when it is short.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "model/bet_table.h"
#include "model/progress_reporter.h"
#include "reduction/core/bet_mask.h"
#include "reduction/core/key_index.h"
#include "reduction/core/present_neighbours.h"
#include "reduction/core/set_up_stop.h"
#include "reduction/core/shared_weight.h"
#include "reduction/search/cover_problem.h"
#include "reduction/search/cover_rows.h"

namespace brontevaskil::reduction_detail {

template <typename Mask>
class CoverCounts {
 public:
  explicit CoverCounts(const CoverProblem& problem) : p_(problem) {}

  // Every present key uncovered. Returns false when a stop is pending.
  bool start(ProgressReporter& progress) {
    const auto keys = static_cast<size_t>(p_.index.keySpace());
    const size_t words = (keys + 63) / 64;
    if (!FillInStretches(cover_, keys, 0, progress) || !FillInStretches(xor_, keys, 0, progress) ||
        !FillInStretches(only_, keys, 0, progress) || !FillInStretches(slot_, keys, -1, progress) ||
        !FillInStretches(chosen_, words, uint64_t{0}, progress))
      return false;
    if (p_.rows != nullptr && (!FillInStretches(once_, words, uint64_t{0}, progress) ||
                               !CopyInStretches(p_.index.presentBits(), none_, progress)))
      return false;
    if (tracksCores() && (!FillInStretches(cores_, CoreCount(p_.v, p_.k, p_.swaps), 0, progress) ||
                          !FillInStretches(onceCores_, CoreCount(p_.v, p_.k, p_.swaps), 0, progress)))
      return false;
    uncovered_.clear();
    uncovered_.reserve(static_cast<size_t>(p_.index.distinctCount()));
    uncoveredWeight_ = 0;
    return ForEachInStretches(0, p_.index.keySpace(), progress, [&](int64_t i) {
      const auto key = static_cast<int32_t>(i);
      if (!p_.index.present(key)) return;
      slot_[key] = static_cast<int32_t>(uncovered_.size());
      uncovered_.push_back(key);
      const int32_t weight = p_.index.multiplicity(key);
      uncoveredWeight_ += weight;
      if (tracksCores()) forEachCore(maskOf(key), [&](uint64_t core) { cores_[core] += weight; });
    });
  }

  // The cores of a bet are its subsets of k − swaps numbers: a bet covers another exactly
  // when they share a core. Without rows, when affordable, each search keeps the uncovered
  // and the once-covered weight holding each core, which scores a bet's gain or loss in
  // C(k, swaps) reads plus a walk of the few bets within swaps − 1 (259 on 6/49 at n-2,
  // against 13,804 within the level), which share more than one core and were counted
  // once per core.
  static uint64_t CoreCount(int v, int k, int swaps) { return kBinomial.value[v][k - swaps]; }
  static bool CoresAffordable(int v, int k, int swaps) {
    return CoreCount(v, k, swaps) <= (uint64_t{1} << 22);
  }
  bool tracksCores() const { return p_.rows == nullptr && CoresAffordable(p_.v, p_.k, p_.swaps); }

  // Exact gains from counts alone, for the start built from nothing: besides the cores, the
  // uncovered weight holding every subset of each larger size up to k − 1 (on 6/49 at n-2,
  // the 1.9 M subsets of five numbers). A bet's gain then follows by inclusion and exclusion
  // over how many numbers an uncovered bet shares with it, from C(k, r) reads per size and
  // no walk.
  static bool ExactGainsAffordable(int v, int k, int swaps) {
    return CoresAffordable(v, k, swaps) && UpperSubsets(v, k, swaps) <= (uint64_t{1} << 25);
  }
  // What keeping them costs, when affordable.
  static uint64_t ExactGainsBytes(int v, int k, int swaps) {
    return ExactGainsAffordable(v, k, swaps) ? UpperSubsets(v, k, swaps) * sizeof(int32_t) : 0;
  }
  // Starts keeping those counts, from the bets uncovered now, when affordable. Returns false
  // when a stop is pending.
  bool trackExactGains(ProgressReporter& progress) {
    upper_.clear();
    if (!tracksCores() || !ExactGainsAffordable(p_.v, p_.k, p_.swaps)) return true;
    upper_.resize(static_cast<size_t>(std::max(0, p_.swaps - 1)));
    for (size_t i = 0; i < upper_.size(); ++i)
      if (!FillInStretches(upper_[i], kBinomial.value[p_.v][p_.k - p_.swaps + 1 + static_cast<int>(i)], 0,
                           progress))
        return false;
    exactGains_ = true;
    return ForEachInStretches(0, static_cast<int64_t>(uncovered_.size()), progress, [&](int64_t i) {
      const int32_t w = uncovered_[static_cast<size_t>(i)];
      const int32_t weight = p_.index.multiplicity(w);
      forEachUpper(maskOf(w), [&](size_t level, uint64_t rank) { upper_[level][rank] += weight; });
    });
  }
  // Stops keeping them and gives their memory back.
  void stopExactGains() {
    exactGains_ = false;
    std::vector<std::vector<int32_t>>().swap(upper_);
  }
  bool exactGainsTracked() const { return exactGains_; }
  // The uncovered weight the bet `key` (mask m) would cover; only while exact gains are kept.
  int64_t exactGain(int32_t key, Mask m) const {
    const int k = p_.k;
    const int low = k - p_.swaps;
    int64_t held[BinomialTable::kMaxR + 1] = {};  // Σ over uncovered w of C(|w ∩ m|, r)
    held[k] = cover_[key] == 0 ? p_.index.multiplicity(key) : 0;
    if (low < k) held[low] = coreWeight(m);
    forEachUpper(m, [&](size_t level, uint64_t rank) {
      held[low + 1 + static_cast<int>(level)] += upper_[level][rank];
    });
    return WeightSharingAtLeast(held, k, low);
  }

  // A copy of `other`, made a stretch at a time. Returns false when a stop is pending.
  bool copyFrom(const CoverCounts& other, ProgressReporter& progress) {
    uncoveredWeight_ = other.uncoveredWeight_;
    return CopyInStretches(other.cover_, cover_, progress) && CopyInStretches(other.xor_, xor_, progress) &&
           CopyInStretches(other.only_, only_, progress) && CopyInStretches(other.slot_, slot_, progress) &&
           CopyInStretches(other.chosen_, chosen_, progress) &&
           CopyInStretches(other.uncovered_, uncovered_, progress) &&
           CopyInStretches(other.once_, once_, progress) && CopyInStretches(other.none_, none_, progress) &&
           CopyInStretches(other.cores_, cores_, progress) &&
           CopyInStretches(other.onceCores_, onceCores_, progress);
  }

  Mask maskOf(int32_t key) const { return MaskOfBet<Mask>(p_.conditioned.bet(p_.betOfKey[key]), p_.k); }
  bool isChosen(int32_t key) const { return (chosen_[static_cast<size_t>(key) / 64] >> (key % 64)) & 1; }
  int64_t uncoveredWeight() const { return uncoveredWeight_; }
  const std::vector<int32_t>& uncovered() const { return uncovered_; }
  // The weight only the chosen bet `key` covers: what giving it up would leave uncovered.
  int64_t only(int32_t key) const { return only_[key]; }

  void add(int32_t key) {
    chosen_[static_cast<size_t>(key) / 64] |= uint64_t{1} << (key % 64);
    forEachAround(key, [&](int32_t w, Mask wm) {
      const int32_t weight = p_.index.multiplicity(w);
      const int32_t before = cover_[w]++;
      if (before == 0) {
        only_[key] += weight;
        if (!cores_.empty())
          forEachCore(wm, [&](uint64_t core) {
            cores_[core] -= weight;
            onceCores_[core] += weight;
          });
        if (!upper_.empty())
          forEachUpper(wm,
                       [&](size_t level, uint64_t rank) { upper_[level][rank] -= p_.index.multiplicity(w); });
        takeFromUncovered(w);
        uncoveredWeight_ -= weight;
        if (!once_.empty()) {
          flip(none_, w);
          flip(once_, w);
        }
      } else if (before == 1) {
        only_[xor_[w]] -= weight;
        if (!cores_.empty()) forEachCore(wm, [&](uint64_t core) { onceCores_[core] -= weight; });
        if (!once_.empty()) flip(once_, w);
      }
      xor_[w] ^= key;
    });
  }

  void remove(int32_t key) {
    chosen_[static_cast<size_t>(key) / 64] &= ~(uint64_t{1} << (key % 64));
    forEachAround(key, [&](int32_t w, Mask wm) {
      const int32_t weight = p_.index.multiplicity(w);
      const int32_t after = --cover_[w];
      xor_[w] ^= key;
      if (after == 0) {
        only_[key] -= weight;
        if (!cores_.empty())
          forEachCore(wm, [&](uint64_t core) {
            cores_[core] += weight;
            onceCores_[core] -= weight;
          });
        if (!upper_.empty())
          forEachUpper(wm,
                       [&](size_t level, uint64_t rank) { upper_[level][rank] += p_.index.multiplicity(w); });
        slot_[w] = static_cast<int32_t>(uncovered_.size());
        uncovered_.push_back(w);
        uncoveredChanged_ = true;
        uncoveredWeight_ += weight;
        if (!once_.empty()) {
          flip(none_, w);
          flip(once_, w);
        }
      } else if (after == 1) {
        only_[xor_[w]] += weight;
        if (!cores_.empty()) forEachCore(wm, [&](uint64_t core) { onceCores_[core] += weight; });
        if (!once_.empty()) flip(once_, w);
      }
    });
  }

  // The uncovered weight `key` would cover; with cores tracked, its cores' uncovered weight.
  int64_t gain(int32_t key) const {
    if (p_.rows == nullptr && uncovered_.size() <= kFewUncovered) {
      // few uncovered bets: looking at each is cheaper than a walk, and exact
      if (uncoveredMasks_.size() != uncovered_.size() || uncoveredChanged_) {
        uncoveredMasks_.clear();
        for (const int32_t w : uncovered_) uncoveredMasks_.push_back(maskOf(w));
        uncoveredChanged_ = false;
      }
      const Mask m = maskOf(key);
      const int shared = p_.k - p_.swaps;
      int64_t gained = 0;
      for (size_t i = 0; i < uncovered_.size(); ++i)
        if (PopCount(uncoveredMasks_[i] & m) >= shared) gained += p_.index.multiplicity(uncovered_[i]);
      return gained;
    }
    if (!cores_.empty()) {
      const Mask m = maskOf(key);
      int64_t held = 0;
      forEachCore(m, [&](uint64_t core) { held += cores_[core]; });
      // what shares more than a core with the bet was counted once per core it shares
      if (p_.swaps > 0)
        forEachPresentAround(
            m,
            [&](int32_t w, Mask wm) {
              if (cover_[w] == 0) held -= (Cores(wm & m) - 1) * p_.index.multiplicity(w);
            },
            false, p_.swaps - 1);
      return held;
    }
    if (p_.rows != nullptr) {
      const uint64_t* row = p_.rows->row(key);
      return weighOver([&](size_t i) { return row[i] & none_[i]; });
    }
    int64_t gained = 0;
    forEachPresentAround(maskOf(key), [&](int32_t w, Mask) {
      if (cover_[w] == 0) gained += p_.index.multiplicity(w);
    });
    return gained;
  }

  // With cores tracked, the uncovered weight holding the cores of `m`: at least the weight `m`
  // would cover (what shares more than a core with it counts once per core), and read from
  // the cores alone, without a walk. A cheap first sort of many candidates.
  int64_t coreWeight(Mask m) const {
    int64_t held = 0;
    forEachCore(m, [&](uint64_t core) { held += cores_[core]; });
    return held;
  }

  // The weight only the chosen bet `key` covers that the bet `instead` does not cover; with
  // cores tracked, the weight covered once that holds a core of `key` which `instead` lacks
  // (whatever covers a bet once holding a core of a chosen bet is that bet).
  int64_t loss(int32_t key, int32_t instead, Mask insteadMask) const {
    if (!cores_.empty()) {
      const Mask m = maskOf(key);
      int64_t held = 0;
      forEachCore(m, [&](uint64_t core, Mask coreMask) {
        if ((coreMask & insteadMask) != coreMask) held += onceCores_[core];
      });
      // what shares more than a core with the bet was counted once per core it shares
      const int shared = p_.k - p_.swaps;
      if (p_.swaps > 0)
        forEachPresentAround(
            m,
            [&](int32_t w, Mask wm) {
              if (cover_[w] != 1) return;
              const int64_t counted = Cores(wm & m) - Cores(wm & m & insteadMask);
              const int64_t lost = PopCount(wm & insteadMask) < shared ? 1 : 0;
              held -= (counted - lost) * p_.index.multiplicity(w);
            },
            false, p_.swaps - 1);
      return held;
    }
    if (p_.rows != nullptr) {
      const uint64_t* row = p_.rows->row(key);
      const uint64_t* other = p_.rows->row(instead);
      return weighOver([&](size_t i) { return row[i] & once_[i] & ~other[i]; });
    }
    const int shared = p_.k - p_.swaps;
    int64_t lost = 0;
    forEachPresentAround(maskOf(key), [&](int32_t w, Mask wm) {
      if (cover_[w] == 1 && PopCount(wm & insteadMask) < shared) lost += p_.index.multiplicity(w);
    });
    return lost;
  }

 private:
  static void flip(std::vector<uint64_t>& bits, int32_t key) {
    bits[static_cast<size_t>(key) / 64] ^= uint64_t{1} << (key % 64);
  }

  void takeFromUncovered(int32_t w) {
    const int32_t s = slot_[w];
    const int32_t last = uncovered_.back();
    uncovered_[s] = last;
    slot_[last] = s;
    uncovered_.pop_back();
    uncoveredChanged_ = true;
    slot_[w] = -1;
  }

  // The weight of the keys whose bits word(i) sets, over the words of a row.
  template <typename Word>
  int64_t weighOver(Word&& word) const {
    const size_t words = p_.rows->words();
    int64_t weight = 0;
    if (!p_.index.hasCopies()) {
      for (size_t i = 0; i < words; ++i) weight += std::popcount(word(i));
      return weight;
    }
    for (size_t i = 0; i < words; ++i)
      for (uint64_t bits = word(i); bits != 0; bits &= bits - 1)
        weight += p_.index.multiplicity(static_cast<int32_t>(i * 64 + std::countr_zero(bits)));
    return weight;
  }

  // Calls f(key, mask) for the present bets around m. On large systems nearly every count
  // read misses the cache: the counts of a batch are asked for ahead of use, with the index.
  template <typename F>
  void forEachPresentAround(Mask m, F&& f, bool writing = false, int swaps = -1) const {
    ForEachPresentNeighbour<kBatch>(p_.index, m, p_.v, swaps < 0 ? p_.swaps : swaps, f, [&](int32_t key) {
      __builtin_prefetch(cover_.data() + key);
      if (writing) __builtin_prefetch(xor_.data() + key);
    });
  }

  template <typename F>
  void forEachAround(int32_t key, F&& f) const {
    if (p_.rows == nullptr) {
      forEachPresentAround(maskOf(key), f, true);
      return;
    }
    const uint64_t* row = p_.rows->row(key);
    for (size_t i = 0; i < p_.rows->words(); ++i)
      for (uint64_t bits = row[i]; bits != 0; bits &= bits - 1)
        f(static_cast<int32_t>(i * 64 + std::countr_zero(bits)), Mask{0});  // cores go without rows
  }

  // How many cores a set of numbers holds.
  int64_t Cores(Mask m) const {
    const int n = PopCount(m);
    return n < p_.k - p_.swaps ? 0 : static_cast<int64_t>(kBinomial.value[n][p_.k - p_.swaps]);
  }

  // Calls f(rank) for the rank of every core of m.
  template <typename F>
  void forEachCore(Mask m, F&& f) const {
    Mask inside[BinomialTable::kMaxR];
    int n = 0;
    for (Mask x = m; x != 0; x &= x - 1) inside[n++] = x & (~x + 1);
    auto rank = [&](Mask core) {
      if constexpr (std::is_invocable_v<F, uint64_t, Mask>)
        f(ColexRank(core), core);
      else
        f(ColexRank(core));
    };
    neighbour_walk::XorSubsets(inside, n, p_.swaps, 0, m, rank);
  }

  static uint64_t UpperSubsets(int v, int k, int swaps) {
    uint64_t subsets = 0;
    for (int r = k - swaps + 1; r < k; ++r) subsets += kBinomial.value[v][r];
    return subsets;
  }

  // Calls f(level, rank) for every subset of m of each size k − swaps + 1 + level < k.
  template <typename F>
  void forEachUpper(Mask m, F&& f) const {
    Mask inside[BinomialTable::kMaxR];
    int n = 0;
    for (Mask x = m; x != 0; x &= x - 1) inside[n++] = x & (~x + 1);
    for (size_t level = 0; level < upper_.size(); ++level) {
      auto rank = [&](Mask subset) { f(level, ColexRank(subset)); };
      neighbour_walk::XorSubsets(inside, n, p_.swaps - 1 - static_cast<int>(level), 0, m, rank);
    }
  }

  static constexpr int kBatch = 128;
  static constexpr size_t kFewUncovered = 256;

  const CoverProblem& p_;
  std::vector<int32_t> cover_;      // per key: chosen bets covering it
  std::vector<int32_t> xor_;        // per key: XOR of the keys of the chosen bets covering it
  std::vector<int32_t> only_;       // per chosen key: weight it alone covers
  std::vector<int32_t> slot_;       // per key: its place in uncovered_, -1 when covered
  std::vector<int32_t> uncovered_;  // present keys no chosen bet covers
  // their bets, taken when few and read by gain() until the list changes
  mutable std::vector<Mask> uncoveredMasks_;
  mutable bool uncoveredChanged_ = true;
  std::vector<uint64_t> chosen_;    // a bit per key: chosen
  std::vector<uint64_t> once_;      // with rows, a bit per key: covered by one chosen bet
  std::vector<uint64_t> none_;      // with rows, a bit per key: present and uncovered
  std::vector<int32_t> cores_;      // when tracked, per core: the uncovered weight holding it
  std::vector<int32_t> onceCores_;  // and the weight covered once holding it
  // while kept, per subset of each size above the cores: the uncovered weight holding it
  std::vector<std::vector<int32_t>> upper_;
  bool exactGains_ = false;
  int64_t uncoveredWeight_ = 0;
};

}  // namespace brontevaskil::reduction_detail

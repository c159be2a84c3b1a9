// One search of the optimising pass: a set of chosen conditioned bets, how many of them cover
// each conditioned bet, and the moves that trade a chosen bet for another. Internal to
// OptimiseReduction; several run side by side, each on its own state.
//
// The search is simulated annealing as used for covering designs: with b bets fixed it
// lowers the weight of the uncovered bets by swapping a chosen bet for a conditioned bet
// that covers some uncovered one, accepting a worse cover now and then while the
// temperature is high; once the cover is good enough it records the bets and gives up the
// chosen bet whose loss costs least, and carries on with b − 1. Coverage counts change only
// around the two bets of a move: no move looks at the whole table.
#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "reduction/bet_mask.h"
#include "reduction/key_index.h"

namespace brontevaskil::reduction_detail {

// What every search reads and no search writes.
struct CoverProblem {
  const KeyIndex& index;
  std::vector<int32_t> betOfKey;  // a conditioned bet (1-based) carrying each key
  const BetTable& conditioned;
  int v;
  int k;
  int swaps;
  int64_t total;    // conditioned bets, copies included
  int64_t allowed;  // weight that may stay uncovered
};

template <typename Mask>
class AnnealingSearch {
 public:
  AnnealingSearch(const CoverProblem& problem, uint64_t seed) : p_(problem), random_(seed) {
    const auto keys = static_cast<size_t>(p_.index.keySpace());
    cover_.assign(keys, 0);
    slot_.assign(keys, -1);
    for (int32_t key = 0; key < p_.index.keySpace(); ++key)
      if (p_.index.present(key)) {
        slot_[key] = static_cast<int32_t>(uncovered_.size());
        uncovered_.push_back(key);
        uncoveredWeight_ += p_.index.multiplicity(key);
      }
  }

  // Chooses `key` in addition to the bets already chosen.
  void choose(int32_t key) {
    add(key);
    chosen_.push_back(key);
  }

  // Drops, latest first, every chosen bet whose loss keeps the cover good enough.
  void dropRedundant() {
    for (size_t i = chosen_.size(); i-- > 0;) {
      const int32_t key = chosen_[i];
      if (uncoveredWeight_ + loss(key, nullptr) <= p_.allowed) {
        remove(key);
        chosen_.erase(chosen_.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }

  bool goodEnough() const { return uncoveredWeight_ <= p_.allowed; }
  int64_t coveredWeight() const { return p_.total - uncoveredWeight_; }
  // Starts the search's own random sequence.
  void reseed(uint64_t seed) { random_.seed(seed); }
  const std::vector<int32_t>& chosen() const { return chosen_; }

  // Gives up the chosen bet whose loss is smallest (the first of equals).
  void dropCheapest() {
    size_t cheapest = 0;
    int64_t least = -1;
    for (size_t i = 0; i < chosen_.size(); ++i) {
      const int64_t l = loss(chosen_[i], nullptr);
      if (least < 0 || l < least) {
        least = l;
        cheapest = i;
      }
    }
    remove(chosen_[cheapest]);
    chosen_.erase(chosen_.begin() + static_cast<std::ptrdiff_t>(cheapest));
    temperature_ = kStartTemperature;
  }

  // One move: a chosen bet for a bet that covers a random uncovered one.
  void move() {
    const int32_t target = uncovered_[pick(uncovered_.size())];
    const int32_t incoming = randomCoverOf(target);
    const size_t out = pick(chosen_.size());
    const int32_t outgoing = chosen_[out];
    const Mask in = maskOf(incoming);
    const int64_t delta = loss(outgoing, &in) - gain(incoming);
    if (delta <= 0 || unit() < std::exp(-static_cast<double>(delta) / temperature_)) {
      remove(outgoing);
      add(incoming);
      chosen_[out] = incoming;
    }
    temperature_ = std::max(kLowestTemperature, temperature_ * kCooling);
  }

 private:
  static constexpr double kStartTemperature = 1.0;
  static constexpr double kLowestTemperature = 0.05;
  static constexpr double kCooling = 0.9995;

  size_t pick(size_t n) { return static_cast<size_t>(random_() % n); }
  // The same numbers from the same seed with any standard library.
  double unit() { return static_cast<double>(random_() >> 11) * 0x1.0p-53; }

  Mask maskOf(int32_t key) const { return MaskOfBet<Mask>(p_.conditioned.bet(p_.betOfKey[key]), p_.k); }

  template <typename F>
  void forEachPresentAround(Mask m, F&& f) const {
    ForEachNeighbour(m, p_.v, p_.swaps, [&](Mask w) {
      const int32_t key = p_.index.find(ColexRank(w));
      if (key != KeyIndex::kAbsent) f(key, w);
    });
  }

  // The bets that only `key` covers, less those that `instead` covers too.
  int64_t loss(int32_t key, const Mask* instead) const {
    int64_t lost = 0;
    const int shared = p_.k - p_.swaps;
    forEachPresentAround(maskOf(key), [&](int32_t w, Mask wm) {
      if (cover_[w] == 1 && (instead == nullptr || PopCount(wm & *instead) < shared))
        lost += p_.index.multiplicity(w);
    });
    return lost;
  }
  int64_t gain(int32_t key) const {
    int64_t gained = 0;
    forEachPresentAround(maskOf(key), [&](int32_t w, Mask) {
      if (cover_[w] == 0) gained += p_.index.multiplicity(w);
    });
    return gained;
  }

  void add(int32_t key) {
    forEachPresentAround(maskOf(key), [&](int32_t w, Mask) {
      if (cover_[w]++ == 0) {
        const int32_t s = slot_[w];
        const int32_t last = uncovered_.back();
        uncovered_[s] = last;
        slot_[last] = s;
        uncovered_.pop_back();
        slot_[w] = -1;
        uncoveredWeight_ -= p_.index.multiplicity(w);
      }
    });
  }
  void remove(int32_t key) {
    forEachPresentAround(maskOf(key), [&](int32_t w, Mask) {
      if (--cover_[w] == 0) {
        slot_[w] = static_cast<int32_t>(uncovered_.size());
        uncovered_.push_back(w);
        uncoveredWeight_ += p_.index.multiplicity(w);
      }
    });
  }

  // A present bet within the level of `target`: a random one when a few tries find one,
  // otherwise the target itself (always present).
  int32_t randomCoverOf(int32_t target) {
    const Mask m = maskOf(target);
    if (p_.swaps == 0) return target;
    Mask inside[BinomialTable::kMaxR];
    int nIn = 0;
    for (Mask x = m; x != 0; x &= x - 1) inside[nIn++] = x & (~x + 1);
    const int nOut = p_.v - p_.k;
    if (nOut == 0) return target;
    for (int attempt = 0; attempt < 8; ++attempt) {
      const int swaps = 1 + static_cast<int>(pick(static_cast<size_t>(std::min({p_.swaps, nIn, nOut}))));
      Mask w = m;
      for (int s = 0; s < swaps; ++s) {
        Mask out = inside[pick(static_cast<size_t>(nIn))];
        if (!(w & out)) continue;  // already swapped out
        // the j-th position outside w
        int j = static_cast<int>(pick(static_cast<size_t>(nOut)));
        int position = 0;
        for (;; ++position)
          if (!(w & (Mask{1} << position)) && j-- == 0) break;
        w = (w & ~out) | (Mask{1} << position);
      }
      const int32_t key = p_.index.find(ColexRank(w));
      if (key != KeyIndex::kAbsent) return key;
    }
    return target;
  }

  const CoverProblem& p_;
  std::mt19937_64 random_;
  double temperature_ = kStartTemperature;
  std::vector<int32_t> cover_;      // per key: chosen bets covering it
  std::vector<int32_t> uncovered_;  // present keys no chosen bet covers
  std::vector<int32_t> slot_;       // per key: its place in uncovered_, -1 when covered
  int64_t uncoveredWeight_ = 0;
  std::vector<int32_t> chosen_;  // keys
};

}  // namespace brontevaskil::reduction_detail

// One search of the optimising pass: a set of chosen conditioned bets and the moves that
// trade a chosen bet for another. Internal to OptimiseReduction; several run side by side,
// each on its own state.
//
// The search is simulated annealing as used for covering designs: with b bets fixed it
// lowers the weight of the uncovered bets, and once the cover is good enough it records the
// bets, gives up the chosen bet whose loss costs least and carries on with b − 1. A move
// picks an uncovered bet and, when some chosen bet lacks one number to cover it, changes
// that number (a neighbour of the chosen bet, so most of its cover stays); otherwise it
// trades a cheap chosen bet for some bet that covers the uncovered one. Worse covers are
// accepted now and then: the temperature falls geometrically from a start measured on the
// problem's own moves and is raised again at the end of each cycle and after each drop.
// Coverage changes only around the two bets of a move: no move looks at the whole table.
// On small systems a move is judged exactly from rows of bits (cover_rows.h); on large ones
// from the uncovered and once-covered weight of the cores of the two bets (cover_counts.h),
// which is close and cheap enough to take the best of several proposals, while the counts
// themselves are always exact: a cover is recorded only when it truly is good enough.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "reduction/core/annealing.h"
#include "reduction/search/cover_counts.h"

namespace brontevaskil::reduction_detail {

template <typename Mask>
class AnnealingSearch {
 public:
  AnnealingSearch(const CoverProblem& problem, uint64_t seed)
      : p_(problem), counts_(problem), random_(seed) {}

  // Nothing chosen. Returns false when a stop is pending.
  bool start(ProgressReporter& progress) {
    chosen_.clear();
    masks_.clear();
    return counts_.start(progress);
  }
  // The state of `other`, seed aside. Returns false when a stop is pending.
  bool copyFrom(const AnnealingSearch& other, ProgressReporter& progress) {
    chosen_ = other.chosen_;
    masks_ = other.masks_;
    return counts_.copyFrom(other.counts_, progress);
  }

  // See CoverCounts: exact gains for the start built from nothing.
  bool trackExactGains(ProgressReporter& progress) { return counts_.trackExactGains(progress); }
  void stopExactGains() { counts_.stopExactGains(); }

  // Chooses `key` in addition to the bets already chosen.
  void choose(int32_t key) {
    counts_.add(key);
    chosen_.push_back(key);
    masks_.push_back(counts_.maskOf(key));
  }

  // Drops, latest first, every chosen bet whose loss keeps the cover good enough. Returns
  // false, part done, when a stop is pending.
  bool dropRedundant(ProgressReporter& progress) {
    constexpr size_t kBetsPerLook = 4;
    for (size_t i = chosen_.size(); i-- > 0;) {
      if (i % kBetsPerLook == 0 && progress.stopPending()) return false;
      if (counts_.uncoveredWeight() + counts_.only(chosen_[i]) <= p_.allowed) drop(i);
    }
    return true;
  }

  bool goodEnough() const { return counts_.uncoveredWeight() <= p_.allowed; }
  int64_t coveredWeight() const { return p_.total - counts_.uncoveredWeight(); }
  // Starts the search's own random sequence.
  void reseed(uint64_t seed) { random_.reseed(seed); }
  const std::vector<int32_t>& chosen() const { return chosen_; }
  const CoverCounts<Mask>& counts() const { return counts_; }

  // Gives up the chosen bet whose loss is smallest (the first of equals), and starts a new
  // cooling cycle for one bet fewer.
  void dropCheapest() {
    size_t cheapest = 0;
    for (size_t i = 1; i < chosen_.size(); ++i)
      if (counts_.only(chosen_[i]) < counts_.only(chosen_[cheapest])) cheapest = i;
    drop(cheapest);
    reheat();
  }

  // One move (see the header). Call only while the cover is not good enough.
  void move() {
    if (start_ == 0) calibrate();
    Proposal m = propose();
    int64_t delta = valid(m) ? deltaOf(m) : 0;
    // walking neighbourhoods, the best of a few proposals (judged from cores, cheap)
    for (int i = 1; p_.rows == nullptr && i < kWalkingProposals; ++i) {
      const Proposal other = propose();
      if (!valid(other)) continue;
      const int64_t d = deltaOf(other);
      if (!valid(m) || d < delta) {
        m = other;
        delta = d;
      }
    }
    if (valid(m)) {
      if (cycle_.accepts(delta, random_)) {
        counts_.remove(chosen_[m.slot]);
        counts_.add(m.incoming);
        chosen_[m.slot] = m.incoming;
        masks_[m.slot] = m.mask;
      }
    }
    if (cycle_.cool()) reheat();
  }

 private:
  // The temperature falls from the start to this share of it over a cycle.
  static constexpr double kEndShare = 0.02;
  // The start: this share of the mean loss of the worsening moves first met.
  static constexpr double kStartShare = 0.6;
  // With rows, moves of a cycle per one-number change of the chosen bets (b·k·(v−k) of
  // them). Walking neighbourhoods, thousands of bets make that far too long a cycle: each
  // search is soon back at a low temperature instead.
  static constexpr int64_t kCyclePerNeighbour = 40;
  static constexpr int64_t kWalkingCycle = 2000;
  // Walking neighbourhoods, the chosen bet a move changes is the cheapest of this many of
  // those one number short of the uncovered bet.
  static constexpr int kWalkingDraws = 4;
  // Walking neighbourhoods, a move takes the best of this many proposals: judging one from
  // cores costs far less than the walks of an accepted move.
  static constexpr int kWalkingProposals = 16;
  static constexpr int kCalibrationMoves = 64;

  struct Proposal {
    size_t slot = 0;  // the chosen bet that goes
    int32_t incoming = KeyIndex::kAbsent;
    Mask mask = 0;
  };

  bool valid(const Proposal& m) const {
    return m.incoming != KeyIndex::kAbsent && !counts_.isChosen(m.incoming);
  }
  int64_t deltaOf(const Proposal& m) const {
    return counts_.loss(chosen_[m.slot], m.incoming, m.mask) - counts_.gain(m.incoming);
  }

  size_t pick(size_t n) { return random_.pick(n); }

  void drop(size_t i) {
    counts_.remove(chosen_[i]);
    chosen_.erase(chosen_.begin() + static_cast<std::ptrdiff_t>(i));
    masks_.erase(masks_.begin() + static_cast<std::ptrdiff_t>(i));
  }

  void reheat() {
    const int64_t neighbours = static_cast<int64_t>(chosen_.size()) * p_.k * (p_.v - p_.k);
    cycle_.reheat(
        start_, kEndShare,
        p_.rows == nullptr ? kWalkingCycle : std::max<int64_t>(1000, kCyclePerNeighbour * neighbours));
  }

  // Sets the start temperature from the losses of a few proposed moves, made on the first
  // uncovered cover this search meets.
  void calibrate() {
    double sum = 0;
    int worse = 0;
    for (int i = 0; i < kCalibrationMoves; ++i) {
      const Proposal m = propose();
      if (m.incoming == KeyIndex::kAbsent || counts_.isChosen(m.incoming)) continue;
      const int64_t delta = counts_.loss(chosen_[m.slot], m.incoming, m.mask) - counts_.gain(m.incoming);
      if (delta > 0) {
        sum += static_cast<double>(delta);
        ++worse;
      }
    }
    start_ = worse > 0 ? std::max(0.05, kStartShare * sum / worse) : 1.0;
    reheat();
  }

  Proposal propose() {
    const std::vector<int32_t>& uncovered = counts_.uncovered();
    const int32_t target = uncovered[pick(uncovered.size())];
    const Mask t = counts_.maskOf(target);
    // chosen bets one number short of covering the target
    const int need = p_.k - p_.swaps - 1;
    near_.clear();
    for (size_t j = 0; j < masks_.size(); ++j)
      if (PopCount(masks_[j] & t) == need) near_.push_back(j);
    Proposal m;
    if (!near_.empty()) {
      m.slot = near_[pick(near_.size())];
      for (int i = 1; p_.rows == nullptr && i < kWalkingDraws; ++i) {
        const size_t other = near_[pick(near_.size())];
        if (counts_.only(chosen_[other]) < counts_.only(chosen_[m.slot])) m.slot = other;
      }
      const Mask from = masks_[m.slot];
      m.mask = from ^ random_.bit(from & ~t) ^ random_.bit(t & ~from);
      m.incoming = p_.index.find(ColexRank(m.mask));
      if (m.incoming != KeyIndex::kAbsent) return m;
    }
    // some bet that covers the target, for the cheaper of two chosen bets
    m.incoming = randomCoverOf(target, t);
    m.mask = counts_.maskOf(m.incoming);
    const size_t a = pick(chosen_.size());
    const size_t b = pick(chosen_.size());
    m.slot = counts_.only(chosen_[b]) < counts_.only(chosen_[a]) ? b : a;
    return m;
  }

  // A present bet within the level of `target`: a random one when a few tries find one,
  // otherwise the target itself (always present).
  int32_t randomCoverOf(int32_t target, Mask m) {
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
        w = (w & ~out) | random_.bit(~w & LowBits(p_.v));
      }
      const int32_t key = p_.index.find(ColexRank(w));
      if (key != KeyIndex::kAbsent) return key;
    }
    return target;
  }

  static Mask LowBits(int n) {
    return n >= static_cast<int>(sizeof(Mask) * 8) ? ~Mask{0} : (Mask{1} << n) - 1;
  }

  const CoverProblem& p_;
  CoverCounts<Mask> counts_;
  RandomPicks random_;
  std::vector<int32_t> chosen_;  // keys
  std::vector<Mask> masks_;      // their bets
  std::vector<size_t> near_;     // scratch of propose()
  double start_ = 0;             // 0: not measured yet
  CoolingCycle cycle_;
};

}  // namespace brontevaskil::reduction_detail

// How many bets of a system reach each draw at the guarantee level, for mending a system and
// for finding the bets it does not need. The draws are a table of bets (the full system or
// what the filters kept) found through the reduction's key index; the system's bets need not
// be draws themselves. Internal to RepairSystem and FindRedundantBets.
#pragma once

#include <cstdint>
#include <vector>

#include "model/bet_table.h"
#include "model/message.h"
#include "model/progress_reporter.h"
#include "reduction/core/bet_mask.h"
#include "reduction/core/key_index.h"
#include "reduction/core/present_neighbours.h"

namespace brontevaskil::reduction_detail {

template <typename Mask>
class DrawCover {
 public:
  DrawCover(const BetTable& draws, int v, int k, int swaps) : draws_(draws), v_(v), k_(k), swaps_(swaps) {}

  // Indexes draws 1..count. False (with `error`) when out of memory or stopped.
  bool build(int32_t count, ProgressReporter& progress, Message& error) {
    const KeyIndexBuild built = index_.build<Mask>(draws_, count, v_, k_, KeyIndexKind::Automatic, progress);
    if (built != KeyIndexBuild::Built) {
      if (built == KeyIndexBuild::OutOfMemory)
        error = Message::fixed(MessageIcon::Error, "ERROR: No hay memoria suficiente para los sorteos");
      return false;
    }
    const auto space = static_cast<size_t>(index_.keySpace());
    betOfKey_.assign(space, 0);
    for (int32_t b = count; b >= 1; --b) betOfKey_[static_cast<size_t>(index_.keyOfBet(b))] = b;
    cover_.assign(space, 0);
    slot_.assign(space, -1);
    uncovered_.clear();
    uncoveredWeight_ = 0;
    for (size_t key = 0; key < space; ++key)
      if (index_.present(static_cast<int32_t>(key))) {
        slot_[key] = static_cast<int32_t>(uncovered_.size());
        uncovered_.push_back(static_cast<int32_t>(key));
        uncoveredWeight_ += index_.multiplicity(static_cast<int32_t>(key));
      }
    return true;
  }

  // The bet of `positions` (K ascending positions 1..v) reaches one more (+1) or one less (−1)
  // time every draw within the level.
  void add(Mask bet, int delta) {
    ForEachPresentNeighbour(index_, bet, v_, swaps_, [&](int32_t key, Mask) {
      const int32_t before = cover_[static_cast<size_t>(key)];
      cover_[static_cast<size_t>(key)] = before + delta;
      if (before == 0 && delta > 0) take(key);
      if (before + delta == 0 && delta < 0) give(key);
    });
  }

  // Whether every draw the bet reaches is reached by another bet too (the bet is counted).
  bool redundant(Mask bet) const {
    bool needed = false;
    ForEachPresentNeighbour(index_, bet, v_, swaps_, [&](int32_t key, Mask) {
      if (cover_[static_cast<size_t>(key)] <= 1) needed = true;
    });
    return !needed;
  }

  // The weight of the unreached draws the bet would reach.
  int64_t gain(Mask bet) const {
    int64_t gained = 0;
    if (uncovered_.size() < kFewUncovered) {
      for (const int32_t w : uncovered_)
        if (PopCount(maskOf(w) & bet) >= k_ - swaps_) gained += index_.multiplicity(w);
      return gained;
    }
    ForEachPresentNeighbour(index_, bet, v_, swaps_, [&](int32_t key, Mask) {
      if (cover_[static_cast<size_t>(key)] == 0) gained += index_.multiplicity(key);
    });
    return gained;
  }

  // Calls f(key, mask) for every draw within the level of `bet`.
  template <typename F>
  void forEachDrawAround(Mask bet, F&& f) const {
    ForEachPresentNeighbour(index_, bet, v_, swaps_, f);
  }

  // How many bets reach the draw `key`.
  int32_t reachedBy(int32_t key) const { return cover_[static_cast<size_t>(key)]; }
  Mask maskOf(int32_t key) const {
    return MaskOfBet<Mask>(draws_.bet(betOfKey_[static_cast<size_t>(key)]), k_);
  }
  const std::vector<int32_t>& uncovered() const { return uncovered_; }
  int64_t uncoveredWeight() const { return uncoveredWeight_; }
  int k() const { return k_; }
  int swaps() const { return swaps_; }

 private:
  static constexpr size_t kFewUncovered = 512;

  void take(int32_t key) {
    const int32_t s = slot_[static_cast<size_t>(key)];
    const int32_t last = uncovered_.back();
    uncovered_[static_cast<size_t>(s)] = last;
    slot_[static_cast<size_t>(last)] = s;
    uncovered_.pop_back();
    slot_[static_cast<size_t>(key)] = -1;
    uncoveredWeight_ -= index_.multiplicity(key);
  }
  void give(int32_t key) {
    slot_[static_cast<size_t>(key)] = static_cast<int32_t>(uncovered_.size());
    uncovered_.push_back(key);
    uncoveredWeight_ += index_.multiplicity(key);
  }

  const BetTable& draws_;
  int v_;
  int k_;
  int swaps_;
  KeyIndex index_;
  std::vector<int32_t> betOfKey_;
  std::vector<int32_t> cover_;      // per key: bets reaching it
  std::vector<int32_t> slot_;       // per key: its place in uncovered_, -1 when reached
  std::vector<int32_t> uncovered_;  // present keys no bet reaches
  int64_t uncoveredWeight_ = 0;
};

}  // namespace brontevaskil::reduction_detail

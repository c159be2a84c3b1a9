// Finds a bet of the conditioned table by its numbers. Every distinct bet gets a key in
// 0..keySpace()-1; copies of the same bet share their key and are counted in its
// multiplicity. Bets are looked up by the colexicographic rank of their positions: when a
// table of all C(V,K) ranks is affordable the rank itself is the key (a bit per rank says
// whether the bet is present), otherwise a hash table gives keys 0..D-1. Either way every
// present bet is found whatever the order of the conditioned table. Multiplicities are only
// stored when some bet repeats: a table of every 6/49 bet then needs 1.7 MB of bits instead
// of 56 MB of counts.
#pragma once

#include <cstdint>
#include <vector>

#include "model/bet_table.h"
#include "model/progress_reporter.h"

namespace brontevaskil::reduction_detail {

enum class KeyIndexKind { Automatic, Dense, Hashed };
enum class KeyIndexBuild { Built, OutOfMemory, Stopped };

class KeyIndex {
 public:
  static constexpr int32_t kAbsent = -1;

  // Indexes bets 1..count of `table` (positions already checked to be valid). Fails when
  // the index does not fit in memory, and gives up when `progress` has a stop pending.
  template <typename Mask>
  KeyIndexBuild build(const BetTable& table, int32_t count, int v, int k, KeyIndexKind kind,
                      ProgressReporter& progress);

  int32_t find(uint64_t rank) const {
    if (dense_)
      return rank < static_cast<uint64_t>(space_) && present(static_cast<int32_t>(rank))
                 ? static_cast<int32_t>(rank)
                 : kAbsent;
    return findHashed(rank);
  }
  // Brings the memory that find(rank) will read closer; lookups come in batches.
  void prefetch(uint64_t rank) const {
    if (dense_)
      __builtin_prefetch(present_.data() + rank / 64);
    else
      __builtin_prefetch(hashRanks_.data() + (Spread(rank) & hashMask_));
  }

  // Size of the key space: arrays indexed by key have this many entries.
  int32_t keySpace() const { return space_; }
  // How many different bets the table holds.
  int32_t distinctCount() const { return distinct_; }
  // Key of bet b (1-based).
  int32_t keyOfBet(int32_t b) const { return keyOfBet_[b - 1]; }
  // Whether some bet carries key d.
  bool present(int32_t d) const { return (present_[static_cast<size_t>(d) / 64] >> (d % 64)) & 1; }
  // One bit per key, set when the key is present; words of 64 keys.
  const std::vector<uint64_t>& presentBits() const { return present_; }
  // How many bets of the table carry key d, a present key.
  int32_t multiplicity(int32_t d) const { return multiplicity_.empty() ? 1 : multiplicity_[d]; }
  // Whether some bet appears more than once.
  bool hasCopies() const { return !multiplicity_.empty(); }
  bool dense() const { return dense_; }

 private:
  int32_t findHashed(uint64_t rank) const {
    for (uint64_t slot = Spread(rank) & hashMask_;; slot = (slot + 1) & hashMask_) {
      const uint64_t stored = hashRanks_[slot];
      if (stored == rank + 1) return hashKeys_[slot];
      if (stored == 0) return kAbsent;
    }
  }
  // Inserts `rank` when new; returns its key.
  int32_t insertHashed(uint64_t rank);
  // Counts the copies of every key once some bet turned out to repeat.
  bool countCopies(int32_t count, ProgressReporter& progress);
  static uint64_t Spread(uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    return x;
  }

  bool dense_ = true;
  std::vector<uint64_t> hashRanks_;  // hashed: rank + 1, 0 for an empty slot
  std::vector<int32_t> hashKeys_;
  uint64_t hashMask_ = 0;
  std::vector<int32_t> keyOfBet_;
  std::vector<uint64_t> present_;
  std::vector<int32_t> multiplicity_;  // empty when no bet repeats
  int32_t space_ = 0;
  int32_t distinct_ = 0;
};

}  // namespace brontevaskil::reduction_detail

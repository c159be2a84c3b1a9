/*
 * Builds the key index: each bet's positions are ranked, the rank becomes a key (itself when
 * dense, a hash slot's key otherwise), the key's presence bit is set and the key recorded per bet.
 * Multiplicities are counted in a second pass only once a repeat is seen. Every long fill and walk
 * goes in stretches, so a pending stop ends the build early.
 */
#include "reduction/core/key_index.h"

#include <bit>

#include "model/memory_budget.h"
#include "reduction/core/bet_mask.h"
#include "reduction/core/set_up_stop.h"

namespace brontevaskil::reduction_detail {

namespace {
// The dense table costs 4 bytes per possible bet; it is used while that stays within a
// small multiple of the table itself, or small in absolute terms.
bool DenseIsAffordable(uint64_t possible, int32_t count) {
  // Up to 2^22 possible bets the dense table is always taken; above that it must stay within 16
  // entries per bet.
  constexpr uint64_t kAlwaysAffordable = uint64_t{1} << 22;
  return possible <= kAlwaysAffordable || possible <= uint64_t{16} * static_cast<uint64_t>(count);
}
}  // namespace

int32_t KeyIndex::insertHashed(uint64_t rank) {
  // Linear probing; ranks are stored plus one so that 0 marks an empty slot. With more than twice
  // as many slots as bets, an empty slot is always reached.
  for (uint64_t slot = Spread(rank) & hashMask_;; slot = (slot + 1) & hashMask_) {
    const uint64_t stored = hashRanks_[slot];
    if (stored == rank + 1) return hashKeys_[slot];
    if (stored == 0) {
      hashRanks_[slot] = rank + 1;
      // Keys go out in order of first appearance, 0 up to D − 1.
      hashKeys_[slot] = space_++;
      return hashKeys_[slot];
    }
  }
}

bool KeyIndex::countCopies(int32_t count, ProgressReporter& progress) {
  // Counts start at 0 and run over all bets, so a key's count includes its first occurrence.
  if (!FillInStretches(multiplicity_, static_cast<size_t>(space_), 0, progress)) return false;
  return ForEachInStretches(0, count, progress, [&](int64_t b) { ++multiplicity_[keyOfBet_[b]]; });
}

template <typename Mask>
KeyIndexBuild KeyIndex::build(const BetTable& table, int32_t count, int v, int k, KeyIndexKind kind,
                              ProgressReporter& progress) {
  const uint64_t possible = kBinomial.value[v][k];
  // A dense table is never used above 2^27 possible bets, even when asked for.
  constexpr uint64_t kLargestDense = uint64_t{1} << 27;
  dense_ = possible <= kLargestDense && (kind == KeyIndexKind::Dense || (kind == KeyIndexKind::Automatic &&
                                                                         DenseIsAffordable(possible, count)));
  // A power of two, so hashMask_ acts as the modulus: 1000 bets give bit_ceil(2002) = 2048 slots.
  const uint64_t slots = std::bit_ceil(static_cast<uint64_t>(count) * 2 + 2);
  const uint64_t keys = dense_ ? possible : static_cast<uint64_t>(count);
  // keys, bits and (should some bet repeat) a count per key, and a key per bet
  const uint64_t bytes = (dense_ ? 0 : slots * 12) + keys / 8 + keys * 4 + static_cast<uint64_t>(count) * 4;
  if (!FitsInMemory(bytes)) return KeyIndexBuild::OutOfMemory;
  multiplicity_.clear();
  distinct_ = 0;
  // Dense, the key space is every rank; hashed, it grows as insertHashed hands out keys.
  space_ = dense_ ? static_cast<int32_t>(possible) : 0;
  if (!FillInStretches(keyOfBet_, static_cast<size_t>(count), kAbsent, progress) ||
      !FillInStretches(present_, static_cast<size_t>((keys + 63) / 64), uint64_t{0}, progress))
    return KeyIndexBuild::Stopped;
  if (!dense_) {
    if (!FillInStretches(hashRanks_, slots, uint64_t{0}, progress) ||
        !FillInStretches(hashKeys_, slots, kAbsent, progress))
      return KeyIndexBuild::Stopped;
    hashMask_ = slots - 1;
  }
  bool copies = false;
  // b runs 1 to count and its key is stored at b − 1.
  const bool built = ForEachInStretches(1, int64_t{count} + 1, progress, [&](int64_t b) {
    const uint64_t rank = ColexRank(MaskOfBet<Mask>(table.bet(static_cast<int32_t>(b)), k));
    const int32_t key = dense_ ? static_cast<int32_t>(rank) : insertHashed(rank);
    uint64_t& word = present_[static_cast<size_t>(key) / 64];
    const uint64_t bit = uint64_t{1} << (key % 64);
    // A bit already set means an earlier bet had the same numbers.
    if (word & bit) {
      copies = true;
    } else {
      word |= bit;
      ++distinct_;
    }
    keyOfBet_[b - 1] = key;
  });
  if (!built) return KeyIndexBuild::Stopped;
  if (copies && !countCopies(count, progress)) return KeyIndexBuild::Stopped;
  return KeyIndexBuild::Built;
}

template KeyIndexBuild KeyIndex::build<uint64_t>(const BetTable&, int32_t, int, int, KeyIndexKind,
                                                 ProgressReporter&);
template KeyIndexBuild KeyIndex::build<Mask128>(const BetTable&, int32_t, int, int, KeyIndexKind,
                                                ProgressReporter&);

}  // namespace brontevaskil::reduction_detail

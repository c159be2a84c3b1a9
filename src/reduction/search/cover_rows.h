// The bets each conditioned bet covers, as a row of bits over the keys, for key spaces small
// enough that all rows fit in a few tens of MB (every 6/18 bet: 43 MB). Built once and read
// by every search of the optimising pass: judging a move is then a few hundred word
// operations on rows instead of walks over two neighbourhoods of thousands of bets.
#pragma once

#include <cstdint>
#include <vector>

#include "model/memory_budget.h"
#include "model/progress_reporter.h"
#include "reduction/core/bet_mask.h"
#include "reduction/core/key_index.h"

namespace brontevaskil::reduction_detail {

class CoverRows {
 public:
  // Rows cost keySpace² bits: beyond this the searches walk the neighbourhoods instead.
  static constexpr uint64_t kMostBytes = uint64_t{96} << 20;

  static uint64_t BytesFor(int32_t keySpace) {
    const auto words = (static_cast<uint64_t>(keySpace) + 63) / 64;
    return words * 8 * static_cast<uint64_t>(keySpace);
  }
  static bool Affordable(int32_t keySpace) {
    const uint64_t most = limitForTesting_ > 0 ? limitForTesting_ : kMostBytes;
    return BytesFor(keySpace) <= most && FitsInMemory(BytesFor(keySpace));
  }
  // Tests set a smaller limit to run the searches of small systems without rows, as large
  // systems run; 0 restores the normal limit.
  static void SetLimitForTesting(uint64_t bytes) { limitForTesting_ = bytes; }

  // Sets, for every present key, the bits of the present keys within `swaps` swaps of it.
  // `maskOf(key)` gives a present key's bet as a mask. Returns false when a stop is pending.
  template <typename Mask, typename MaskOf>
  bool build(const KeyIndex& index, int v, int swaps, MaskOf&& maskOf, ProgressReporter& progress) {
    words_ = (static_cast<size_t>(index.keySpace()) + 63) / 64;
    bits_.clear();
    bits_.reserve(words_ * static_cast<size_t>(index.keySpace()));
    // Rows a few at a time, each filled at once: a stop is seen within a few ms.
    constexpr int32_t kRowsPerLook = 16;
    for (int32_t key = 0; key < index.keySpace(); ++key) {
      if (key % kRowsPerLook == 0 && progress.stopPending()) return false;
      bits_.resize(bits_.size() + words_, 0);
      if (!index.present(key)) continue;
      uint64_t* row = bits_.data() + bits_.size() - words_;
      ForEachNeighbour(maskOf(key), v, swaps, [&](Mask w) {
        const int32_t near = index.find(ColexRank(w));
        if (near != KeyIndex::kAbsent) row[near / 64] |= uint64_t{1} << (near % 64);
      });
    }
    return true;
  }

  size_t words() const { return words_; }
  const uint64_t* row(int32_t key) const { return bits_.data() + static_cast<size_t>(key) * words_; }

 private:
  static inline uint64_t limitForTesting_ = 0;

  std::vector<uint64_t> bits_;
  size_t words_ = 0;
};

}  // namespace brontevaskil::reduction_detail

// The bets of the conditioned table around a bet, found through the key index. Lookups are
// gathered in small batches and prefetched first: they land all over a large index, and
// the order in which they are handled never matters (every use is a set).
#pragma once

#include <cstdint>

#include "reduction/bet_mask.h"
#include "reduction/key_index.h"

namespace brontevaskil::reduction_detail {

// Calls f(key, mask) for every present bet within `swaps` swaps of m (m included).
template <typename Mask, typename F>
void ForEachPresentNeighbour(const KeyIndex& index, Mask m, int v, int swaps, F&& f) {
  constexpr int kBatch = 64;
  uint64_t ranks[kBatch];
  Mask masks[kBatch];
  int pending = 0;
  auto flush = [&] {
    for (int i = 0; i < pending; ++i) {
      const int32_t key = index.find(ranks[i]);
      if (key >= 0) f(key, masks[i]);
    }
    pending = 0;
  };
  ForEachNeighbour(m, v, swaps, [&](Mask w) {
    const uint64_t rank = ColexRank(w);
    index.prefetch(rank);
    ranks[pending] = rank;
    masks[pending] = w;
    if (++pending == kBatch) flush();
  });
  flush();
}

}  // namespace brontevaskil::reduction_detail

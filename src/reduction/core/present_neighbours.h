// The bets of the conditioned table around a bet, found through the key index. Lookups are
// gathered in small batches and prefetched first: they land all over a large index, and
// the order in which they are handled never matters (every use is a set).
#pragma once

#include <cstdint>
#include <utility>

#include "reduction/core/bet_mask.h"
#include "reduction/core/key_index.h"

namespace brontevaskil::reduction_detail {

// Calls f(key, mask) for every present bet within `swaps` swaps of m (m included), in the
// order of ForEachNeighbour. `touch(key)` is called for the whole batch before f, so that f's
// own data can be prefetched as well.
template <int kBatch = 64, typename Mask, typename F, typename Touch>
void ForEachPresentNeighbour(const KeyIndex& index, Mask m, int v, int swaps, F&& f, Touch&& touch) {
  uint64_t ranks[kBatch];
  Mask masks[kBatch];
  int32_t keys[kBatch];
  int pending = 0;
  auto flush = [&] {
    for (int i = 0; i < pending; ++i) {
      keys[i] = index.find(ranks[i]);
      if (keys[i] >= 0) touch(keys[i]);
    }
    for (int i = 0; i < pending; ++i)
      if (keys[i] >= 0) f(keys[i], masks[i]);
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

template <typename Mask, typename F>
void ForEachPresentNeighbour(const KeyIndex& index, Mask m, int v, int swaps, F&& f) {
  ForEachPresentNeighbour<64>(index, m, v, swaps, std::forward<F>(f), [](int32_t) {});
}

}  // namespace brontevaskil::reduction_detail

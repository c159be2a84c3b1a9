// What the annealing searches share: their random choices and the cooling cycle. The same
// numbers come from the same seed with any standard library, so that a search's result
// depends only on its seed and its number of moves.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>

#include "reduction/core/bet_mask.h"

namespace brontevaskil::reduction_detail {

class RandomPicks {
 public:
  explicit RandomPicks(uint64_t seed) : random_(seed) {}
  void reseed(uint64_t seed) { random_.seed(seed); }
  uint64_t next() { return random_(); }
  // 0..n−1, n > 0.
  size_t pick(size_t n) { return static_cast<size_t>(random_() % n); }
  // [0, 1).
  double unit() { return static_cast<double>(random_() >> 11) * 0x1.0p-53; }
  // One of the set bits of `m` (not 0).
  template <typename Mask>
  Mask bit(Mask m) {
    for (auto skip = pick(static_cast<size_t>(PopCount(m))); skip > 0; --skip) m &= m - 1;
    return m & (~m + 1);
  }

 private:
  std::mt19937_64 random_;
};

// The temperature falls geometrically over a cycle of moves, from its start to a share of it;
// the search raises it again at the end of each cycle.
class CoolingCycle {
 public:
  void reheat(double start, double endShare, int64_t length) {
    temperature_ = start;
    moves_ = 0;
    length_ = length;
    cooling_ = std::pow(endShare, 1.0 / static_cast<double>(length));
  }
  // A move that worsens the cost by `delta` is taken now and then, less often as it cools.
  bool accepts(int64_t delta, RandomPicks& random) const {
    return delta <= 0 || random.unit() < std::exp(-static_cast<double>(delta) / temperature_);
  }
  // One move made: cools, and answers whether the cycle is over.
  bool cool() {
    temperature_ *= cooling_;
    return ++moves_ >= length_;
  }

 private:
  double temperature_ = 1;
  double cooling_ = 1;
  int64_t moves_ = 0;
  int64_t length_ = 1;
};

}  // namespace brontevaskil::reduction_detail

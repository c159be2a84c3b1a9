/*
 * Counts the draws that no bet covers. Each draw is enumerated as a bit mask, in increasing order,
 * by stepping to the next mask with the same bit count. Each draw is tested against the
 * precomputed bet masks by the popcount of their intersection.
 */
#include "library/system_check.h"

#include <bit>
#include <cstddef>

namespace brontevaskil {

namespace {

uint64_t Mask(const uint8_t* numbers, int k) {
  uint64_t mask = 0;
  // Number n sets bit n-1. Example: the bet {1, 3, 6} gives 0b100101.
  for (int p = 0; p < k; ++p) mask |= uint64_t{1} << (numbers[p] - 1);
  return mask;
}

// The next larger mask with the same number of bits (Gosper).
uint64_t NextSameBits(uint64_t x) {
  // c is the lowest set bit, and r carries the lowest run of ones up by one place. Example: 0b0111
  // gives c=1 and r=0b1000, and the result is 0b1011.
  const uint64_t c = x & (~x + 1);
  const uint64_t r = x + c;
  return (((r ^ x) >> 2) / c) | r;
}

}  // namespace

int64_t CountUncoveredDraws(int v, int k, int draw, int match, const std::vector<uint8_t>& bets,
                            int32_t count) {
  if (v < 1 || v > 64 || draw < 1 || draw > v || k < 1 || count < 0 ||
      bets.size() < static_cast<std::size_t>(count) * static_cast<std::size_t>(k))
    return -1;
  std::vector<uint64_t> masks(static_cast<std::size_t>(count));
  for (int32_t b = 0; b < count; ++b)
    masks[static_cast<std::size_t>(b)] = Mask(bets.data() + static_cast<std::size_t>(b) * k, k);
  // The last draw holds the highest `draw` numbers. Example: v=5 and draw=3 give 0b111 shifted by
  // 2, which is 0b11100.
  const uint64_t last = (draw == 64 ? ~uint64_t{0} : ((uint64_t{1} << draw) - 1)) << (v - draw);
  int64_t uncovered = 0;
  std::size_t hit = 0;  // draws that follow one another share most numbers: try the last bet first
  // The enumeration starts with the lowest `draw` numbers, for example 0b111 when draw is 3.
  for (uint64_t d = (draw == 64 ? ~uint64_t{0} : (uint64_t{1} << draw) - 1);; d = NextSameBits(d)) {
    // Testing first the bet that covered the previous draw often settles the draw without scanning
    // all the bets.
    bool covered = !masks.empty() && std::popcount(d & masks[hit]) >= match;
    for (std::size_t b = 0; !covered && b < masks.size(); ++b) {
      if (std::popcount(d & masks[b]) >= match) {
        covered = true;
        hit = b;
      }
    }
    if (!covered) ++uncovered;
    // When v and draw are both 64, the first mask equals the last, so the loop runs once.
    if (d == last) break;
  }
  return uncovered;
}

}  // namespace brontevaskil

/*
 * Builds the near cover of fours by moving each of six six-point base blocks through all 27
 * translations modulo 3. Each moved block becomes a mask with point index 9x + 3y + z, is folded
 * onto the first b points, and is kept only if it is new.
 */
#include "reduction/starts/affine_cover.h"

#include <algorithm>
#include <array>
#include <bit>

namespace brontevaskil::reduction_detail {
namespace {

constexpr int kBlockSize = 6;

struct Point {
  int x, y, z;
};
using BaseBlock = std::array<Point, kBlockSize>;

constexpr BaseBlock kBaseBlocks[] = {
    // two parallel lines (direction (0, 1, 0)): 9 translates each
    {{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}}},
    {{{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}}},
    {{{0, 0, 2}, {0, 1, 2}, {0, 2, 2}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}}},
    {{{0, 0, 1}, {0, 1, 0}, {0, 2, 2}, {1, 0, 2}, {1, 1, 1}, {1, 2, 0}}},
    // 27 translates each
    {{{0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {0, 2, 2}, {1, 0, 0}, {1, 0, 1}}},
    {{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {1, 0, 1}, {1, 1, 2}, {1, 2, 0}}},
};

int IndexOf(int x, int y, int z) {
  // Base coordinates and shifts are each 0..2, so a sum is at most 4 and one % 3 wraps it; for
  // example (1, 2, 0) shifted by (2, 1, 0) gives index 0.
  return 9 * (x % 3) + 3 * (y % 3) + z % 3;
}

// The block on points 0..26 moved onto 0..b−1.
uint32_t Folded(uint32_t block, int b) {
  const uint32_t inside = (uint32_t{1} << b) - 1;
  uint32_t folded = block & inside;
  // each point past b becomes the lowest point not yet in
  for (int n = std::popcount(block & ~inside); n > 0; --n) folded |= ~folded & (folded + 1);
  return folded;
}

}  // namespace

std::vector<uint32_t> AffineNearCoverOfFours(int b) {
  // Requiring more than six points leaves room for all six of a block's points after folding.
  if (b <= kBlockSize || b > kAffinePoints) return {};
  std::vector<uint32_t> blocks;
  for (const BaseBlock& base : kBaseBlocks)
    for (int t = 0; t < kAffinePoints; ++t) {
      // Splits t into base-3 digits, giving the 27 shifts.
      const int dx = t / 9, dy = t / 3 % 3, dz = t % 3;
      uint32_t block = 0;
      for (const Point& p : base) block |= uint32_t{1} << IndexOf(p.x + dx, p.y + dy, p.z + dz);
      block = Folded(block, b);
      // This drops the repeats that parallel-line blocks yield under translation, and the blocks
      // that folding makes equal.
      if (std::find(blocks.begin(), blocks.end(), block) == blocks.end()) blocks.push_back(block);
    }
  return blocks;
}

}  // namespace brontevaskil::reduction_detail

// The affine near cover of "three of every four", checked over all fours: on 27 points its
// 90 blocks leave 54 fours, on fewer points no four it held is lost.
#include "reduction/starts/affine_cover.h"

#include <gtest/gtest.h>

#include <bit>

namespace brontevaskil::reduction_detail {
namespace {

// The fours of the points 0..b−1 that share fewer than three points with every block.
int UncoveredFours(int b, const std::vector<uint32_t>& blocks) {
  int uncovered = 0;
  for (int w = 0; w < b; ++w)
    for (int x = w + 1; x < b; ++x)
      for (int y = x + 1; y < b; ++y)
        for (int z = y + 1; z < b; ++z) {
          const uint32_t four = (1u << w) | (1u << x) | (1u << y) | (1u << z);
          bool held = false;
          for (size_t i = 0; i < blocks.size() && !held; ++i) held = std::popcount(blocks[i] & four) >= 3;
          uncovered += held ? 0 : 1;
        }
  return uncovered;
}

TEST(AffineNearCover, LeavesFiftyFourFoursOfTwentySeven) {
  const std::vector<uint32_t> blocks = AffineNearCoverOfFours(kAffinePoints);
  ASSERT_EQ(blocks.size(), 90u);
  for (const uint32_t block : blocks) {
    EXPECT_EQ(std::popcount(block), 6);
    EXPECT_EQ(block >> kAffinePoints, 0u);
  }
  EXPECT_EQ(UncoveredFours(kAffinePoints, blocks), 54);
}

// Moved onto fewer points, the blocks stay blocks of six of them and leave no more fours of
// those points than the 27-point blocks do.
TEST(AffineNearCover, MovedOntoFewerPointsLosesNoFour) {
  const std::vector<uint32_t> whole = AffineNearCoverOfFours(kAffinePoints);
  for (const int b : {7, 12, 23, 26}) {
    SCOPED_TRACE(b);
    const std::vector<uint32_t> blocks = AffineNearCoverOfFours(b);
    ASSERT_FALSE(blocks.empty());
    EXPECT_LE(blocks.size(), whole.size());
    for (const uint32_t block : blocks) {
      EXPECT_EQ(std::popcount(block), 6);
      EXPECT_EQ(block >> b, 0u);
    }
    EXPECT_LE(UncoveredFours(b, blocks), UncoveredFours(b, whole));
  }
  EXPECT_TRUE(AffineNearCoverOfFours(6).empty());
  EXPECT_TRUE(AffineNearCoverOfFours(28).empty());
}

}  // namespace
}  // namespace brontevaskil::reduction_detail

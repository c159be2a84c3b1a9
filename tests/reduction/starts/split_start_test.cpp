// The pieces of the split start of the optimising pass, checked by brute force: small
// coverings cover every required subset, and the start leaves uncovered only draws whose six
// numbers lie on one side, as its construction allows.
#include "reduction/starts/split_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>

#include "reduction/starts/small_covering.h"
#include "reduction/starts/steiner_system.h"

namespace brontevaskil::reduction_detail {
namespace {

// Calls f(mask) for every subset of t of the points 0..v−1.
template <typename F>
void ForEachSubsetOf(int v, int t, F&& f) {
  for (uint64_t m = (uint64_t{1} << t) - 1; m < (uint64_t{1} << v);) {
    f(m);
    const uint64_t low = m & (~m + 1);
    const uint64_t ripple = m + low;
    m = ripple | (((m ^ ripple) >> 2) / low);
  }
}

struct CoveringCase {
  int v;
  int k;
  int t;
  std::vector<uint32_t> exempt;
  size_t most;  // blocks at most: the smallest known for the pair covers
};

TEST(SmallCovering, CoversEveryRequiredSubsetTheSameWayForASeed) {
  const std::vector<CoveringCase> cases = {
      {7, 3, 2, {}, 7},    // the Fano plane
      {9, 3, 2, {}, 12},   // the affine plane of order 3
      {11, 3, 2, {}, 19},  // the smallest known
      {13, 3, 2, {}, 26},  // a Steiner triple system
      {10, 4, 3, {}, 32},
      {14, 6, 4, {0b111, 0b111000, 0b1110000000}, 200},
      {24, 6, 4, {0b111, 0b111 << 12, 0b10101 << 5}, 1200},
  };
  for (const CoveringCase& c : cases) {
    SCOPED_TRACE("v " + std::to_string(c.v) + " k " + std::to_string(c.k) + " t " + std::to_string(c.t));
    const SmallCoveringRequest request{c.v, c.k, c.t, c.exempt, 3, 200'000};
    const std::vector<uint32_t> blocks = FindSmallCovering(request, [] { return false; }).blocks;
    ASSERT_FALSE(blocks.empty());
    EXPECT_LE(blocks.size(), c.most);
    for (const uint32_t b : blocks) {
      EXPECT_EQ(std::popcount(b), c.k);
      EXPECT_LT(b, uint64_t{1} << c.v);
    }
    int64_t missed = 0;
    ForEachSubsetOf(c.v, c.t, [&](uint64_t s) {
      bool exempt = false;
      for (const uint32_t e : c.exempt) exempt = exempt || (s & e) == e;
      bool covered = false;
      for (const uint32_t b : blocks) covered = covered || (s & b) == s;
      if (!exempt && !covered) ++missed;
    });
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(FindSmallCovering(request, [] { return false; }).blocks, blocks);
  }
}

TEST(SmallCovering, AStopKeepsTheSmallestFullCoverMet) {
  const SmallCoveringRequest request{20, 6, 4, {}, 1, 0};
  int looks = 0;
  std::vector<size_t> smaller;
  const SmallCovering found = FindSmallCovering(
      request, [&] { return ++looks > 50; }, [&](size_t blocks) { smaller.push_back(blocks); });
  ASSERT_FALSE(found.blocks.empty());
  EXPECT_GT(found.moves, 0);
  ASSERT_FALSE(smaller.empty());
  EXPECT_EQ(found.blocks.size(), smaller.back());
  EXPECT_TRUE(std::is_sorted(smaller.rbegin(), smaller.rend()));
  int64_t missed = 0;
  ForEachSubsetOf(20, 4, [&](uint64_t s) {
    bool covered = false;
    for (const uint32_t b : found.blocks) covered = covered || (s & b) == s;
    missed += covered ? 0 : 1;
  });
  EXPECT_EQ(missed, 0);
}

// Blocks given to begin with are kept when they already cover: the Steiner system holds every
// triple of 22 points once, so no search finds fewer, while a greedy cover needs more. Blocks
// not of k of the v points are left out.
TEST(SmallCovering, BeginsWithTheBlocksGiven) {
  const auto never = [] { return false; };
  const std::vector<uint32_t> steiner = SteinerSystem3622();
  SmallCoveringRequest request{22, 6, 3, {}, 1, 1000};
  EXPECT_GT(FindSmallCovering(request, never).blocks.size(), steiner.size());
  request.start = steiner;
  request.start.push_back(0b11111);          // five points
  request.start.push_back(0b111111u << 20);  // points 20 to 25, past the 22
  const std::vector<uint32_t> blocks = FindSmallCovering(request, never).blocks;
  EXPECT_EQ(std::set<uint32_t>(blocks.begin(), blocks.end()),
            std::set<uint32_t>(steiner.begin(), steiner.end()));
}

TEST(SmallCovering, ARequestOutOfRangeGivesNothing) {
  const auto never = [] { return false; };
  EXPECT_TRUE(FindSmallCovering({33, 6, 4, {}, 1, 10}, never).blocks.empty());
  EXPECT_TRUE(FindSmallCovering({10, 4, 4, {}, 1, 10}, never).blocks.empty());
  EXPECT_TRUE(FindSmallCovering({5, 6, 4, {}, 1, 10}, never).blocks.empty());
}

TEST(SplitStart, LeavesOnlyDrawsOnOneSideUncovered) {
  const int v = kSplitStartMinNumbers;
  const std::vector<uint64_t> bets = BuildSplitStart(v, 5, 100'000, [] { return false; }).bets;
  ASSERT_FALSE(bets.empty());
  EXPECT_EQ(std::set<uint64_t>(bets.begin(), bets.end()).size(), bets.size());
  for (const uint64_t b : bets) {
    EXPECT_EQ(std::popcount(b), 6);
    EXPECT_LT(b, uint64_t{1} << v);
  }
  const uint64_t sideX = (uint64_t{1} << (v / 2)) - 1;
  int64_t uncovered = 0;
  int64_t acrossSides = 0;
  ForEachSubsetOf(v, 6, [&](uint64_t draw) {
    for (const uint64_t b : bets)
      if (std::popcount(draw & b) >= 4) return;
    ++uncovered;
    if ((draw & sideX) != 0 && (draw & ~sideX) != 0) ++acrossSides;
  });
  EXPECT_EQ(acrossSides, 0);
  EXPECT_LT(uncovered, 100);
  EXPECT_EQ(BuildSplitStart(v, 5, 100'000, [] { return false; }).bets, bets);
}

TEST(SplitStart, GivesNothingOutOfRange) {
  const auto never = [] { return false; };
  EXPECT_TRUE(BuildSplitStart(kSplitStartMinNumbers - 1, 1, 10, never).bets.empty());
  EXPECT_TRUE(BuildSplitStart(kSplitStartMaxNumbers + 1, 1, 10, never).bets.empty());
}

}  // namespace
}  // namespace brontevaskil::reduction_detail

// The start for six-number bets at n-3 put together from a cover of the triples of A and a
// cover of B: the Steiner system holds every triple of 22 points once (and, with a few bets
// more, three of every four of up to 27 points), the affine near cover leaves few fours of
// 27 points, the start covers every draw (checked over all of them) with at most the smallest
// known number of bets, and the optimising pass goes on from it without growing it, with
// conditioned bets only.
#include "reduction/starts/triple_split_start.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <set>

#include "reduction/optimise_reduction.h"
#include "reduction/starts/affine_cover.h"
#include "reduction/starts/steiner_system.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

using reduction_detail::BuildTripleSplitStart;
using testing_support::CoveredByBruteForce;
using testing_support::ReductionCase;

const auto kNever = [] { return false; };

TEST(SteinerSystem, HoldsEveryTripleOfTwentyTwoPointsOnce) {
  const std::vector<uint32_t> blocks = reduction_detail::SteinerSystem3622();
  ASSERT_EQ(blocks.size(), 77u);
  std::map<uint32_t, int> times;
  for (const uint32_t b : blocks) {
    EXPECT_EQ(std::popcount(b), 6);
    EXPECT_EQ(b >> 22, 0u);
    for (uint32_t x = b; x != 0; x &= x - 1)
      for (uint32_t y = x & (x - 1); y != 0; y &= y - 1)
        for (uint32_t z = y & (y - 1); z != 0; z &= z - 1) ++times[(x & -x) | (y & -y) | (z & -z)];
  }
  EXPECT_EQ(times.size(), 1540u);  // C(22, 3)
  for (const auto& [triple, n] : times) EXPECT_EQ(n, 1) << triple;
}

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

// Every four of b points share three with a block, over all fours; the sizes are those of the
// Steiner system and one bet per 6 − r of 21 points.
TEST(SteinerSystem, CoversOfFoursHoldThreeOfEveryFour) {
  const std::pair<int, size_t> cases[] = {{23, 77}, {24, 83}, {25, 84}, {26, 88}, {27, 98}};
  for (const auto& [b, size] : cases) {
    SCOPED_TRACE(b);
    const std::vector<uint32_t> blocks = reduction_detail::SteinerCoverOfFours(b);
    EXPECT_EQ(blocks.size(), size);
    for (const uint32_t block : blocks) {
      EXPECT_EQ(std::popcount(block), 6);
      EXPECT_EQ(block >> b, 0u);
    }
    EXPECT_EQ(UncoveredFours(b, blocks), 0);
  }
  EXPECT_TRUE(reduction_detail::SteinerCoverOfFours(22).empty());
  EXPECT_TRUE(reduction_detail::SteinerCoverOfFours(28).empty());
}

// The affine near cover: on 27 points its 90 blocks leave 54 fours; moved onto fewer points,
// the blocks stay blocks of six of them and leave no more fours of those points than before.
TEST(AffineNearCover, LeavesFiftyFourFoursOfTwentySevenAndLosesNoneOnFewer) {
  const std::vector<uint32_t> whole = reduction_detail::AffineNearCoverOfFours(27);
  ASSERT_EQ(whole.size(), 90u);
  EXPECT_EQ(UncoveredFours(27, whole), 54);
  for (const int b : {7, 12, 23, 26, 27}) {
    SCOPED_TRACE(b);
    const std::vector<uint32_t> blocks = reduction_detail::AffineNearCoverOfFours(b);
    ASSERT_FALSE(blocks.empty());
    EXPECT_LE(blocks.size(), whole.size());
    for (const uint32_t block : blocks) {
      EXPECT_EQ(std::popcount(block), 6);
      EXPECT_EQ(block >> b, 0u);
    }
    EXPECT_LE(UncoveredFours(b, blocks), UncoveredFours(b, whole));
  }
  EXPECT_TRUE(reduction_detail::AffineNearCoverOfFours(6).empty());
  EXPECT_TRUE(reduction_detail::AffineNearCoverOfFours(28).empty());
}

// The draws of six of v numbers that share fewer than three numbers with every bet.
int64_t UncoveredDraws(int v, const std::vector<std::vector<int>>& bets) {
  std::vector<uint64_t> masks;
  for (const auto& bet : bets) {
    uint64_t m = 0;
    for (const int p : bet) m |= uint64_t{1} << p;
    EXPECT_EQ(std::popcount(m), 6);
    masks.push_back(m);
  }
  int64_t uncovered = 0;
  int draw[6] = {0, 1, 2, 3, 4, 5};
  while (true) {
    uint64_t d = 0;
    for (const int p : draw) d |= uint64_t{1} << p;
    bool covered = false;
    for (size_t b = 0; b < masks.size() && !covered; ++b) covered = std::popcount(masks[b] & d) >= 3;
    uncovered += covered ? 0 : 1;
    int i = 5;
    while (i >= 0 && draw[i] == v - 6 + i) --i;
    if (i < 0) break;
    ++draw[i];
    for (int j = i + 1; j < 6; ++j) draw[j] = draw[j - 1] + 1;
  }
  return uncovered;
}

struct TripleCase {
  int v;
  size_t most;  // bets the start may have at most
};

class TripleSplitStart : public ::testing::TestWithParam<TripleCase> {};

TEST_P(TripleSplitStart, CoversEveryDraw) {
  const TripleCase p = GetParam();
  // one move: the cuts are compared, nothing is searched for longer
  const auto start = BuildTripleSplitStart(p.v, 1, 1, 0, kNever);
  EXPECT_LE(start.bets.size(), p.most);
  EXPECT_EQ(UncoveredDraws(p.v, start.bets), 0);
  EXPECT_EQ(BuildTripleSplitStart(p.v, 1, 1, 0, kNever).bets, start.bets);
}

// 48 and 49 numbers: S(3,6,22) and B's fours (26 and 27 numbers) from the affine near cover.
INSTANTIATE_TEST_SUITE_P(SixNumbers, TripleSplitStart,
                         ::testing::Values(TripleCase{24, 21},   // the best known
                                           TripleCase{30, 45},   // 53 known before
                                           TripleCase{17, 12},   // B smaller than a bet
                                           TripleCase{48, 159},  // 165 before the affine cover
                                           TripleCase{49, 171}));

// 49 numbers: the Steiner system and 94 bets for the fours of the other 27 after the cuts are
// compared; searched for a few more moves, those come to fewer, and every draw is still held.
TEST(TripleSplitStart, SearchesBFromTheAffineNearCover) {
  const auto start = BuildTripleSplitStart(49, 1, 3000000, 171, kNever);
  EXPECT_LT(start.bets.size(), 171u) << start.bets.size();
  EXPECT_GT(start.moves, 0);
  EXPECT_EQ(UncoveredDraws(49, start.bets), 0);
}

TEST(TripleSplitStart, OnlyWhereACutFits) {
  EXPECT_FALSE(reduction_detail::TripleSplitStartFits(49, 6, 2));
  EXPECT_FALSE(reduction_detail::TripleSplitStartFits(49, 5, 3));
  EXPECT_FALSE(reduction_detail::TripleSplitStartFits(70, 6, 3));
  EXPECT_FALSE(reduction_detail::TripleSplitStartFits(12, 6, 3));
  EXPECT_TRUE(BuildTripleSplitStart(70, 1, 1, 0, kNever).bets.empty());
}

// The full system of 18 numbers at n-3, or only the start's bets and half of the others: the
// pass goes on from the start, never above it, and keeps every conditioned bet covered.
TEST(TripleSplitStart, ThePassGoesOnFromIt) {
  const int v = 18;
  const auto start = BuildTripleSplitStart(v, 1, 1, 0, kNever);
  std::set<std::vector<uint8_t>> ofStart;
  for (const auto& bet : start.bets) {
    std::vector<uint8_t> positions;
    for (const int q : bet) positions.push_back(static_cast<uint8_t>(q + 1));
    std::sort(positions.begin(), positions.end());
    ofStart.insert(positions);
  }
  const BetTable full = testing_support::FullSystem(v, 6);
  for (const bool filtered : {false, true}) {
    SCOPED_TRACE(filtered ? "filtered" : "full");
    std::vector<std::vector<uint8_t>> kept;
    for (int32_t b = 1; b <= full.count(); ++b) {
      const std::vector<uint8_t> bet(full.bet(b), full.bet(b) + 6);
      if (filtered && b % 2 == 0 && ofStart.count(bet) == 0) continue;
      kept.push_back(bet);
    }
    ReductionCase c;
    c.v = v;
    c.k = 6;
    c.level = 3;
    c.numbers = testing_support::Numbers(v);
    c.table = testing_support::TableOf(6, kept);
    c.options.level = c.level;
    c.options.cycles = false;
    NullProgress quiet;
    // the whole table as the reduction: its redundancy-free part is larger than the start
    BetTable everything(6, BetCoding::Number);
    for (int32_t b = 1; b <= c.table.count(); ++b) everything.append(c.table.bet(b));
    const OptimiseResult r = OptimiseReduction(
        {c.table, c.table.count(), c.numbers, c.v, c.k, c.level, c.options, everything, 0, 1000, 1, quiet});
    ASSERT_TRUE(r.ok());
    EXPECT_LT(static_cast<int32_t>(start.bets.size()), r.afterRedundant);
    EXPECT_LE(r.count, static_cast<int32_t>(start.bets.size()));
    EXPECT_EQ(CoveredByBruteForce(c, r.optimised), c.table.count());
    const std::set<std::vector<uint8_t>> conditioned(kept.begin(), kept.end());
    for (int32_t b = 1; b <= r.optimised.count(); ++b)
      EXPECT_EQ(conditioned.count(std::vector<uint8_t>(r.optimised.bet(b), r.optimised.bet(b) + 6)), 1u);
  }
}

}  // namespace
}  // namespace brontevaskil

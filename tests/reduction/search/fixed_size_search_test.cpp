// Covers where a required subset need only share some of its points with a block, and the
// fixed-size search over whole systems built on them: every draw is checked by brute force,
// the same seed and moves give the same bets, and the optimising pass goes on from the
// search without growing the table, with conditioned bets only.
#include "reduction/search/fixed_size_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>

#include "reduction/optimise_reduction.h"
#include "reduction/starts/small_covering.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

using reduction_detail::FindSmallCovering;
using reduction_detail::FixedSizeSearch;
using reduction_detail::FixedSizeSearchFits;
using reduction_detail::SmallCoveringRequest;

const auto kNever = [] { return false; };

// Subsets of p of the v points that share fewer than t points with every block.
int64_t Unmet(int v, int t, int p, const std::vector<uint32_t>& blocks) {
  int64_t unmet = 0;
  for (uint64_t s = (uint64_t{1} << p) - 1; s < (uint64_t{1} << v);) {
    bool met = false;
    for (const uint32_t b : blocks) met = met || std::popcount(b & s) >= t;
    unmet += met ? 0 : 1;
    const uint64_t low = s & (~s + 1);
    const uint64_t ripple = s + low;
    s = ripple | (((s ^ ripple) >> 2) / low);
  }
  return unmet;
}

struct MeetCase {
  int v, k, t, p;
  size_t most;  // blocks at most
};

TEST(SmallCovering, EveryLargerSubsetMeetsABlockTheSameWayForASeed) {
  const MeetCase cases[] = {
      {9, 6, 5, 6, 7},    // 9 numbers at n-1: 7 is the fewest
      {12, 6, 3, 4, 7},   // every four of 12 share three with a bet
      {10, 5, 3, 5, 2},   // three of any five: the two halves
      {16, 6, 4, 6, 32},  // 16 numbers at n-2, the short cycles
      {14, 4, 2, 4, 6},   // bets of four, two right
  };
  for (const MeetCase& c : cases) {
    SCOPED_TRACE("v " + std::to_string(c.v) + " k " + std::to_string(c.k) + " t " + std::to_string(c.t) +
                 " p " + std::to_string(c.p));
    const SmallCoveringRequest request{c.v, c.k, c.t, {}, 5, 100'000, c.p};
    const reduction_detail::SmallCovering found = FindSmallCovering(request, kNever);
    ASSERT_FALSE(found.blocks.empty());
    EXPECT_LE(found.blocks.size(), c.most);
    for (const uint32_t b : found.blocks) EXPECT_EQ(std::popcount(b), c.k);
    EXPECT_EQ(Unmet(c.v, c.t, c.p, found.blocks), 0);
    EXPECT_EQ(FindSmallCovering(request, kNever).blocks, found.blocks);
  }
}

TEST(SmallCovering, RefusesSubsetsOutOfRange) {
  // p below t, p above k, more subsets than it counts, a cooling that never cools
  EXPECT_TRUE(FindSmallCovering({12, 6, 4, {}, 1, 10, 3}, kNever).blocks.empty());
  EXPECT_TRUE(FindSmallCovering({12, 6, 4, {}, 1, 10, 7}, kNever).blocks.empty());
  EXPECT_TRUE(FindSmallCovering({32, 8, 5, {}, 1, 10, 8}, kNever).blocks.empty());
  SmallCoveringRequest cold{12, 6, 5, {}, 1, 10, 6};
  cold.cooling.end = 0;
  EXPECT_TRUE(FindSmallCovering(cold, kNever).blocks.empty());
}

TEST(FixedSizeSearch, FitsFewNumbersAtOneOrTwoMisses) {
  struct Fit {
    int v, k, swaps;
    bool fits;
  };
  const Fit fits[] = {{12, 6, 1, true},  {20, 6, 2, true},  {9, 5, 1, true},   {21, 6, 1, false},
                      {18, 6, 3, false}, {16, 6, 0, false}, {12, 2, 1, false}, {6, 6, 1, false}};
  for (const Fit& f : fits)
    EXPECT_EQ(FixedSizeSearchFits(f.v, f.k, f.swaps), f.fits) << f.v << " " << f.k << " " << f.swaps;
  EXPECT_TRUE(FixedSizeSearch(21, 6, 1, 1, 10, 1, kNever, {}).bets.empty());
}

// Draws of k of the v numbers that share fewer than k − swaps numbers with every bet.
int64_t UncoveredDraws(int v, int k, int swaps, const std::vector<std::vector<int>>& bets) {
  std::vector<uint32_t> masks;
  for (const std::vector<int>& bet : bets) {
    uint32_t m = 0;
    for (const int q : bet) m |= uint32_t{1} << q;
    EXPECT_EQ(std::popcount(m), k);
    masks.push_back(m);
  }
  return Unmet(v, k - swaps, k, masks);
}

struct SearchCase {
  int v, k, swaps;
  int64_t moves;
  size_t most;
};

TEST(FixedSizeSearch, CoversEveryDrawTheSameWayForASeedAndMoves) {
  const SearchCase cases[] = {
      {9, 6, 1, 100'000, 7},    // the fewest possible
      {12, 6, 1, 300'000, 40},  // 38 known
      {14, 6, 2, 200'000, 16},
      {11, 5, 1, 200'000, 24},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE("v " + std::to_string(c.v) + " k " + std::to_string(c.k) + " n-" + std::to_string(c.swaps));
    size_t heard = SIZE_MAX;
    const auto found = FixedSizeSearch(c.v, c.k, c.swaps, 3, c.moves, 1, kNever, [&](size_t n) {
      EXPECT_LT(n, heard);
      heard = n;
    });
    ASSERT_FALSE(found.bets.empty());
    EXPECT_LE(found.bets.size(), c.most);
    EXPECT_EQ(heard, found.bets.size());
    EXPECT_EQ(found.moves, 2 * c.moves);
    EXPECT_EQ(UncoveredDraws(c.v, c.k, c.swaps, found.bets), 0);
    EXPECT_EQ(FixedSizeSearch(c.v, c.k, c.swaps, 3, c.moves, 1, kNever, {}).bets, found.bets);
  }
}

TEST(FixedSizeSearch, EndsAtTheFewestBetsPossible) {
  // 7 bets is the fewest for 9 numbers at n-1: neither search makes its moves to the end
  const auto found = FixedSizeSearch(9, 6, 1, 1, 50'000'000, 7, kNever, {});
  EXPECT_EQ(found.bets.size(), 7u);
  EXPECT_LT(found.moves, 2 * 50'000'000);
  EXPECT_EQ(UncoveredDraws(9, 6, 1, found.bets), 0);
}

TEST(FixedSizeSearch, AStopEndsItWithAWholeCover) {
  int looks = 0;
  const auto found = FixedSizeSearch(16, 6, 2, 1, 0, 1, [&] { return ++looks > 3; }, {});
  ASSERT_FALSE(found.bets.empty());
  EXPECT_EQ(UncoveredDraws(16, 6, 2, found.bets), 0);
}

// The pass on full systems: the search's cover, never more bets than the reduction, every
// draw covered and only conditioned bets; the same for the same seed and moves.
TEST(FixedSizeSearch, ThePassGoesOnFromItOnAFullSystem) {
  struct PassCase {
    int v;
    GuaranteeLevel level;
    int32_t most;
  };
  for (const PassCase& p : {PassCase{12, 1, 40}, PassCase{13, 2, 11}}) {
    SCOPED_TRACE("v " + std::to_string(p.v));
    testing_support::ReductionCase c;
    c.v = p.v;
    c.k = 6;
    c.level = p.level;
    c.numbers = testing_support::Numbers(p.v);
    c.table = testing_support::FullSystem(p.v, 6);
    c.options.level = c.level;
    c.options.cycles = false;
    NullProgress quiet;
    // the whole table as the reduction
    BetTable everything(6, BetCoding::Number);
    for (int32_t b = 1; b <= c.table.count(); ++b) everything.append(c.table.bet(b));
    const auto run = [&] {
      return OptimiseReduction({c.table, c.table.count(), c.numbers, c.v, c.k, c.level, c.options, everything,
                                0, 200'000, 1, quiet});
    };
    const OptimiseResult r = run();
    ASSERT_TRUE(r.ok());
    EXPECT_GT(r.built, 0);
    EXPECT_LE(r.count, r.built);
    EXPECT_LE(r.count, p.most);
    EXPECT_EQ(testing_support::CoveredByBruteForce(c, r.optimised), c.table.count());
    for (int32_t b = 1; b <= r.optimised.count(); ++b) {
      const uint8_t* bet = r.optimised.bet(b);
      for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(bet[i] >= 1 && bet[i] <= p.v && (i == 0 || bet[i] > bet[i - 1]));
    }
    const OptimiseResult again = run();
    ASSERT_EQ(again.count, r.count);
    for (int32_t b = 1; b <= r.count; ++b)
      EXPECT_TRUE(std::equal(r.optimised.bet(b), r.optimised.bet(b) + 6, again.optimised.bet(b)));
  }
}

}  // namespace
}  // namespace brontevaskil

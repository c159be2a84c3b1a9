// The orbit search for full systems and the groups it takes its orbits from: the groups have
// the orders their construction gives, every system found covers every draw (checked by
// brute force), is made of whole orbits of the group named, and is the same for a seed.
#include "reduction/search/orbit_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>

#include "reduction/search/permutation_group.h"

namespace brontevaskil {
namespace {

using reduction_detail::OrbitSearch;
using reduction_detail::OrbitSearchFits;
using reduction_detail::OrbitSearchRequest;
using reduction_detail::PermutationGroup;

constexpr auto kNoDeadline = std::chrono::steady_clock::time_point::max();
const auto kNever = [] { return false; };

// Draws of k of the v numbers that share fewer than k − swaps numbers with every bet.
int64_t UncoveredDraws(int v, int k, int swaps, const std::vector<uint32_t>& bets) {
  int64_t uncovered = 0;
  for (uint64_t d = (uint64_t{1} << k) - 1; d < (uint64_t{1} << v);) {
    bool met = false;
    for (const uint32_t b : bets) met = met || std::popcount(b & d) >= k - swaps;
    uncovered += met ? 0 : 1;
    const uint64_t low = d & (~d + 1);
    const uint64_t ripple = d + low;
    d = ripple | (((d ^ ripple) >> 2) / low);
  }
  return uncovered;
}

TEST(PermutationGroup, HasTheOrderOfItsConstruction) {
  struct GroupCase {
    PermutationGroup group;
    size_t order;  // 0: refused
  };
  const GroupCase cases[] = {
      {PermutationGroup::Cyclic(14, 14, 1), 14},
      {PermutationGroup::Cyclic(20, 5, 4), 5},
      {PermutationGroup::Cyclic(14, 8, 2), 0},  // 16 numbers on 14
      // a·x + b over the fields of 13, 8, 9, 16, 25 and 27 elements: q·h
      {PermutationGroup::Affine(14, 13, 3), 39},
      {PermutationGroup::Affine(8, 8, 7), 56},
      {PermutationGroup::Affine(9, 9, 8), 72},
      {PermutationGroup::Affine(16, 16, 1), 16},
      {PermutationGroup::Affine(16, 16, 15), 240},
      {PermutationGroup::Affine(25, 25, 24), 600},
      {PermutationGroup::Affine(27, 27, 26), 702},
      {PermutationGroup::Affine(15, 15, 2), 0},  // no field of 15 elements
      {PermutationGroup::Affine(14, 13, 5), 0},  // 5 does not divide 12
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.group.name());
    EXPECT_EQ(c.group.order(), c.order);
    // every element a permutation of the numbers: a set keeps its size and stays within them
    const uint32_t all = (uint32_t{1} << c.group.points()) - 1;
    for (size_t g = 0; g < c.group.order(); ++g)
      for (const uint32_t set : {uint32_t{0b111}, uint32_t{0b101101}, all}) {
        EXPECT_EQ(std::popcount(c.group.apply(g, set)), std::popcount(set));
        EXPECT_EQ(c.group.apply(g, set) & ~all, 0u);
      }
  }
}

struct OrbitCase {
  int v, k, swaps;
};

class OrbitSearchCovers : public testing::TestWithParam<OrbitCase> {};

TEST_P(OrbitSearchCovers, EveryDrawWithWholeOrbitsTheSameWayForASeed) {
  const OrbitCase c = GetParam();
  ASSERT_TRUE(OrbitSearchFits(c.v, c.k, c.swaps));
  OrbitSearchRequest request;
  request.v = c.v;
  request.k = c.k;
  request.swaps = c.swaps;
  request.seed = 3;
  request.moves = 300'000;
  request.mostOrder = 30;
  size_t smallest = SIZE_MAX;
  const auto found = OrbitSearch(request, kNoDeadline, kNever, [&](size_t bets) {
    EXPECT_LT(bets, smallest);
    smallest = bets;
  });
  ASSERT_FALSE(found.bets.empty());
  EXPECT_EQ(found.bets.size(), smallest);
  for (const uint32_t b : found.bets) EXPECT_EQ(std::popcount(b), c.k);
  EXPECT_TRUE(std::is_sorted(found.bets.begin(), found.bets.end()));
  EXPECT_EQ(std::adjacent_find(found.bets.begin(), found.bets.end()), found.bets.end());
  EXPECT_EQ(UncoveredDraws(c.v, c.k, c.swaps, found.bets), 0);
  // whole orbits: the group maps the system onto itself
  const std::vector<PermutationGroup> groups = PermutationGroup::Tried(c.v, 30);
  const auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const PermutationGroup& g) { return g.name() == found.group; });
  ASSERT_NE(group, groups.end()) << found.group;
  for (size_t g = 0; g < group->order(); ++g)
    for (const uint32_t b : found.bets)
      EXPECT_TRUE(std::binary_search(found.bets.begin(), found.bets.end(), group->apply(g, b)));
  const auto again = OrbitSearch(request, kNoDeadline, kNever);
  EXPECT_EQ(again.bets, found.bets);
  EXPECT_EQ(again.group, found.group);
}

INSTANTIATE_TEST_SUITE_P(SmallFullSystems, OrbitSearchCovers,
                         testing::Values(OrbitCase{9, 6, 1}, OrbitCase{12, 6, 1}, OrbitCase{12, 6, 2},
                                         OrbitCase{14, 6, 3}, OrbitCase{11, 5, 1}, OrbitCase{13, 5, 2}));

TEST(OrbitSearch, AStopEndsItWithAWholeSystem) {
  int looks = 0;
  OrbitSearchRequest request;
  request.v = 16;
  request.k = 6;
  request.swaps = 2;
  const auto found = OrbitSearch(request, kNoDeadline, [&] { return ++looks > 3; });
  ASSERT_FALSE(found.bets.empty());
  EXPECT_EQ(UncoveredDraws(16, 6, 2, found.bets), 0);
}

TEST(OrbitSearch, RefusesWhatItIsNotMadeFor) {
  EXPECT_FALSE(OrbitSearchFits(31, 6, 2));  // more numbers than a 32-bit set holds orbits for
  EXPECT_FALSE(OrbitSearchFits(20, 6, 0));
  EXPECT_FALSE(OrbitSearchFits(20, 6, 4));
  EXPECT_FALSE(OrbitSearchFits(6, 6, 1));
  OrbitSearchRequest request;
  request.v = 31;
  request.k = 6;
  request.swaps = 2;
  request.moves = 10;
  EXPECT_TRUE(OrbitSearch(request, kNoDeadline, kNever).bets.empty());
}

}  // namespace
}  // namespace brontevaskil

// The ranks of the bets around a bet, worked out incrementally, against building every
// neighbour and ranking it, on bets that touch both ends of the base and on random ones.
#include "reduction/core/neighbour_ranks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace brontevaskil {
namespace {

using reduction_detail::ColexRank;
using reduction_detail::ForEachNeighbour;
using reduction_detail::ForEachNeighbourRank;
using reduction_detail::Mask128;
using reduction_detail::NeighbourhoodSize;

// Base size v, bet size k, and the number of swaps that make a neighbour.
struct RankCase {
  int v;
  int k;
  int swaps;
};

class NeighbourRanks : public testing::TestWithParam<RankCase> {};

// Compares ForEachNeighbourRank with ranking each neighbour that ForEachNeighbour builds. After
// sorting, both lists must be equal, the count must match NeighbourhoodSize, and the bet's own
// rank must come first.
template <typename Mask>
void ExpectSameRanks(Mask m, int v, int k, int swaps) {
  std::vector<uint64_t> expected;
  ForEachNeighbour(m, v, swaps, [&](Mask w) { expected.push_back(ColexRank(w)); });
  std::vector<uint64_t> got;
  ForEachNeighbourRank(m, v, swaps, [&](uint64_t r) { got.push_back(r); });
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.front(), ColexRank(m)) << "the bet itself comes first";
  EXPECT_EQ(got.size(), NeighbourhoodSize(v, k, swaps));
  std::sort(expected.begin(), expected.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, expected);
  // After sorting, a neighbour that came twice would show up as two adjacent equal ranks.
  EXPECT_TRUE(std::adjacent_find(got.begin(), got.end()) == got.end()) << "a neighbour came twice";
}

// Bets made of the lowest positions, the highest, both ends, and random ones.
template <typename Mask>
std::vector<Mask> SampleBets(int v, int k) {
  // low holds positions 0..k-1 and high the top k. ends alternates between the two ends: for v=9
  // and k=4 it takes positions 0, 8, 1 and 7.
  std::vector<Mask> bets;
  Mask low = 0, high = 0, ends = 0;
  for (int i = 0; i < k; ++i) {
    low |= Mask{1} << i;
    high |= Mask{1} << (v - 1 - i);
    ends |= Mask{1} << (i % 2 == 0 ? i / 2 : v - 1 - i / 2);
  }
  bets = {low, high, ends};
  // Seeded from v and k, so each case draws the same random bets on every run.
  std::mt19937 rng(static_cast<unsigned>(v * 100 + k));
  std::vector<int> positions(v);
  for (int i = 0; i < v; ++i) positions[i] = i;
  for (int round = 0; round < 20; ++round) {
    std::shuffle(positions.begin(), positions.end(), rng);
    Mask m = 0;
    // The first k shuffled positions give a random k-subset.
    for (int i = 0; i < k; ++i) m |= Mask{1} << positions[i];
    bets.push_back(m);
  }
  return bets;
}

TEST_P(NeighbourRanks, AreTheRanksOfTheNeighbours) {
  const RankCase c = GetParam();
  SCOPED_TRACE("v=" + std::to_string(c.v) + " k=" + std::to_string(c.k) +
               " swaps=" + std::to_string(c.swaps));
  // Bases of up to 64 positions fit a uint64_t mask; wider bases use Mask128.
  if (c.v <= 64) {
    for (const uint64_t m : SampleBets<uint64_t>(c.v, c.k)) ExpectSameRanks(m, c.v, c.k, c.swaps);
  } else {
    for (const Mask128 m : SampleBets<Mask128>(c.v, c.k)) ExpectSameRanks(m, c.v, c.k, c.swaps);
  }
}

INSTANTIATE_TEST_SUITE_P(Bases, NeighbourRanks,
                         testing::Values(RankCase{3, 2, 1}, RankCase{7, 6, 1},  // one position outside
                                         RankCase{9, 3, 0}, RankCase{9, 3, 1}, RankCase{12, 6, 2},
                                         RankCase{20, 12, 1}, RankCase{49, 6, 1}, RankCase{53, 12, 1},
                                         RankCase{64, 5, 1},  // the widest 64-bit mask
                                         RankCase{90, 6, 1}, RankCase{90, 12, 1}, RankCase{70, 4, 2}),
                         [](const testing::TestParamInfo<RankCase>& info) {
                           // Names each case like V49K6S1.
                           return "V" + std::to_string(info.param.v) + "K" + std::to_string(info.param.k) +
                                  "S" + std::to_string(info.param.swaps);
                         });

}  // namespace
}  // namespace brontevaskil

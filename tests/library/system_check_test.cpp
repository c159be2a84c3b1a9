// The count over every draw against a plain enumeration of the draws on small cases.
#include <gtest/gtest.h>

#include <random>

#include "library/system_check.h"
#include "library_test_support.h"

namespace brontevaskil::testing {
namespace {

// The draws (every `draw`-subset of 1..v) sharing fewer than `match` numbers with each bet.
int64_t Uncovered(int v, int k, int draw, int match, const std::vector<uint8_t>& bets) {
  const std::vector<uint8_t> draws = AllSubsets(v, draw);
  int64_t uncovered = 0;
  for (size_t d = 0; d < draws.size(); d += static_cast<size_t>(draw)) {
    bool covered = false;
    for (size_t b = 0; b < bets.size() && !covered; b += static_cast<size_t>(k)) {
      int common = 0;
      for (int i = 0; i < draw; ++i)
        common += static_cast<int>(std::count(bets.begin() + static_cast<long>(b),
                                              bets.begin() + static_cast<long>(b) + k,
                                              draws[d + static_cast<size_t>(i)]));
      covered = common >= match;
    }
    if (!covered) ++uncovered;
  }
  return uncovered;
}

struct CheckCase {
  int v, k, draw, match, bets;
};

class CountUncoveredDrawsTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CountUncoveredDrawsTest, AgreesWithEveryDrawCountedOneByOne) {
  const CheckCase c = GetParam();
  std::mt19937 random(static_cast<unsigned>(c.v * 100 + c.match));
  const std::vector<uint8_t> all = AllSubsets(c.v, c.k);
  const size_t subsets = all.size() / static_cast<size_t>(c.k);
  for (int round = 0; round < 5; ++round) {
    std::vector<uint8_t> bets;
    for (int b = 0; b < c.bets; ++b) {
      const size_t pick = random() % subsets;
      bets.insert(bets.end(), all.begin() + static_cast<long>(pick * c.k),
                  all.begin() + static_cast<long>((pick + 1) * c.k));
    }
    EXPECT_EQ(CountUncoveredDraws(c.v, c.k, c.draw, c.match, bets, c.bets),
              Uncovered(c.v, c.k, c.draw, c.match, bets))
        << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(SmallCases, CountUncoveredDrawsTest,
                         ::testing::Values(CheckCase{9, 6, 6, 5, 6}, CheckCase{10, 6, 6, 4, 4},
                                           CheckCase{12, 6, 6, 3, 3}, CheckCase{12, 6, 3, 3, 12},
                                           CheckCase{11, 6, 4, 3, 5}, CheckCase{10, 5, 5, 3, 5},
                                           CheckCase{8, 5, 5, 4, 7}));

TEST(CountUncoveredDraws, KnownAnswers) {
  // one bet of 1..6 on 7 numbers: every six of seven share five with it
  EXPECT_EQ(CountUncoveredDraws(7, 6, 6, 5, {1, 2, 3, 4, 5, 6}, 1), 0);
  // but at n (six shared) only the bet itself is covered: C(7,6) − 1 draws are not
  EXPECT_EQ(CountUncoveredDraws(7, 6, 6, 6, {1, 2, 3, 4, 5, 6}, 1), 6);
  // no bets: every one of the C(10,6) draws is left
  EXPECT_EQ(CountUncoveredDraws(10, 6, 6, 2, {}, 0), 210);
  // bets shorter than their count are refused
  EXPECT_EQ(CountUncoveredDraws(7, 6, 6, 5, {1, 2, 3}, 1), -1);
}

}  // namespace
}  // namespace brontevaskil::testing

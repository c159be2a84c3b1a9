#include "model/combinatorics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/bet_table.h"
#include "model/generation.h"
#include "model/progress_reporter.h"

namespace brontevaskil {
namespace {

// The lexicographic rank of each bet of a generated full system is its place in the table, and
// unranking gives the bet back; colex ranks number the same subsets densely.
TEST(Combinatorics, LexRanksFollowTheGenerationOrderAndColexRanksAreDense) {
  NullProgress quiet;
  for (const auto& [v, k] :
       std::vector<std::pair<int, int>>{{2, 2}, {7, 3}, {10, 2}, {10, 5}, {12, 12}, {14, 6}}) {
    BetTable table;
    ASSERT_TRUE(GenerateFullSystem(v, k, table, quiet).ok());
    ASSERT_EQ(static_cast<uint64_t>(table.count()), ExactCombinationCount(v, k));
    std::vector<char> colexSeen(static_cast<size_t>(table.count()), 0);
    for (int32_t b = 1; b <= table.count(); ++b) {
      int p[12];
      uint64_t mask = 0;
      for (int i = 0; i < k; ++i) {
        p[i] = table.bet(b)[i] - 1;
        mask |= uint64_t{1} << p[i];
      }
      ASSERT_EQ(LexRank(p, v, k), static_cast<uint64_t>(b - 1)) << v << "/" << k << " bet " << b;
      int back[12];
      LexUnrank(static_cast<uint64_t>(b - 1), v, k, back);
      for (int i = 0; i < k; ++i) ASSERT_EQ(back[i], p[i]) << v << "/" << k << " rank " << b - 1;
      const uint64_t colex = ColexRank(mask);
      ASSERT_LT(colex, colexSeen.size());
      EXPECT_EQ(colexSeen[colex]++, 0) << "colex rank " << colex << " twice";
    }
  }
}

TEST(Combinatorics, CountsAgreeWithTheTableAndEndAt64Bits) {
  struct Case {
    int v, k;
    uint64_t exact;
  };
  for (const Case& c : {Case{49, 6, 13983816}, Case{90, 12, 273897571557780ull}, Case{5, 0, 1}, Case{5, 6, 0},
                        Case{7, -1, 0}}) {
    EXPECT_EQ(ExactCombinationCount(c.v, c.k), c.exact) << c.v << "," << c.k;
    EXPECT_EQ(Binomial(c.v, c.k), c.exact) << c.v << "," << c.k;
  }
  // C(68, 34) is about 2.8e19, past 64 bits: no exact count, a floating one
  EXPECT_EQ(ExactCombinationCount(68, 34), 0u);
  EXPECT_NEAR(CombinationCount(68, 34) / 2.8453041475240576740e19, 1.0, 1e-12);
  EXPECT_DOUBLE_EQ(CombinationCount(49, 6), 13983816.0);
  EXPECT_DOUBLE_EQ(CombinationCount(5, 6), 0.0);
}

}  // namespace
}  // namespace brontevaskil

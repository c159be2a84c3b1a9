#include "reduction/exact_count.h"

#include <gtest/gtest.h>

#include <set>

namespace brontevaskil {
namespace {

struct RankCase {
  SixNumbers numbers;
  int32_t rank;
};

class RankKnownAnswers : public testing::TestWithParam<RankCase> {};

TEST_P(RankKnownAnswers, RankAndCombinationAgree) {
  EXPECT_EQ(CombinationRank(GetParam().numbers), GetParam().rank);
  EXPECT_EQ(CombinationFromRank(GetParam().rank), GetParam().numbers);
}

INSTANTIATE_TEST_SUITE_P(Lexicographic, RankKnownAnswers,
                         testing::Values(RankCase{{1, 2, 3, 4, 5, 6}, 1}, RankCase{{1, 2, 3, 4, 5, 7}, 2},
                                         RankCase{{1, 2, 3, 4, 5, 49}, 44}, RankCase{{1, 2, 3, 4, 6, 7}, 45},
                                         RankCase{{4, 8, 10, 14, 15, 48}, 5000000},
                                         RankCase{{44, 45, 46, 47, 48, 49}, 13983816}));

TEST(CombinationRank, RejectsWhatIsNotSixAscendingNumbersOfOneToFortyNine) {
  EXPECT_EQ(CombinationRank({0, 2, 3, 4, 5, 6}), 0);
  EXPECT_EQ(CombinationRank({1, 2, 3, 4, 5, 50}), 0);
  EXPECT_EQ(CombinationRank({1, 3, 2, 4, 5, 6}), 0);
  EXPECT_EQ(CombinationRank({1, 2, 2, 4, 5, 6}), 0);
  EXPECT_EQ(CombinationFromRank(0), SixNumbers{});
  EXPECT_EQ(CombinationFromRank(kRankSpaceSize + 1), SixNumbers{});
}

TEST(CombinationRank, IsTheInverseOfCombinationFromRankAcrossTheSpace) {
  SixNumbers previous{};
  for (int32_t rank = 1; rank <= kRankSpaceSize; rank += 9973) {
    const SixNumbers c = CombinationFromRank(rank);
    ASSERT_EQ(CombinationRank(c), rank);
    ASSERT_LT(previous, c);  // lexicographic order follows the rank
    previous = c;
  }
}

}  // namespace
}  // namespace brontevaskil

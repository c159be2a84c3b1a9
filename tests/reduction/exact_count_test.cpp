/*
 * Tests the lexicographic ranking of six ascending numbers from 1..49 and its inverse, and then
 * AdjustToExactCount. AdjustToExactCount trims a reduced table down to a wanted count, or tops it
 * up with conditioned bets not yet chosen. Known ranks fix the order at both ends. A strided walk
 * checks that the two functions invert each other and that order follows rank. The top-up is
 * compared bet by bet with LiteralTopUp, which replays flags, three seeded shuffles and a walk
 * over ranks.
 */
#include "reduction/exact_count.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include "support/param_names.h"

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

// The last number moves fastest: {1,2,3,4,5,7} is rank 2, the last number runs through 6..49 up to
// rank 44, and then the fifth number steps up at rank 45. The final rank, 13983816, is C(49,6).
INSTANTIATE_TEST_SUITE_P(Lexicographic, RankKnownAnswers,
                         testing::Values(RankCase{{1, 2, 3, 4, 5, 6}, 1}, RankCase{{1, 2, 3, 4, 5, 7}, 2},
                                         RankCase{{1, 2, 3, 4, 5, 49}, 44}, RankCase{{1, 2, 3, 4, 6, 7}, 45},
                                         RankCase{{4, 8, 10, 14, 15, 48}, 5000000},
                                         RankCase{{44, 45, 46, 47, 48, 49}, 13983816}),
                         ::brontevaskil::testing_support::ReadableName{});

TEST(CombinationRank, RejectsWhatIsNotSixAscendingNumbersOfOneToFortyNine) {
  // A rank of 0 marks rejected input: a number below 1, a number above 49, an unsorted bet or a
  // repeated number.
  EXPECT_EQ(CombinationRank({0, 2, 3, 4, 5, 6}), 0);
  EXPECT_EQ(CombinationRank({1, 2, 3, 4, 5, 50}), 0);
  EXPECT_EQ(CombinationRank({1, 3, 2, 4, 5, 6}), 0);
  EXPECT_EQ(CombinationRank({1, 2, 2, 4, 5, 6}), 0);
  // The reverse direction returns an all-empty SixNumbers for rank 0 or any rank past the space.
  EXPECT_EQ(CombinationFromRank(0), SixNumbers{});
  EXPECT_EQ(CombinationFromRank(kRankSpaceSize + 1), SixNumbers{});
}

TEST(CombinationRank, IsTheInverseOfCombinationFromRankAcrossTheSpace) {
  SixNumbers previous{};
  // A step of 9973 samples about 1400 ranks spread over the whole space, instead of all 13983816.
  for (int32_t rank = 1; rank <= kRankSpaceSize; rank += 9973) {
    const SixNumbers c = CombinationFromRank(rank);
    ASSERT_EQ(CombinationRank(c), rank);
    // std::array's operator< compares lexicographically, so each sampled combination must sort
    // after the one before it.
    ASSERT_LT(previous, c);  // lexicographic order follows the rank
    previous = c;
  }
}

}  // namespace
}  // namespace brontevaskil

namespace brontevaskil {
namespace {

// Six-number bets as number-coded rows.
BetTable SixTable(const std::vector<SixNumbers>& bets, BetCoding coding = BetCoding::Number) {
  // Each bet is appended through data(), so the table reads exactly six bytes per row.
  BetTable table(6, coding);
  for (const auto& bet : bets) table.append(bet.data());
  return table;
}

std::vector<uint8_t> OneToFortyNine() {
  std::vector<uint8_t> numbers(49);
  for (int i = 0; i < 49; ++i) numbers[i] = static_cast<uint8_t>(i + 1);
  return numbers;
}

// The conditioned table of a base 1..49: positions equal numbers.
BetTable Conditioned(const std::vector<SixNumbers>& bets) {
  return SixTable(bets, BetCoding::Index);
}

std::vector<SixNumbers> Ranks(int32_t first, int32_t count, int32_t step = 1) {
  std::vector<SixNumbers> out;
  for (int32_t i = 0; i < count; ++i) out.push_back(CombinationFromRank(first + i * step));
  return out;
}

SixNumbers BetOf(const BetTable& table, int32_t b) {
  SixNumbers out{};
  std::copy_n(table.bet(b), 6, out.begin());
  return out;
}

ExactCountResult Adjust(const BetTable& reduced, const BetTable& conditioned, int32_t wanted) {
  // The list is static, so it is built once and shared by every call.
  static const std::vector<uint8_t> numbers = OneToFortyNine();
  RandomSource random;
  NullProgress progress;
  // The whole conditioned table is offered as the pool, so its full count is passed.
  return AdjustToExactCount({reduced, conditioned, conditioned.count(), numbers, wanted, random, progress});
}

TEST(AdjustToExactCount, KeepsTheFirstBetsWhenThereAreTooMany) {
  // This gives ranks 100, 107, …, 177, all inside the conditioned ranks 100..183, so every bet is
  // a conditioned one.
  const BetTable reduced = SixTable(Ranks(100, 12, 7));
  const ExactCountResult r = Adjust(reduced, Conditioned(Ranks(100, 84)), 10);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.count, 10);
  ASSERT_EQ(r.adjusted.count(), 10);
  for (int32_t b = 1; b <= 10; ++b) EXPECT_EQ(BetOf(r.adjusted, b), BetOf(reduced, b));
}

TEST(AdjustToExactCount, LeavesAnExactTableAlone) {
  const BetTable reduced = SixTable(Ranks(100, 10, 7));
  const ExactCountResult r = Adjust(reduced, Conditioned(Ranks(100, 84)), 10);
  EXPECT_EQ(r.count, 10);
  EXPECT_EQ(r.adjusted, reduced);
}

// The design's steps as written: flags, three shuffles from seed 1, a walk.
std::vector<SixNumbers> LiteralTopUp(const BetTable& reduced, const BetTable& conditioned, int32_t wanted) {
  // A flag of 0 marks a rank still free to add. Conditioned bets are cleared first, then the
  // reduced bets are set back to 1 so they are never added twice. Index 0 is unused because ranks
  // start at 1.
  std::vector<uint8_t> flag(kRankSpaceSize + 1, 1);
  std::vector<int32_t> order(kRankSpaceSize + 1);
  for (int32_t j = 0; j <= kRankSpaceSize; ++j) order[j] = j;
  for (int32_t b = 1; b <= conditioned.count(); ++b) flag[CombinationRank(BetOf(conditioned, b))] = 0;
  for (int32_t b = 1; b <= reduced.count(); ++b) flag[CombinationRank(BetOf(reduced, b))] = 1;
  RandomSource random;
  // The source is reset and seeded with 1 so the shuffle repeats the same swaps as the function
  // under test. Without this, the comparison at the end would fail.
  random.reset();
  random.seed(1);
  // Each scaled draw plus one picks a swap partner among the ranks, for three full passes.
  for (int round = 0; round < 3; ++round)
    for (int32_t j = 1; j <= kRankSpaceSize; ++j)
      std::swap(order[j], order[static_cast<int32_t>(random.draw() * kRankSpaceSize) + 1]);
  std::vector<SixNumbers> out;
  for (int32_t b = 1; b <= reduced.count(); ++b) out.push_back(BetOf(reduced, b));
  // The walk ends once the wanted count is reached or every rank has been visited.
  for (int32_t j = 1; j <= kRankSpaceSize && static_cast<int32_t>(out.size()) < wanted; ++j)
    if (!flag[order[j]]) out.push_back(CombinationFromRank(order[j]));
  return out;
}

TEST(AdjustToExactCount, TopsUpWithConditionedBetsNotYetChosenTheSameWayEveryTime) {
  const std::vector<SixNumbers> conditionedBets = Ranks(5000, 40, 3);
  const BetTable conditioned = Conditioned(conditionedBets);
  // The first 8 of the 40 conditioned bets are already in the reduction, so 32 remain for the two
  // extra bets.
  const BetTable reduced = SixTable({conditionedBets.begin(), conditionedBets.begin() + 8});
  const ExactCountResult first = Adjust(reduced, conditioned, 10);
  const ExactCountResult second = Adjust(reduced, conditioned, 10);
  ASSERT_TRUE(first.ok());
  ASSERT_EQ(first.count, 10);
  // Each call seeds afresh, so two runs must agree.
  EXPECT_EQ(first.adjusted, second.adjusted);
  std::set<SixNumbers> chosen;
  for (int32_t b = 1; b <= 10; ++b) EXPECT_TRUE(chosen.insert(BetOf(first.adjusted, b)).second);
  for (int32_t b = 1; b <= 8; ++b) EXPECT_EQ(BetOf(first.adjusted, b), BetOf(reduced, b));
  for (int32_t b = 9; b <= 10; ++b)
    EXPECT_NE(std::find(conditionedBets.begin(), conditionedBets.end(), BetOf(first.adjusted, b)),
              conditionedBets.end());
  const std::vector<SixNumbers> expected = LiteralTopUp(reduced, conditioned, 10);
  for (int32_t b = 1; b <= 10; ++b) EXPECT_EQ(BetOf(first.adjusted, b), expected[b - 1]);
}

TEST(AdjustToExactCount, StopsWithTheRealCountWhenTheConditionedBetsRunOut) {
  // Only one conditioned bet lies outside the reduction, so the count reaches 9 rather than 10,
  // and this still counts as success.
  const std::vector<SixNumbers> conditionedBets = Ranks(777, 9);
  const BetTable reduced = SixTable({conditionedBets.begin(), conditionedBets.begin() + 8});
  const ExactCountResult r = Adjust(reduced, Conditioned(conditionedBets), 10);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.count, 9);
  EXPECT_EQ(r.adjusted.count(), 9);
  EXPECT_EQ(BetOf(r.adjusted, 9), conditionedBets[8]);
}

TEST(AdjustToExactCount, RefusesNumbersAboveFortyNineAndOtherWidths) {
  const BetTable reduced = SixTable(Ranks(1, 2));
  RandomSource random;
  NullProgress progress;
  std::vector<uint8_t> numbers = OneToFortyNine();
  // The number 50 falls outside the 1..49 rank space, so the call is refused with a count of 0.
  numbers.push_back(50);
  const BetTable conditioned = Conditioned(Ranks(1, 5));
  const ExactCountResult beyond = AdjustToExactCount({reduced, conditioned, 5, numbers, 4, random, progress});
  EXPECT_FALSE(beyond.ok());
  EXPECT_EQ(beyond.count, 0);
  BetTable fiveWide(5, BetCoding::Number);
  const uint8_t bet[5] = {1, 2, 3, 4, 5};
  fiveWide.append(bet);
  const ExactCountResult wrongWidth =
      AdjustToExactCount({fiveWide, conditioned, 5, OneToFortyNine(), 4, random, progress});
  EXPECT_FALSE(wrongWidth.ok());
}

}  // namespace
}  // namespace brontevaskil

// The start put together from pair covers of K − 1 groups, for two matches of K: it covers
// every draw (checked over all of them), reaches the smallest known sizes, and the optimising
// pass goes on from it without growing it, with conditioned bets only, on full systems and on
// filtered ones that keep or lose bets of it.
#include "reduction/starts/partition_start.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>

#include "reduction/optimise_reduction.h"
#include "reduction/reduce_system.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

using reduction_detail::BuildPartitionStart;
using testing_support::CoveredByBruteForce;
using testing_support::ReductionCase;

const auto kNever = [] { return false; };

// The draws of k of v numbers that share fewer than two numbers with every bet.
int64_t UncoveredDraws(int v, int k, const std::vector<std::vector<int>>& bets) {
  std::vector<uint64_t> masks;
  for (const auto& bet : bets) {
    uint64_t m = 0;
    for (const int p : bet) m |= uint64_t{1} << p;
    EXPECT_EQ(std::popcount(m), k);
    masks.push_back(m);
  }
  int64_t uncovered = 0;
  int draw[8];
  for (int i = 0; i < k; ++i) draw[i] = i;
  while (true) {
    uint64_t d = 0;
    for (int i = 0; i < k; ++i) d |= uint64_t{1} << draw[i];
    bool covered = false;
    for (size_t b = 0; b < masks.size() && !covered; ++b) covered = std::popcount(masks[b] & d) >= 2;
    uncovered += covered ? 0 : 1;
    int i = k - 1;
    while (i >= 0 && draw[i] == v - k + i) --i;
    if (i < 0) break;
    ++draw[i];
    for (int j = i + 1; j < k; ++j) draw[j] = draw[j - 1] + 1;
  }
  return uncovered;
}

struct PartitionCase {
  int v, k;
  size_t bets;  // the pair covers of the groups: the smallest there are
};

class PartitionStart : public ::testing::TestWithParam<PartitionCase> {};

TEST_P(PartitionStart, CoversEveryDrawWithTheKnownNumberOfBets) {
  const PartitionCase p = GetParam();
  const auto bets = BuildPartitionStart(p.v, p.k, p.k - 2, 1, kNever);
  EXPECT_EQ(bets.size(), p.bets);
  EXPECT_EQ(UncoveredDraws(p.v, p.k, bets), 0);
  EXPECT_EQ(BuildPartitionStart(p.v, p.k, p.k - 2, 1, kNever), bets);
}

INSTANTIATE_TEST_SUITE_P(TwoMatches, PartitionStart,
                         ::testing::Values(PartitionCase{49, 6, 19},  // 4·4 + 3, the smallest known
                                           PartitionCase{30, 6, 5},   // five disjoint sixes
                                           PartitionCase{8, 6, 3},    // groups of two, filled up
                                           PartitionCase{20, 5, 4},   // four disjoint fives
                                           PartitionCase{13, 4, 5},   // 3 + 1 + 1
                                           PartitionCase{9, 3, 7}));  // 4 + 3

TEST(PartitionStart, OnlyForTwoMatches) {
  EXPECT_TRUE(BuildPartitionStart(49, 6, 3, 1, kNever).empty());
  EXPECT_TRUE(BuildPartitionStart(6, 6, 4, 1, kNever).empty());
  // groups beyond what the small coverings take
  EXPECT_TRUE(BuildPartitionStart(200, 6, 4, 1, kNever).empty());
  EXPECT_TRUE(BuildPartitionStart(49, 6, 4, 1, [] { return true; }).empty());
}

ReductionCase CaseOf(int v, int k, std::vector<std::vector<uint8_t>> bets) {
  ReductionCase c;
  c.v = v;
  c.k = k;
  c.level = static_cast<GuaranteeLevel>(k - 2);
  c.numbers = testing_support::Numbers(v, 4);
  c.table = testing_support::TableOf(k, bets);
  c.options.level = c.level;
  c.options.cycles = false;
  return c;
}

// Which bets of the full system a case keeps: all, all but one of the start's, or the start's
// and every other one of the rest.
enum class Kept { All, AllButOneOfTheStart, TheStartAndHalf };

struct PassCase {
  int v, k;
  Kept kept;
};

class PassFromThePartition : public ::testing::TestWithParam<PassCase> {};

TEST_P(PassFromThePartition, NeverGrowsAndKeepsTheGuarantee) {
  const PassCase p = GetParam();
  const auto start = BuildPartitionStart(p.v, p.k, p.k - 2, 1, kNever);
  std::set<std::vector<uint8_t>> ofStart;
  for (const auto& bet : start) {
    std::vector<uint8_t> positions;
    for (const int q : bet) positions.push_back(static_cast<uint8_t>(q + 1));
    std::sort(positions.begin(), positions.end());
    ofStart.insert(positions);
  }
  const BetTable full = testing_support::FullSystem(p.v, p.k);
  std::vector<std::vector<uint8_t>> kept;
  for (int32_t b = 1; b <= full.count(); ++b) {
    const std::vector<uint8_t> bet(full.bet(b), full.bet(b) + p.k);
    const bool inStart = ofStart.count(bet) > 0;
    if (p.kept == Kept::AllButOneOfTheStart && bet == *ofStart.begin()) continue;
    if (p.kept == Kept::TheStartAndHalf && !inStart && b % 2 == 0) continue;
    kept.push_back(bet);
  }
  ReductionCase c = CaseOf(p.v, p.k, kept);
  NullProgress quiet;
  const ReductionResult reduced = ReduceSystem(c.inputs(quiet));
  const OptimiseResult r = OptimiseReduction({c.table, c.table.count(), c.numbers, c.v, c.k, c.level,
                                              c.options, reduced.reduced, 0, 3000, 1, quiet});
  ASSERT_TRUE(r.ok());
  EXPECT_LE(r.count, reduced.count);
  EXPECT_EQ(CoveredByBruteForce(c, r.optimised), c.table.count());
  std::set<std::vector<uint8_t>> conditioned(kept.begin(), kept.end());
  for (int32_t b = 1; b <= r.optimised.count(); ++b) {
    std::vector<uint8_t> positions;
    for (int i = 0; i < p.k; ++i) positions.push_back(static_cast<uint8_t>(r.optimised.bet(b)[i] - 3));
    EXPECT_EQ(conditioned.count(positions), 1u);
  }
  if (p.kept != Kept::AllButOneOfTheStart) {
    // the pass went on from the start and never grew it
    EXPECT_GT(r.built, 0);
    EXPECT_LE(r.count, start.size());
  }
}

INSTANTIATE_TEST_SUITE_P(TwoMatches, PassFromThePartition,
                         ::testing::Values(PassCase{16, 6, Kept::All}, PassCase{16, 6, Kept::TheStartAndHalf},
                                           PassCase{16, 6, Kept::AllButOneOfTheStart},
                                           PassCase{14, 4, Kept::All}, PassCase{14, 4, Kept::TheStartAndHalf},
                                           PassCase{14, 4, Kept::AllButOneOfTheStart}));

}  // namespace
}  // namespace brontevaskil

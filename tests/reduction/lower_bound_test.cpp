// The fewest bets possible at a guarantee: never above the true smallest system, found here by
// an exhaustive search on tiny systems (full and filtered), never above the best known
// systems of six numbers, exact where the answer is known, and never above what the
// reduction and the optimising pass reach on random filtered systems with copies.
#include "reduction/lower_bound.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <vector>

#include "reduction/optimise_reduction.h"
#include "reduction/reduce_system.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

// Masks of every k-subset of v points.
std::vector<uint32_t> Subsets(int v, int k) {
  std::vector<uint32_t> all;
  for (uint32_t m = 0; m < (uint32_t{1} << v); ++m)
    if (std::popcount(m) == k) all.push_back(m);
  return all;
}

// The smallest number of k-subsets of v points (any of them) such that each draw shares at
// least k − level points with one: iterative deepening, always branching on the first
// uncovered draw, cut when even full neighbourhoods could not cover what is left.
class SmallestSystem {
 public:
  SmallestSystem(int v, int k, int level, std::vector<uint32_t> draws)
      : k_(k), level_(level), bets_(Subsets(v, k)), draws_(std::move(draws)), covered_(draws_.size(), 0) {
    for (uint32_t b : bets_) around_ = std::max(around_, neighbours(b));
  }

  int find() {
    for (int size = 1;; ++size)
      if (search(size, static_cast<int>(draws_.size()))) return size;
  }

 private:
  bool near(uint32_t bet, uint32_t draw) const { return std::popcount(bet & draw) >= k_ - level_; }
  int neighbours(uint32_t bet) const {
    int n = 0;
    for (uint32_t d : draws_) n += near(bet, d) ? 1 : 0;
    return n;
  }
  bool search(int left, int uncovered) {
    if (uncovered == 0) return true;
    if (left == 0 || uncovered > left * around_) return false;
    size_t first = 0;
    while (covered_[first] != 0) ++first;
    for (uint32_t b : bets_) {
      if (!near(b, draws_[first])) continue;
      int now = uncovered;
      for (size_t d = 0; d < draws_.size(); ++d)
        if (near(b, draws_[d]) && covered_[d]++ == 0) --now;
      const bool found = search(left - 1, now);
      for (size_t d = 0; d < draws_.size(); ++d)
        if (near(b, draws_[d])) --covered_[d];
      if (found) return true;
    }
    return false;
  }

  int k_;
  int level_;
  std::vector<uint32_t> bets_;
  std::vector<uint32_t> draws_;
  std::vector<int> covered_;
  int around_ = 0;
};

struct TinyCase {
  int v, k, level;
  bool filtered;
};

class LowerBoundTiny : public ::testing::TestWithParam<TinyCase> {};

TEST_P(LowerBoundTiny, NeverAboveTheSmallestSystem) {
  const TinyCase p = GetParam();
  std::mt19937 rng(static_cast<uint32_t>(p.v * 100 + p.k * 10 + p.level));
  std::vector<uint32_t> draws;
  for (uint32_t m : Subsets(p.v, p.k))
    if (!p.filtered || std::uniform_int_distribution<int>(0, 2)(rng) != 0) draws.push_back(m);
  const int smallest = SmallestSystem(p.v, p.k, p.level, draws).find();
  const auto count = static_cast<int64_t>(draws.size());
  const int64_t bound = CoverLowerBound(
      {.v = p.v, .k = p.k, .level = p.level, .percentage = 100, .count = count, .distinct = count});
  EXPECT_GE(bound, 1);
  EXPECT_LE(bound, smallest);
  // copies of bets need no more bets
  EXPECT_EQ(
      CoverLowerBound(
          {.v = p.v, .k = p.k, .level = p.level, .percentage = 100, .count = count + 5, .distinct = count}),
      bound);
}

INSTANTIATE_TEST_SUITE_P(Full, LowerBoundTiny,
                         ::testing::Values(TinyCase{6, 3, 1, false}, TinyCase{7, 3, 1, false},
                                           TinyCase{8, 3, 1, false}, TinyCase{7, 4, 1, false},
                                           TinyCase{8, 4, 2, false}, TinyCase{9, 4, 2, false},
                                           TinyCase{8, 3, 2, false}, TinyCase{7, 3, 0, false}));
INSTANTIATE_TEST_SUITE_P(Filtered, LowerBoundTiny,
                         ::testing::Values(TinyCase{7, 3, 1, true}, TinyCase{8, 3, 1, true},
                                           TinyCase{8, 4, 1, true}, TinyCase{9, 4, 2, true}));

struct KnownCase {
  int v, k, level;
  int64_t bound;     // what the bound gives
  int64_t smallest;  // the smallest system known (proven where bound == smallest)
};

class LowerBoundKnown : public ::testing::TestWithParam<KnownCase> {};

TEST_P(LowerBoundKnown, FullSystems) {
  const KnownCase p = GetParam();
  int64_t full = 1;  // C(v, k)
  for (int i = 1; i <= p.k; ++i) full = full * (p.v - p.k + i) / i;
  const int64_t bound = CoverLowerBound(
      {.v = p.v, .k = p.k, .level = p.level, .percentage = 100, .count = full, .distinct = full});
  EXPECT_EQ(bound, p.bound);
  EXPECT_LE(bound, p.smallest);
}

INSTANTIATE_TEST_SUITE_P(SixNumbers, LowerBoundKnown,
                         ::testing::Values(KnownCase{9, 6, 1, 5, 7},      // seven bets are the fewest known
                                           KnownCase{12, 6, 4, 2, 2},     // two disjoint sixes
                                           KnownCase{49, 6, 4, 15, 19},   // five groups of at most ten
                                           KnownCase{49, 6, 3, 87, 163},  // the record
                                           KnownCase{49, 6, 2, 1352, 4264},  // the optimising pass
                                           KnownCase{49, 5, 4, 9,
                                                     9},  // one number of five: 45 numbers in bets
                                           KnownCase{20, 6, 0, 38760, 38760}));

TEST(LowerBound, PercentageAndCopies) {
  // 100 bets, 20 of them copies: at 50 % the copies may all be among those covered
  const LowerBoundInputs in{.v = 10, .k = 3, .level = 1, .percentage = 50, .count = 100, .distinct = 80};
  // 50 to cover, 30 of them different, 1 + 3·7 = 22 per bet
  EXPECT_EQ(CoverLowerBound(in), 2);
  EXPECT_EQ(CoverLowerBound({.v = 10, .k = 3, .level = 1, .percentage = 0, .count = 100, .distinct = 80}), 4);
  EXPECT_EQ(CoverLowerBound({.v = 10, .k = 3, .level = 1, .percentage = 100, .count = 0, .distinct = 0}), 0);
}

TEST(LowerBound, DistinctBets) {
  const BetTable t = testing_support::TableOf(3, {{1, 2, 3}, {2, 3, 4}, {1, 2, 3}, {1, 2, 4}, {2, 3, 4}});
  EXPECT_EQ(DistinctBets(t, t.count(), 3), 3);
  EXPECT_EQ(DistinctBets(t, 2, 3), 2);
}

// Random filtered systems with copies and percentages: what the reduction and the optimising
// pass reach is never below the bound.
TEST(LowerBound, NeverAboveWhatTheSearchReaches) {
  std::mt19937 rng(30);
  for (const int percentage : {100, 80}) {
    for (const GuaranteeLevel level : {1, 2}) {
      testing_support::ReductionCase c;
      c.v = 12;
      c.k = 5;
      c.level = level;
      c.numbers = testing_support::Numbers(c.v);
      const BetTable full = testing_support::FullSystem(c.v, c.k);
      std::vector<std::vector<uint8_t>> kept;
      for (int32_t b = 1; b <= full.count(); ++b) {
        if (std::uniform_int_distribution<int>(0, 9)(rng) < 4) continue;
        kept.emplace_back(full.bet(b), full.bet(b) + c.k);
        if (std::uniform_int_distribution<int>(0, 9)(rng) == 0) kept.push_back(kept.back());
      }
      c.table = testing_support::TableOf(c.k, kept);
      c.options.level = level;
      c.options.cycles = false;
      c.options.percentage = percentage;
      NullProgress quiet;
      const ReductionResult reduced = ReduceSystem(c.inputs(quiet));
      const OptimiseResult optimised =
          OptimiseReduction({c.table, c.table.count(), c.numbers, c.v, c.k, c.level, c.options,
                             reduced.reduced, 0, 20000, 1, quiet});
      const int64_t bound = CoverLowerBound({.v = c.v,
                                             .k = c.k,
                                             .level = level,
                                             .percentage = percentage,
                                             .count = c.table.count(),
                                             .distinct = DistinctBets(c.table, c.table.count(), c.k)});
      EXPECT_GE(bound, 1);
      EXPECT_LE(bound, optimised.count) << "level " << level << ", " << percentage << " %";
    }
  }
}

}  // namespace
}  // namespace brontevaskil

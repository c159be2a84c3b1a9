// The optimising pass after the reduction, checked by brute force on small filtered systems:
// it never grows a table, never plays a bet the filters removed, keeps the guarantee (or the
// percentage asked for), repeats itself for a seed and a move budget, and a stop keeps the
// best valid table.
#include "reduction/optimise_reduction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "reduction/search/cover_rows.h"
#include "reduction/search/greedy_start.h"
#include "reduction/starts/split_start.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

using testing_support::CoveredByBruteForce;
using testing_support::ReductionCase;

// A base of v numbers starting at 5 (so that positions and numbers differ), its full system
// filtered by a random rule, a few bets doubled as an imported file may have them.
ReductionCase FilteredCase(std::mt19937& rng, int v, int k, GuaranteeLevel level, bool copies) {
  ReductionCase c;
  c.v = v;
  c.k = k;
  c.level = level;
  c.numbers = testing_support::Numbers(v, 5);
  const BetTable full = testing_support::FullSystem(v, k);
  std::vector<std::vector<uint8_t>> kept;
  for (int32_t b = 1; b <= full.count(); ++b) {
    if (std::uniform_int_distribution<int>(0, 9)(rng) < 3) continue;  // filtered out
    kept.emplace_back(full.bet(b), full.bet(b) + k);
    if (copies && std::uniform_int_distribution<int>(0, 9)(rng) == 0) kept.push_back(kept.back());
  }
  c.table = testing_support::TableOf(k, kept);
  c.options.level = level;
  c.options.cycles = false;
  return c;
}

ReductionResult Reduce(ReductionCase& c) {
  NullProgress quiet;
  return ReduceSystem(c.inputs(quiet));
}

OptimiseResult Optimise(ReductionCase& c, const BetTable& reduced, int64_t moves, uint64_t seed,
                        ProgressReporter& progress) {
  return OptimiseReduction(
      {c.table, c.table.count(), c.numbers, c.v, c.k, c.level, c.options, reduced, 0, moves, seed, progress});
}

// Every bet of `table` is a conditioned bet, once, numbers ascending.
void ExpectConditionedBetsOnly(const ReductionCase& c, const BetTable& table) {
  std::set<std::vector<uint8_t>> conditioned;
  for (int32_t b = 1; b <= c.table.count(); ++b) {
    std::vector<uint8_t> numbers;
    for (int p = 1; p <= c.k; ++p) numbers.push_back(c.numbers[c.table.at(b, p) - 1]);
    conditioned.insert(numbers);
  }
  std::set<std::vector<uint8_t>> seen;
  for (int32_t r = 1; r <= table.count(); ++r) {
    const std::vector<uint8_t> bet(table.bet(r), table.bet(r) + c.k);
    EXPECT_TRUE(std::is_sorted(bet.begin(), bet.end()));
    EXPECT_TRUE(conditioned.count(bet)) << "bet " << r << " is not a conditioned bet";
    EXPECT_TRUE(seen.insert(bet).second) << "bet " << r << " is played twice";
  }
}

struct OptimiseCase {
  int v;
  int k;
  GuaranteeLevel level;
  int percentage;  // 100: full cover
  bool copies;
  bool walking = false;  // without rows of bits, as on large systems
};

// Runs the searches without rows of bits while it lives, when asked to.
class Walking {
 public:
  explicit Walking(bool on) {
    if (on) reduction_detail::CoverRows::SetLimitForTesting(1);
  }
  ~Walking() { reduction_detail::CoverRows::SetLimitForTesting(0); }
};

class OptimiseSmallSystems : public testing::TestWithParam<OptimiseCase> {};

TEST_P(OptimiseSmallSystems, NeverGrowsPlaysOnlyConditionedBetsAndKeepsTheCover) {
  const OptimiseCase p = GetParam();
  const Walking walking(p.walking);
  std::mt19937 rng(static_cast<unsigned>(p.v * 1000 + p.k * 100 + p.level * 10 + p.percentage));
  for (int round = 0; round < 3; ++round) {
    ReductionCase c = FilteredCase(rng, p.v, p.k, p.level, p.copies);
    c.options.percentage = p.percentage;
    const ReductionResult reduced = Reduce(c);
    ASSERT_GT(reduced.count, 0);
    NullProgress quiet;
    const OptimiseResult r = Optimise(c, reduced.reduced, 4000, 7 + round, quiet);
    SCOPED_TRACE("round " + std::to_string(round) + ": " + std::to_string(reduced.count) + " -> " +
                 std::to_string(r.count));
    ASSERT_TRUE(r.ok()) << r.error.defaultText();
    EXPECT_LE(r.count, reduced.count);
    EXPECT_LE(r.count, r.afterRedundant);
    EXPECT_EQ(r.optimised.count(), r.count);
    EXPECT_EQ(r.before, reduced.count);
    ExpectConditionedBetsOnly(c, r.optimised);
    const int64_t total = c.table.count();
    const int64_t required =
        std::min(CoveredByBruteForce(c, reduced.reduced), (p.percentage * total + 99) / 100);
    EXPECT_GE(CoveredByBruteForce(c, r.optimised), required);
    EXPECT_FALSE(r.stopped);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Filtered, OptimiseSmallSystems,
    testing::Values(OptimiseCase{9, 3, 1, 100, false}, OptimiseCase{10, 4, 1, 100, true},
                    OptimiseCase{11, 5, 1, 100, false}, OptimiseCase{12, 6, 1, 100, true},
                    OptimiseCase{12, 6, 2, 100, false}, OptimiseCase{10, 5, 2, 100, true},
                    OptimiseCase{12, 6, 1, 70, false}, OptimiseCase{11, 4, 2, 55, true},
                    OptimiseCase{10, 4, 0, 100, true}, OptimiseCase{12, 6, 1, 100, true, true},
                    OptimiseCase{12, 6, 2, 100, false, true}, OptimiseCase{10, 5, 2, 100, true, true},
                    OptimiseCase{11, 4, 2, 55, true, true}, OptimiseCase{10, 4, 0, 100, true, true}),
    [](const testing::TestParamInfo<OptimiseCase>& info) {
      const OptimiseCase& p = info.param;
      return "V" + std::to_string(p.v) + "K" + std::to_string(p.k) + "n" + std::to_string(p.level) + "pct" +
             std::to_string(p.percentage) + (p.copies ? "Copies" : "") + (p.walking ? "Walking" : "");
    });

// The whole conditioned table, number-coded, given as the "reduction": most of it is redundant.
BetTable WholeConditionedTable(const ReductionCase& c) {
  BetTable everything(c.k, BetCoding::Number);
  for (int32_t b = 1; b <= c.table.count(); ++b) {
    uint8_t numbers[16];
    for (int p = 0; p < c.k; ++p) numbers[p] = c.numbers[c.table.bet(b)[p] - 1];
    everything.append(numbers);
  }
  return everything;
}

TEST(OptimiseReduction, GivesTheSameTableForTheSameSeedAndMoves) {
  for (const bool walk : {false, true}) {
    SCOPED_TRACE(walk ? "walking" : "rows");
    const Walking walking(walk);
    std::mt19937 rng(3);
    ReductionCase c = FilteredCase(rng, 12, 6, 1, false);
    const ReductionResult reduced = Reduce(c);
    NullProgress quiet;
    const OptimiseResult a = Optimise(c, reduced.reduced, 3000, 11, quiet);
    const OptimiseResult b = Optimise(c, reduced.reduced, 3000, 11, quiet);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.moves, b.moves);
    EXPECT_EQ(a.optimised, b.optimised);
  }
}

TEST(OptimiseReduction, DropsTheBetsOthersCoverAlready) {
  // the whole conditioned table as the "reduction": most of it is redundant
  std::mt19937 rng(5);
  ReductionCase c = FilteredCase(rng, 10, 4, 1, false);
  const BetTable everything = WholeConditionedTable(c);
  NullProgress quiet;
  const OptimiseResult r = Optimise(c, everything, 0, 1, quiet);  // no search: the first step only
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.moves, 0);
  EXPECT_LT(r.count, everything.count() / 3);
  EXPECT_EQ(r.count, r.afterRedundant);
  EXPECT_EQ(CoveredByBruteForce(c, r.optimised), c.table.count());
  ExpectConditionedBetsOnly(c, r.optimised);
}

// Stops at the n-th checkpoint.
class StopAt final : public ProgressReporter {
 public:
  explicit StopAt(int64_t n) : n_(n) {}
  void setProgress(int) override {}
  bool checkpoint() override { return ++seen >= n_; }
  void setBetCount(int32_t count) override { shown.push_back(count); }
  int64_t seen = 0;
  std::vector<int32_t> shown;

 private:
  int64_t n_;
};

TEST(OptimiseReduction, AStopKeepsTheBestValidTable) {
  std::mt19937 rng(9);
  ReductionCase c = FilteredCase(rng, 12, 6, 1, true);
  const ReductionResult reduced = Reduce(c);
  StopAt progress(2);
  const OptimiseResult r = Optimise(c, reduced.reduced, 1'000'000'000, 1, progress);
  EXPECT_TRUE(r.stopped);
  EXPECT_LT(r.moves, 1'000'000'000);
  EXPECT_LE(r.count, reduced.count);
  EXPECT_EQ(CoveredByBruteForce(c, r.optimised), c.table.count());
  ExpectConditionedBetsOnly(c, r.optimised);
  ASSERT_FALSE(progress.shown.empty());
  EXPECT_EQ(progress.shown.back(), r.count);
}

// The start built from nothing, run on its own: the bets it chooses for `seed`, number-coded,
// with rows of bits or (as on large systems) scored from cores.
BetTable BuiltStart(const ReductionCase& c, uint64_t seed, bool rows, int64_t allowed) {
  using namespace reduction_detail;
  NullProgress quiet;
  KeyIndex index;
  EXPECT_EQ(index.build<uint64_t>(c.table, c.table.count(), c.v, c.k, KeyIndexKind::Automatic, quiet),
            KeyIndexBuild::Built);
  const int swaps = std::clamp<int>(c.level, 0, std::min(4, c.k - 1));
  CoverProblem problem{index,
                       std::vector<int32_t>(static_cast<size_t>(index.keySpace()), 0),
                       c.table,
                       c.v,
                       c.k,
                       swaps,
                       c.table.count(),
                       allowed};
  for (int32_t b = c.table.count(); b >= 1; --b) problem.betOfKey[index.keyOfBet(b)] = b;
  CoverRows table;
  if (rows) {
    EXPECT_TRUE(table.build<uint64_t>(
        index, c.v, swaps,
        [&](int32_t key) { return MaskOfBet<uint64_t>(c.table.bet(problem.betOfKey[key]), c.k); }, quiet));
    problem.rows = &table;
  }
  AnnealingSearch<uint64_t> state(problem, seed);
  EXPECT_TRUE(state.start(quiet));
  EXPECT_TRUE(state.trackExactGains(quiet));
  GreedyStart<uint64_t> greedy(problem, state, seed);
  // every pick covers at least the bet it aims at
  for (int32_t picks = 0; !greedy.done(); ++picks) {
    if (picks > index.distinctCount()) {
      ADD_FAILURE() << "the start does not end";
      break;
    }
    greedy.pick();
  }
  BetTable built(c.k, BetCoding::Number);
  for (const int32_t key : state.chosen()) {
    uint8_t numbers[16];
    for (int p = 0; p < c.k; ++p) numbers[p] = c.numbers[c.table.bet(problem.betOfKey[key])[p] - 1];
    built.append(numbers);
  }
  return built;
}

struct StartCase {
  int v;
  int k;
  GuaranteeLevel level;
  int percentage;
  bool copies;
  bool rows;
};

class StartFromScratch : public testing::TestWithParam<StartCase> {};

TEST_P(StartFromScratch, CoversWhatIsRequiredWithConditionedBetsOnlyTheSameWayForASeed) {
  const StartCase p = GetParam();
  std::mt19937 rng(static_cast<unsigned>(p.v * 100 + p.k * 10 + p.level));
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const ReductionCase c = FilteredCase(rng, p.v, p.k, p.level, p.copies);
    const int64_t total = c.table.count();
    const int64_t required = (p.percentage * total + 99) / 100;
    const BetTable built = BuiltStart(c, 3 + round, p.rows, total - required);
    ASSERT_GT(built.count(), 0);
    ExpectConditionedBetsOnly(c, built);
    EXPECT_GE(CoveredByBruteForce(c, built), required);
    EXPECT_EQ(BuiltStart(c, 3 + round, p.rows, total - required), built);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Filtered, StartFromScratch,
    testing::Values(StartCase{9, 3, 1, 100, false, true}, StartCase{10, 4, 1, 100, true, true},
                    StartCase{12, 6, 2, 100, false, true}, StartCase{12, 6, 1, 70, true, true},
                    StartCase{10, 4, 0, 100, true, true}, StartCase{9, 3, 1, 100, false, false},
                    StartCase{10, 4, 1, 100, true, false}, StartCase{12, 6, 2, 100, false, false},
                    StartCase{13, 5, 3, 100, true, false}, StartCase{12, 6, 1, 70, true, false},
                    StartCase{10, 4, 0, 100, true, false}),
    [](const testing::TestParamInfo<StartCase>& info) {
      const StartCase& p = info.param;
      return "V" + std::to_string(p.v) + "K" + std::to_string(p.k) + "n" + std::to_string(p.level) + "pct" +
             std::to_string(p.percentage) + (p.copies ? "Copies" : "") + (p.rows ? "Rows" : "Cores");
    });

// The uncovered weight within the level of every conditioned bet, counted from the counts
// (CoverCounts::exactGain) and by comparing every pair, as bets are chosen one by one.
TEST(CoverCounts, ExactGainsMatchACountOfEveryPair) {
  using namespace reduction_detail;
  const Walking walking(true);
  std::mt19937 rng(17);
  for (const GuaranteeLevel level : {0, 1, 2, 3}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const ReductionCase c = FilteredCase(rng, 11, 5, level, true);
    NullProgress quiet;
    KeyIndex index;
    ASSERT_EQ(index.build<uint64_t>(c.table, c.table.count(), c.v, c.k, KeyIndexKind::Automatic, quiet),
              KeyIndexBuild::Built);
    CoverProblem problem{index,
                         std::vector<int32_t>(static_cast<size_t>(index.keySpace()), 0),
                         c.table,
                         c.v,
                         c.k,
                         level,
                         c.table.count(),
                         0};
    for (int32_t b = c.table.count(); b >= 1; --b) problem.betOfKey[index.keyOfBet(b)] = b;
    AnnealingSearch<uint64_t> state(problem, 1);
    ASSERT_TRUE(state.start(quiet));
    ASSERT_TRUE(state.trackExactGains(quiet));
    const CoverCounts<uint64_t>& counts = state.counts();
    ASSERT_TRUE(counts.exactGainsTracked());
    std::vector<int32_t> present;
    for (int32_t key = 0; key < index.keySpace(); ++key)
      if (index.present(key)) present.push_back(key);
    for (int round = 0; round < 4; ++round) {
      for (const int32_t key : present) {
        const uint64_t m = counts.maskOf(key);
        int64_t uncovered = 0;
        for (const int32_t w : present)
          if (PopCount(counts.maskOf(w) & m) >= c.k - level) {
            bool covered = false;
            for (const int32_t chosen : state.chosen())
              covered = covered || PopCount(counts.maskOf(w) & counts.maskOf(chosen)) >= c.k - level;
            if (!covered) uncovered += index.multiplicity(w);
          }
        ASSERT_EQ(counts.exactGain(key, m), uncovered) << "key " << key << " round " << round;
      }
      // a few more bets chosen, one dropped: the counts follow both ways
      for (int i = 0; i < 3; ++i) {
        const int32_t key = present[std::uniform_int_distribution<size_t>(0, present.size() - 1)(rng)];
        if (!counts.isChosen(key)) state.choose(key);
      }
      if (round == 2) state.dropCheapest();
    }
  }
}

// The pass went on from a start built from nothing that beat the reduction, and ended with
// conditioned bets covering every conditioned bet.
void ExpectAFullCoverFromTheBuiltStart(const ReductionCase& c, const OptimiseResult& r) {
  ASSERT_TRUE(r.ok());
  ASSERT_GT(r.built, 0);
  EXPECT_LT(r.built, r.afterRedundant);
  EXPECT_LE(r.count, r.built);
  EXPECT_EQ(CoveredByBruteForce(c, r.optimised), c.table.count());
  ExpectConditionedBetsOnly(c, r.optimised);
}

TEST(OptimiseReduction, GoesOnFromTheBuiltStartWhenItBeatsTheReduction) {
  // the whole conditioned table as the "reduction": the start built from nothing is smaller
  for (const bool walk : {false, true}) {
    SCOPED_TRACE(walk ? "walking" : "rows");
    const Walking walking(walk);
    std::mt19937 rng(12);
    ReductionCase c = FilteredCase(rng, 12, 6, 2, true);
    const BetTable everything = WholeConditionedTable(c);
    NullProgress quiet;
    ExpectAFullCoverFromTheBuiltStart(c, Optimise(c, everything, 1, 1, quiet));
  }
}

TEST(OptimiseReduction, AStopWhileTheStartIsBuiltKeepsAValidTable) {
  // 22 numbers at n-2 without rows: the start looks for a stop every few dozen picks
  const Walking walking(true);
  std::mt19937 rng(21);
  ReductionCase c = FilteredCase(rng, 22, 6, 2, false);
  const ReductionResult reduced = Reduce(c);
  StopAt progress(1);
  const OptimiseResult r = Optimise(c, reduced.reduced, 1'000'000'000, 1, progress);
  EXPECT_TRUE(r.stopped);
  // the other search may or may not have finished its start when the stop came
  EXPECT_LE(r.count, r.afterRedundant);
  if (r.built > 0) {
    EXPECT_LE(r.count, r.built);
  }
  EXPECT_EQ(CoveredByBruteForce(c, r.optimised), c.table.count());
  ExpectConditionedBetsOnly(c, r.optimised);
}

TEST(OptimiseReduction, LeavesAnExactCountAlone) {
  std::mt19937 rng(4);
  ReductionCase c = FilteredCase(rng, 12, 6, 1, false);
  const ReductionResult reduced = Reduce(c);
  c.options.betsMode = true;
  c.options.exact = true;
  NullProgress quiet;
  const OptimiseResult r = Optimise(c, reduced.reduced, 5000, 1, quiet);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.optimised, reduced.reduced);
  EXPECT_EQ(r.moves, 0);
}

TEST(OptimiseReduction, RefusesAReductionWithABetTheFiltersRemoved) {
  std::mt19937 rng(6);
  ReductionCase c = FilteredCase(rng, 9, 3, 1, false);
  // a bet of the base that is not in the conditioned table
  std::set<std::vector<uint8_t>> present;
  for (int32_t b = 1; b <= c.table.count(); ++b) present.insert({c.table.bet(b), c.table.bet(b) + c.k});
  const BetTable full = testing_support::FullSystem(c.v, c.k);
  BetTable reduced(c.k, BetCoding::Number);
  for (int32_t b = 1; b <= full.count() && reduced.count() == 0; ++b)
    if (!present.count({full.bet(b), full.bet(b) + c.k})) {
      uint8_t numbers[16];
      for (int p = 0; p < c.k; ++p) numbers[p] = c.numbers[full.bet(b)[p] - 1];
      reduced.append(numbers);
    }
  ASSERT_EQ(reduced.count(), 1);
  NullProgress quiet;
  const OptimiseResult r = Optimise(c, reduced, 100, 1, quiet);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.optimised, reduced);
}

// The full system of 30 numbers at n-2: the pass goes on from the split start, which beats the
// reduction, keeps every draw covered and repeats itself for a seed and a move budget; a stop
// while the start is put together keeps a valid table.
TEST(OptimiseReduction, GoesOnFromTheSplitStartOnAFullSystemOfSix) {
  ReductionCase c;
  c.v = reduction_detail::kSplitStartMinNumbers;
  c.k = 6;
  c.level = 2;
  c.numbers = testing_support::Numbers(c.v, 3);
  c.table = testing_support::FullSystem(c.v, c.k);
  c.options.level = c.level;
  c.options.cycles = false;
  const ReductionResult reduced = Reduce(c);
  NullProgress quiet;
  const OptimiseResult r = Optimise(c, reduced.reduced, 2000, 1, quiet);
  ExpectAFullCoverFromTheBuiltStart(c, r);
  EXPECT_EQ(Optimise(c, reduced.reduced, 2000, 1, quiet).optimised, r.optimised);

  // the sixes of each side are searched for long enough to meet the stop
  StopAt stop(3);
  const OptimiseResult stopped = Optimise(c, reduced.reduced, 1'000'000'000, 1, stop);
  EXPECT_TRUE(stopped.stopped);
  EXPECT_EQ(stopped.built, 0);
  EXPECT_LE(stopped.count, stopped.afterRedundant);
  EXPECT_EQ(CoveredByBruteForce(c, stopped.optimised), c.table.count());
}

}  // namespace
}  // namespace brontevaskil

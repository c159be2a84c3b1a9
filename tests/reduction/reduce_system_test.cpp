// ReduceSystem as its callers see it: the strategy choice, coverage of every result, the
// end rules of each mode, determinism, stops, repeated and out-of-order bets, bad input.
#include "reduction/reduce_system.h"

#include <gtest/gtest.h>

// GCC 12 reports a false out-of-bounds memcmp when comparing vectors of bytes.
#pragma GCC diagnostic ignored "-Wstringop-overread"

#include <algorithm>
#include <set>

#include "reduction/cover/cover_run.h"
#include "support/literal_reduction.h"
#include "support/param_names.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

using testing_support::CoveredByBruteForce;
using testing_support::RecordingProgress;
using testing_support::ReductionCase;

// Builds a case whose conditioned table is the full system of every K-number bet over V numbers,
// marked allPresent, with one pass (cycles off) as the default that tests switch on where needed;
// the level is set both on the case and in the options the reduction reads.
ReductionCase FullCase(int v, int k, GuaranteeLevel level) {
  ReductionCase c;
  c.table = testing_support::FullSystem(v, k);
  c.numbers = testing_support::Numbers(v);
  c.v = v;
  c.k = k;
  c.level = level;
  c.options.level = level;
  c.options.cycles = false;
  c.allPresent = true;
  return c;
}

// Goes through the public entry point, which picks the strategy itself, unlike the tests that call
// ReduceSystemUsing to force Greedy or Sequential.
ReductionResult Reduce(ReductionCase& c, RecordingProgress& progress) {
  return ReduceSystem(c.inputs(progress));
}

// ---- strategy choice

struct StrategyCase {
  // Each row pins the strategy for one base size and level: at 24 and 25 the switch to Sequential
  // comes above level 2 and 1 respectively, at 53 above level 1, and from 54 Sequential is chosen
  // even at level 0.
  int v;
  GuaranteeLevel level;
  ReductionStrategy expected;
};
class StrategyChoice : public testing::TestWithParam<StrategyCase> {};
TEST_P(StrategyChoice, FollowsBaseSizeAndLevel) {
  EXPECT_EQ(ChooseReductionStrategy(GetParam().v, GetParam().level), GetParam().expected);
}
// Short aliases so the parameter tables below stay readable.
constexpr auto G = ReductionStrategy::Greedy;
constexpr auto S = ReductionStrategy::Sequential;
INSTANTIATE_TEST_SUITE_P(Table, StrategyChoice,
                         testing::Values(StrategyCase{9, 0, G}, StrategyCase{24, 2, G},
                                         StrategyCase{24, 3, S}, StrategyCase{25, 1, G},
                                         StrategyCase{25, 2, S}, StrategyCase{53, 1, G},
                                         StrategyCase{53, 2, S}, StrategyCase{54, 0, S},
                                         StrategyCase{60, 1, S}, StrategyCase{90, 4, S}),
                         ::brontevaskil::testing_support::ReadableName{});

// ---- coverage by brute force

struct CoverageCase {
  int v;
  int k;
  GuaranteeLevel level;
  int percentage;
  ReductionStrategy strategy;
};
class CoverageByBruteForce : public testing::TestWithParam<CoverageCase> {};
TEST_P(CoverageByBruteForce, ReachesTheTargetShare) {
  const CoverageCase p = GetParam();
  ReductionCase c = FullCase(p.v, p.k, p.level);
  c.options.percentage = p.percentage;
  RecordingProgress progress;
  // The empty braces pass the default tuning, so only the strategy is forced here.
  const ReductionResult r = reduction_detail::ReduceSystemUsing(c.inputs(progress), p.strategy, {});
  ASSERT_TRUE(r.ok());
  // The reported count must agree with the number of bets actually stored in the reduced table.
  ASSERT_EQ(r.count, r.reduced.count());
  ASSERT_GT(r.count, 0);
  const int64_t covered = CoveredByBruteForce(c, r.reduced);
  // Multiplying both sides by 100 avoids integer division: for 12 choose 6 = 924 bets at 80 %, 80
  // * 924 = 73920, so at least 740 covered bets are needed rather than a truncated 739.
  EXPECT_GE(covered * 100, int64_t{p.percentage} * c.table.count());
  if (p.percentage == 100) {
    EXPECT_EQ(covered, c.table.count());
    EXPECT_LT(r.count, c.table.count()) << "a level below n must reduce";
  }
  // every reduced bet is a conditioned bet, numbers ascending, none twice
  std::set<std::vector<uint8_t>> seen;
  // Bets are numbered from 1 to count, and bet(b) points at the first of its K bytes.
  for (int32_t b = 1; b <= r.count; ++b) {
    const std::vector<uint8_t> bet(r.reduced.bet(b), r.reduced.bet(b) + c.k);
    EXPECT_TRUE(std::is_sorted(bet.begin(), bet.end()));
    EXPECT_TRUE(seen.insert(bet).second);
  }
}
INSTANTIATE_TEST_SUITE_P(SmallSystems, CoverageByBruteForce,
                         testing::Values(CoverageCase{9, 3, 1, 100, G}, CoverageCase{10, 5, 1, 100, G},
                                         CoverageCase{10, 5, 2, 100, G}, CoverageCase{12, 6, 2, 100, G},
                                         CoverageCase{12, 6, 1, 80, G}, CoverageCase{11, 4, 3, 100, S},
                                         CoverageCase{12, 6, 4, 100, S}, CoverageCase{12, 6, 1, 100, S},
                                         CoverageCase{13, 5, 2, 60, S}, CoverageCase{10, 6, 3, 100, S}),
                         ::brontevaskil::testing_support::ReadableName{});

// ---- end rules of each mode, one table

enum class Mode { Percentage, Bets, Exact };
// One row per mode and strategy, stating how the run must end; the name becomes the test name
// through the lambda at the end of the table.
struct EndRuleCase {
  const char* name;
  ReductionStrategy strategy;
  Mode mode;
  bool cycles;
  // The target bet count, read only in Bets and Exact modes; percentage rows pass 1 as filler.
  int32_t bets;
  int v;
  int k;
  GuaranteeLevel level;
  bool endsByStop;    // otherwise it ends by itself
  bool onePass;       // exactly one pass was made
  bool atMostBets;    // the result has at most `bets` bets
  bool fullCoverage;  // the result covers every conditioned bet
};
class EndRules : public testing::TestWithParam<EndRuleCase> {};
TEST_P(EndRules, EndWhereTheModeSays) {
  const EndRuleCase p = GetParam();
  ReductionCase c = FullCase(p.v, p.k, p.level);
  c.options.cycles = p.cycles;
  // Bets and Exact both turn on the bets mode; only Exact also sets the exact flag.
  c.options.betsMode = p.mode != Mode::Percentage;
  c.options.exact = p.mode == Mode::Exact;
  c.options.bets = p.bets;
  RecordingProgress progress(3000);  // runs that go on until stopped are stopped here
  const ReductionResult r = reduction_detail::ReduceSystemUsing(c.inputs(progress), p.strategy, {});
  ASSERT_TRUE(r.ok());
  ASSERT_GT(r.count, 0);
  EXPECT_EQ(r.stopped, p.endsByStop);
  // The result's cycles field counts passes, so a value of 1 means the run ended after its first
  // pass.
  EXPECT_EQ(r.cycles == 1, p.onePass) << r.cycles << " passes";
  if (p.atMostBets) {
    EXPECT_LE(r.count, p.bets);
  }
  EXPECT_EQ(CoveredByBruteForce(c, r.reduced) == c.table.count(), p.fullCoverage);
  // the best only ever shrinks
  EXPECT_TRUE(std::is_sorted(progress.bestCounts.rbegin(), progress.bestCounts.rend()));
  EXPECT_EQ(std::adjacent_find(progress.bestCounts.begin(), progress.bestCounts.end()),
            progress.bestCounts.end());
}
// The V=3, K=2 rows show that cycling can end by itself once a single bet reaches the target, and
// SeqExactOnePassRepeatsUntilStopped shows the sequential exact count going past one pass even
// with cycles off, whereas the greedy exact run makes one pass to full coverage.
INSTANTIATE_TEST_SUITE_P(
    StateTable, EndRules,
    testing::Values(
        // name, strategy, mode, cycles, bets, V, K, level, byStop, onePass, atMostBets, full
        EndRuleCase{"GreedyPercentOnePass", G, Mode::Percentage, false, 1, 10, 5, 1, false, true, false,
                    true},
        EndRuleCase{"SeqPercentOnePass", S, Mode::Percentage, false, 1, 10, 5, 1, false, true, false, true},
        EndRuleCase{"GreedyPercentCycles", G, Mode::Percentage, true, 1, 10, 5, 1, true, false, false, true},
        EndRuleCase{"SeqPercentCycles", S, Mode::Percentage, true, 1, 10, 5, 1, true, false, false, true},
        EndRuleCase{"GreedyPercentCyclesOneBetSuffices", G, Mode::Percentage, true, 1, 3, 2, 1, false, true,
                    false, true},
        EndRuleCase{"SeqPercentCyclesOneBetSuffices", S, Mode::Percentage, true, 1, 3, 2, 1, false, true,
                    false, true},
        EndRuleCase{"GreedyBetsOnePassStopsAtCount", G, Mode::Bets, false, 5, 10, 5, 1, false, true, true,
                    false},
        EndRuleCase{"SeqBetsOnePassStopsAtCount", S, Mode::Bets, false, 5, 10, 5, 1, false, true, true,
                    false},
        EndRuleCase{"GreedyBetsOnePassFullBelowCount", G, Mode::Bets, false, 500, 10, 5, 1, false, true, true,
                    true},
        EndRuleCase{"GreedyBetsCyclesReached", G, Mode::Bets, true, 500, 10, 5, 1, false, true, true, true},
        EndRuleCase{"SeqBetsCyclesReached", S, Mode::Bets, true, 500, 10, 5, 1, false, true, true, true},
        EndRuleCase{"GreedyBetsCyclesUnreachable", G, Mode::Bets, true, 2, 10, 5, 1, true, false, false,
                    true},
        EndRuleCase{"SeqBetsCyclesUnreachable", S, Mode::Bets, true, 2, 10, 5, 1, true, false, false, true},
        EndRuleCase{"GreedyExactOnePass", G, Mode::Exact, false, 5, 10, 6, 1, false, true, false, true},
        EndRuleCase{"SeqExactOnePassRepeatsUntilStopped", S, Mode::Exact, false, 5, 10, 6, 1, true, false,
                    true, false},
        EndRuleCase{"GreedyExactCycles", G, Mode::Exact, true, 5, 10, 6, 1, true, false, false, true},
        EndRuleCase{"SeqExactCycles", S, Mode::Exact, true, 5, 10, 6, 1, true, false, false, true}),
    [](const testing::TestParamInfo<EndRuleCase>& info) { return std::string(info.param.name); });

// ---- determinism and stops

TEST(ReduceSystem, TwoRunsWithoutAleatorioGiveTheSameTable) {
  // Determinism is checked both for a single pass and for cycling runs, which are cut at 400
  // checkpoints.
  for (const bool cycles : {false, true}) {
    ReductionCase c = FullCase(12, 6, 1);
    c.options.cycles = cycles;
    RecordingProgress first(400);
    RecordingProgress second(400);
    const ReductionResult a = Reduce(c, first);
    // Reseeding between the two runs means any use of the generator would show up as a difference
    // in the table, the cycle found or the sequence of bests.
    c.random.seedFromClock();  // whatever state the generator was left in
    const ReductionResult b = Reduce(c, second);
    EXPECT_GT(a.count, 0);
    EXPECT_EQ(a.reduced, b.reduced);
    EXPECT_EQ(a.cycleFound, b.cycleFound);
    EXPECT_EQ(first.bestCounts, second.bestCounts);
  }
}

// Stops at the first checkpoint after `improvements` improvements.
class StopAfterImprovements final : public ProgressReporter {
 public:
  // A progress reporter whose checkpoint asks for a stop once the wanted number of new bests has
  // been reported, remembering the count of the last one.
  explicit StopAfterImprovements(int improvements) : wanted_(improvements) {}
  void setProgress(int) override {}
  // Returning true here is what ends the run, as the stopped flag checked below shows.
  bool checkpoint() override { return seen_ >= wanted_; }
  void setBestFound(int32_t count, int64_t) override {
    ++seen_;
    last = count;
  }
  int32_t last = 0;

 private:
  int wanted_;
  int seen_ = 0;
};

TEST(ReduceSystem, AStopKeepsTheBestResultSoFar) {
  for (const auto strategy : {G, S}) {
    // Each strategy gets a level it handles on 12 numbers, with cycles on so that only the stop
    // ends the run.
    ReductionCase c = FullCase(12, 6, strategy == G ? 1 : 3);
    c.options.cycles = true;
    StopAfterImprovements progress(1);
    const ReductionResult r = reduction_detail::ReduceSystemUsing(c.inputs(progress), strategy,
                                                                  reduction_detail::ReductionTuning{});
    EXPECT_TRUE(r.stopped);
    // The result must be the best that was last reported, not a partial pass in progress when the
    // stop came.
    EXPECT_EQ(r.count, progress.last);
    EXPECT_EQ(r.reduced.count(), r.count);
    // With a stop after the first improvement, the kept result comes from cycle 1 and still covers
    // the whole table.
    EXPECT_EQ(r.cycleFound, 1);
    EXPECT_EQ(CoveredByBruteForce(c, r.reduced), c.table.count());
  }
}

TEST(ReduceSystem, AStopDuringTheInitialGainsLeavesNoResult) {
  ReductionCase c = FullCase(12, 6, 1);
  c.allPresent = false;  // an imported system: the gains are counted first
  // Stops at the first checkpoint, which falls during the initial gain count before any bet is
  // chosen.
  RecordingProgress progress(1);
  const ReductionResult r = Reduce(c, progress);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.count, 0);
  EXPECT_TRUE(r.reduced.empty());
  EXPECT_TRUE(progress.bestCounts.empty());
  ASSERT_FALSE(progress.cycleTexts.empty());
  // The last cycle text shows the run was still in its analysis phase when it stopped.
  EXPECT_EQ(progress.cycleTexts.back(), "Analizando ...");
}

TEST(ReduceSystem, AStopBeforeAnyPassFinishesLeavesNoResult) {
  // Level 3 forces the sequential strategy path; stopping at the second checkpoint comes before
  // any pass completes, so no pass is counted.
  ReductionCase c = FullCase(12, 6, 3);
  RecordingProgress progress(2);
  const ReductionResult r = Reduce(c, progress);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.count, 0);
  EXPECT_TRUE(r.reduced.empty());
  EXPECT_EQ(r.cycles, 0);
}

TEST(ReduceSystem, ReportsTheConditionedCountThenTheBestAndItsCycle) {
  ReductionCase c = FullCase(9, 3, 1);
  RecordingProgress progress;
  const ReductionResult r = Reduce(c, progress);
  ASSERT_FALSE(progress.betCounts.empty());
  // 84 is 9 choose 3, the whole full system, reported as the conditioned count before reduction.
  EXPECT_EQ(progress.betCounts.front(), 84);
  ASSERT_EQ(progress.bestTexts.size(), 1u);
  // A single best is reported, found in the first cycle, and it equals the result's count.
  EXPECT_EQ(progress.bestTexts[0], "Obtenida en el ciclo: 1");
  EXPECT_EQ(progress.bestCounts[0], r.count);
  EXPECT_EQ(progress.lastPercent, 0);
}

// ---- the design's own examples

TEST(ReduceSystem, LevelNAtFiftyPercentTakesCandidatesInOrderUntilHalfIsCovered) {
  // 10 choose 4 is 210, so 50 % needs 105 covered bets; since the count and the covered total are
  // both 105, each chosen bet covers only itself at level 0.
  ReductionCase c = FullCase(10, 4, 0);
  c.options.percentage = 50;
  RecordingProgress progress;
  const ReductionResult r = reduction_detail::ReduceSystemUsing(c.inputs(progress), G, {});
  EXPECT_EQ(r.count, 105);  // half of C(10,4) = 210
  EXPECT_EQ(CoveredByBruteForce(c, r.reduced), 105);
}

TEST(ReduceSystem, AllEightyFourBetsOfNineChooseThreeAtNMinusOneInOnePass) {
  ReductionCase c = FullCase(9, 3, 1);
  RecordingProgress progress;
  const ReductionResult r = Reduce(c, progress);
  // One pass is enough here, and that pass covers all 84 bets.
  EXPECT_EQ(r.cycles, 1);
  EXPECT_EQ(CoveredByBruteForce(c, r.reduced), 84);
}

TEST(ReduceSystem, SixtyNumbersUseTheSequentialStrategyWhoseFirstPassTakesBetOneFirst) {
  ReductionCase c;
  c.v = 60;
  c.k = 5;
  c.level = 2;
  c.options.level = 2;
  c.options.cycles = false;
  c.numbers = testing_support::Numbers(60);
  // The second and third rows are dropped in the result: the third shares three numbers with the
  // first row, the fifth shares four with the second, and the fourth shares at most two numbers
  // with any kept bet, so it is kept.
  c.table = testing_support::TableOf(
      5,
      {{10, 20, 30, 40, 50}, {1, 2, 3, 4, 5}, {10, 20, 30, 41, 51}, {11, 21, 31, 41, 51}, {2, 3, 4, 5, 60}});
  RecordingProgress progress;
  const ReductionResult r = Reduce(c, progress);
  ASSERT_EQ(r.count, 3);
  EXPECT_EQ(std::vector<uint8_t>(r.reduced.bet(1), r.reduced.bet(1) + 5),
            (std::vector<uint8_t>{10, 20, 30, 40, 50}));
  EXPECT_EQ(std::vector<uint8_t>(r.reduced.bet(2), r.reduced.bet(2) + 5),
            (std::vector<uint8_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(std::vector<uint8_t>(r.reduced.bet(3), r.reduced.bet(3) + 5),
            (std::vector<uint8_t>{11, 21, 31, 41, 51}));
}

TEST(ReduceSystem, FiveBetsWithCyclesOffGiveAtMostFiveEvenBelowFullCoverage) {
  for (const auto strategy : {G, S}) {
    // FullCase leaves cycles off, so the run stops at the fifth bet even though coverage is still
    // incomplete.
    ReductionCase c = FullCase(12, 6, 1);
    c.options.betsMode = true;
    c.options.bets = 5;
    RecordingProgress progress;
    const ReductionResult r = reduction_detail::ReduceSystemUsing(c.inputs(progress), strategy, {});
    EXPECT_EQ(r.count, 5);
    EXPECT_LT(CoveredByBruteForce(c, r.reduced), c.table.count());
  }
}

// ---- imported systems: any order, repeated bets, small K in large bases

TEST(ReduceSystem, RepeatedBetsAreCoveredTogetherAndNeverChosenTwice) {
  for (const auto strategy : {G, S}) {
    ReductionCase c = FullCase(9, 4, strategy == G ? 1 : 2);
    BetTable doubled(4);
    // Walks the full system backwards and doubles every bet whose index is a multiple of 3, giving
    // a table that is neither in generation order nor free of repeats.
    for (int32_t b = c.table.count(); b >= 1; --b) {
      doubled.append(c.table.bet(b));
      if (b % 3 == 0) doubled.append(c.table.bet(b));
    }
    c.table = doubled;
    // The table no longer holds every combination once in order, so it must be treated as
    // imported.
    c.allPresent = false;
    RecordingProgress progress;
    const ReductionResult r = reduction_detail::ReduceSystemUsing(c.inputs(progress), strategy, {});
    // Repeats count as covered along with their first copy, so coverage is measured against the
    // doubled count.
    EXPECT_EQ(CoveredByBruteForce(c, r.reduced), c.table.count());
    std::set<std::vector<uint8_t>> seen;
    for (int32_t b = 1; b <= r.count; ++b)
      EXPECT_TRUE(seen.insert({r.reduced.bet(b), r.reduced.bet(b) + 4}).second);
    RecordingProgress literalProgress;
    // The literal rendering must choose exactly the same bets in the same order.
    EXPECT_EQ(testing_literal::LiteralReduction(c.inputs(literalProgress), strategy).reduced, r.reduced);
  }
}

TEST(ReduceSystem, LargeBaseFindsEveryBetWhateverTheOrderAndForSmallK) {
  // K = 3 in a base of 30: bets made of the last positions have the smallest keys and an
  // imported order is not the generation order; each must still be found and covered.
  ReductionCase c;
  c.v = 30;
  c.k = 3;
  c.level = 0;
  c.options.level = 0;
  c.options.cycles = false;
  c.options.percentage = 100;
  c.options.betsMode = true;  // level n at 100 %: reduce all the same
  c.options.bets = 1000;
  // The numbers run from 50 to 79, so the bet values here are positions 1..30, not the numbers
  // played.
  c.numbers = testing_support::Numbers(30, 50);
  c.table = testing_support::TableOf(3, {{28, 29, 30}, {1, 2, 3}, {26, 27, 28}, {5, 17, 29}, {26, 29, 30}});
  RecordingProgress progress;
  const ReductionResult r = Reduce(c, progress);
  // At level 0 every bet covers only itself, so all five rows must come back.
  EXPECT_EQ(r.count, 5);
  EXPECT_EQ(CoveredByBruteForce(c, r.reduced), 5);
  c.level = 1;
  c.options.level = 1;
  // The same progress recorder is reused for the level 1 run.
  const ReductionResult r1 = Reduce(c, progress);
  EXPECT_EQ(CoveredByBruteForce(c, r1.reduced), 5);
  RecordingProgress literalProgress;
  EXPECT_EQ(testing_literal::LiteralReduction(c.inputs(literalProgress), G).reduced, r1.reduced);
}

// ---- refusals

TEST(ReduceSystem, RefusesTheExactCountWithNumbersAboveFortyNineBeforeReducing) {
  ReductionCase c = FullCase(8, 6, 1);
  // The exact count is refused when any number is above 49; zero checkpoints show the refusal
  // comes before any reduction work.
  c.numbers = testing_support::Numbers(8, 45);  // 45..52
  c.options.betsMode = true;
  c.options.exact = true;
  c.options.bets = 3;
  RecordingProgress progress;
  const ReductionResult r = Reduce(c, progress);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.count, 0);
  EXPECT_TRUE(r.reduced.empty());
  EXPECT_EQ(progress.checkpoints, 0);
}

TEST(ReduceSystem, BadTablesAreRefusedWithoutReadingOutOfRange) {
  // Each bad row breaks one rule: position 0, a position above V = 8, a descending bet and a
  // repeated position.
  const std::vector<std::vector<uint8_t>> badBets = {{0, 2, 3}, {1, 2, 9}, {3, 2, 1}, {2, 2, 3}};
  for (const auto& bad : badBets) {
    ReductionCase c;
    c.v = 8;
    c.k = 3;
    c.level = 1;
    c.numbers = testing_support::Numbers(8);
    c.table = testing_support::TableOf(3, {{1, 2, 3}, bad});
    RecordingProgress progress;
    const ReductionResult r = Reduce(c, progress);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.count, 0);
  }
  ReductionCase c = FullCase(8, 3, 1);
  RecordingProgress progress;
  ReductionInputs wrongCount = c.inputs(progress);
  // The inputs' count, base and K are each made to disagree with the table in turn, and each
  // mismatch alone must be refused.
  wrongCount.count = c.table.count() + 1;
  EXPECT_FALSE(ReduceSystem(wrongCount).ok());
  ReductionInputs wrongBase = c.inputs(progress);
  wrongBase.v = 9;
  EXPECT_FALSE(ReduceSystem(wrongBase).ok());
  ReductionInputs wrongK = c.inputs(progress);
  wrongK.k = 4;
  EXPECT_FALSE(ReduceSystem(wrongK).ok());
}

}  // namespace
}  // namespace brontevaskil

// The fast engine against the literal rendering of the design, on random small cases: both
// strategies, every level, every mode, shuffled and duplicated tables, both lookups, both
// ways of finding covered bets and both ways of working out greedy gains.
#include <gtest/gtest.h>

// GCC 12 reports a false out-of-bounds memcmp when comparing vectors of bytes.
#pragma GCC diagnostic ignored "-Wstringop-overread"

#include <random>

#include "reduction/cover/cover_run.h"
#include "support/literal_reduction.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

using reduction_detail::CoverSearch;
using reduction_detail::GreedyGains;
using reduction_detail::KeyIndexKind;
using reduction_detail::ReductionTuning;
using testing_support::RecordingProgress;
using testing_support::ReductionCase;

enum class Mode { Percentage, Bets, Exact };

struct RandomCase {
  ReductionCase c;
  ReductionStrategy strategy;
  std::string description;
};

// A random problem: a base of V numbers, a conditioned table that is the full system, a
// filtered part of it, or an "imported" list in file order with repeated bets.
RandomCase MakeCase(std::mt19937& rng, ReductionStrategy strategy, int level, Mode mode, bool cycles,
                    bool largeBase) {
  RandomCase rc;
  ReductionCase& c = rc.c;
  rc.strategy = strategy;
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int minK = std::max(2, level + 1);
  c.k = mode == Mode::Exact ? 6 : pick(minK, std::max(minK, 5));
  if (largeBase)
    c.v = strategy == ReductionStrategy::Greedy ? pick(25, 30) : pick(60, 70);
  else
    c.v = pick(c.k + 1, std::min(c.k + 6, 11));
  c.level = static_cast<GuaranteeLevel>(level);
  c.numbers = testing_support::Numbers(c.v, mode == Mode::Exact ? 1 : pick(1, 90 - c.v + 1));
  const int shape = largeBase ? 1 + pick(0, 1) : pick(0, 2);
  std::vector<std::vector<uint8_t>> bets;
  if (shape == 0) {
    c.table = testing_support::FullSystem(c.v, c.k);
    c.allPresent = true;
  } else {
    const int wanted = pick(1, 120);
    std::vector<int> positions(c.v);
    for (int i = 0; i < c.v; ++i) positions[i] = i + 1;
    for (int i = 0; i < wanted; ++i) {
      std::shuffle(positions.begin(), positions.end(), rng);
      std::vector<uint8_t> bet(positions.begin(), positions.begin() + c.k);
      std::sort(bet.begin(), bet.end());
      bets.push_back(bet);
      if (shape == 2 && pick(0, 4) == 0) bets.push_back(bet);  // a repeated line of a file
    }
    if (shape == 1) std::sort(bets.begin(), bets.end(), std::greater<>());  // not generation order
    c.table = testing_support::TableOf(c.k, bets);
  }
  EffectiveReductionOptions& o = c.options;
  o.level = c.level;
  o.cycles = cycles;
  o.betsMode = mode != Mode::Percentage;
  o.exact = mode == Mode::Exact;
  o.percentage = pick(0, 3) == 0 ? 100 : pick(10, 100);
  o.bets = pick(1, std::max(1, c.table.count() / 3));
  rc.description = "V=" + std::to_string(c.v) + " K=" + std::to_string(c.k) +
                   " level=" + std::to_string(level) + " N=" + std::to_string(c.table.count()) +
                   " shape=" + std::to_string(shape) + " mode=" + std::to_string(static_cast<int>(mode)) +
                   " cycles=" + std::to_string(cycles) + " pct=" + std::to_string(o.percentage) +
                   " bets=" + std::to_string(o.bets);
  return rc;
}

void ExpectSameRun(RandomCase& rc, const ReductionTuning& tuning, int64_t stopAt) {
  SCOPED_TRACE(rc.description);
  RecordingProgress literalProgress(stopAt);
  const ReductionResult expected =
      testing_literal::LiteralReduction(rc.c.inputs(literalProgress), rc.strategy);
  RecordingProgress fastProgress(stopAt);
  const ReductionResult got =
      reduction_detail::ReduceSystemUsing(rc.c.inputs(fastProgress), rc.strategy, tuning);
  ASSERT_TRUE(got.ok()) << got.error.defaultText();
  EXPECT_EQ(got.count, expected.count);
  EXPECT_EQ(got.reduced, expected.reduced);
  EXPECT_EQ(got.cycleFound, expected.cycleFound);
  EXPECT_EQ(got.cycles, expected.cycles);
  EXPECT_EQ(got.stopped, expected.stopped);
  EXPECT_EQ(fastProgress.bestCounts, literalProgress.bestCounts);
  EXPECT_EQ(fastProgress.bestTexts, literalProgress.bestTexts);
  EXPECT_EQ(fastProgress.cycleTexts, literalProgress.cycleTexts);
  EXPECT_EQ(fastProgress.checkpoints, literalProgress.checkpoints);
}

struct EquivalenceParam {
  ReductionStrategy strategy;
  int level;
  Mode mode;
  bool cycles;
  bool largeBase;
};

class MatchesTheLiteralReduction : public testing::TestWithParam<EquivalenceParam> {};

TEST_P(MatchesTheLiteralReduction, OnRandomSmallCases) {
  const EquivalenceParam p = GetParam();
  std::mt19937 rng(static_cast<unsigned>(1000 * p.level + 100 * static_cast<int>(p.mode) + 10 * p.cycles +
                                         (p.strategy == ReductionStrategy::Greedy ? 1 : 2) +
                                         7 * p.largeBase));
  const int rounds = p.largeBase ? 3 : 8;
  for (int round = 0; round < rounds; ++round) {
    RandomCase rc = MakeCase(rng, p.strategy, p.level, p.mode, p.cycles, p.largeBase);
    // runs that go on until stopped are stopped after a few passes' worth of checkpoints
    const int64_t stopAt = p.cycles || p.mode == Mode::Exact ? 40 + round * 37 : 0;
    std::vector<ReductionTuning> tunings = {
        {KeyIndexKind::Automatic, CoverSearch::Automatic, GreedyGains::Automatic},
        {KeyIndexKind::Hashed, CoverSearch::Scan, GreedyGains::SubsetCounts},
        {KeyIndexKind::Hashed, CoverSearch::Automatic, GreedyGains::NeighbourWalk}};
    // forcing the neighbour walk is only affordable where neighbourhoods are small
    if (reduction_detail::NeighbourhoodSize(rc.c.v, rc.c.k, p.level) < 5000)
      tunings.push_back({KeyIndexKind::Dense, CoverSearch::Neighbours, GreedyGains::NeighbourWalk});
    for (const ReductionTuning& tuning : tunings) ExpectSameRun(rc, tuning, stopAt);
  }
}

std::vector<EquivalenceParam> AllCombinations() {
  std::vector<EquivalenceParam> out;
  for (const auto strategy : {ReductionStrategy::Greedy, ReductionStrategy::Sequential})
    for (int level = 0; level <= (strategy == ReductionStrategy::Greedy ? 2 : 4); ++level)
      for (const Mode mode : {Mode::Percentage, Mode::Bets, Mode::Exact})
        for (const bool cycles : {false, true})
          for (const bool large : {false, true}) {
            if (large && strategy == ReductionStrategy::Greedy && level == 2) continue;  // literal too slow
            // the exact count needs numbers up to 49; the large sequential bases go beyond
            if (large && strategy == ReductionStrategy::Sequential && mode == Mode::Exact) continue;
            out.push_back({strategy, level, mode, cycles, large});
          }
  return out;
}

std::string CaseName(const testing::TestParamInfo<EquivalenceParam>& info) {
  const EquivalenceParam& p = info.param;
  const char* modes[] = {"Percentage", "Bets", "Exact"};
  return std::string(p.strategy == ReductionStrategy::Greedy ? "Greedy" : "Sequential") + "_n" +
         std::to_string(p.level) + "_" + modes[static_cast<int>(p.mode)] +
         (p.cycles ? "_Cycles" : "_OnePass") + (p.largeBase ? "_LargeBase" : "");
}

INSTANTIATE_TEST_SUITE_P(AllModes, MatchesTheLiteralReduction, testing::ValuesIn(AllCombinations()),
                         CaseName);

}  // namespace
}  // namespace brontevaskil

// GRUPOSDEAPUESTAS: matches per candidate, the early stop, the yields and bad numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "filter_test_support.h"
#include "filters/bet_group.h"

namespace brontevaskil {
namespace {

using testing_support::Bet;
using testing_support::CountingProgress;

// Fills group 0 with the given bets, each accepting lowHits to highHits hits, and asks for minimum
// to maximum matching group bets. It also enables the filter and names a file, because a group
// with no name is not used.
BetGroup& Group(FilterSettings& s, const std::vector<Bet>& bets, int minimum, int maximum, int lowHits = 0,
                int highHits = 6) {
  SetEnabled(s, FilterId::GRUPOSDEAPUESTAS, true);
  BetGroup& g = s.gruposDeApuestas[0];
  g.nombreFicheroGRUPOSdeAPUESTAS = "g.txt";
  g.betCount = static_cast<int32_t>(bets.size());
  g.aciertosMinimoGRUPOSdeAPUESTAS = minimum;
  g.aciertosMaximoGRUPOSdeAPUESTAS = maximum;
  for (size_t i = 0; i < bets.size(); ++i) {
    std::copy(bets[i].begin(), bets[i].end(), g.bets[i].numbers.begin());
    g.bets[i].minimumHits = static_cast<uint8_t>(lowHits);
    g.bets[i].maximumHits = static_cast<uint8_t>(highHits);
  }
  return g;
}

// Ten bets that share 11 to 14, with first numbers 1..10 and last numbers 30..39.
std::vector<Bet> TenBets() {
  std::vector<Bet> bets;
  for (uint8_t i = 0; i < 10; ++i)
    bets.push_back({static_cast<uint8_t>(1 + i), 11, 12, 13, 14, static_cast<uint8_t>(30 + i)});
  return bets;
}

TEST(BetGroupRule, FullRangeOnEveryBetMatchesAll) {
  auto s = testing_support::Fresh();
  // Every bet accepts 0 to 6 hits, so any candidate matches all ten, which is inside 0..10.
  Group(*s, TenBets(), 0, 10);
  EXPECT_EQ(testing_support::Eliminated(*s, 6, {{1, 2, 3, 4, 5, 6}, {40, 41, 42, 43, 44, 45}}),
            (std::vector<bool>{false, false}));
}

TEST(BetGroupRule, MatchesMustLieBetweenMinimumAndMaximum) {
  auto s = testing_support::Fresh();
  // three or more hits count; one or two such bets are wanted
  Group(*s, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 40, 41, 42}, {10, 20, 30, 40, 41, 42}}, 1, 2, 3, 6);
  // Minimum 1 and maximum 2: the second candidate matches all three bets (3, 6 and 3 hits) and the
  // third matches none, so only those two are eliminated.
  EXPECT_EQ(testing_support::Eliminated(*s, 6,
                                        {
                                            {1, 2, 3, 10, 11, 12},    // matches bets 1 and 2
                                            {1, 2, 3, 40, 41, 42},    // matches all three
                                            {7, 8, 9, 10, 11, 12},    // matches none
                                            {4, 5, 6, 10, 20, 30},    // bets 1 and 3
                                            {40, 41, 42, 43, 44, 45}  // bets 2 and 3
                                        }),
            (std::vector<bool>{false, true, true, false, false}));
}

// With maximum 0, the first matching group bet already exceeds the range. The candidate equals bet
// 1, so counting stops there, long before the 600th bet.
TEST(BetGroupRule, MaximumZeroEliminatesOnTheFirstMatchWithoutReachingAYield) {
  auto s = testing_support::Fresh();
  std::vector<Bet> bets(1300, Bet{1, 2, 3, 4, 5, 6});
  Group(*s, bets, 0, 0, 6, 6);
  CountingProgress progress;
  const auto r = testing_support::Run(*s, 6, {{1, 2, 3, 4, 5, 6}}, progress);
  EXPECT_EQ(r.counts[FilterId::GRUPOSDEAPUESTAS], 1);
  EXPECT_EQ(progress.checkpoints, 1);  // the one before the filter: counting stopped at bet 1
}

// Every bet accepts 0 to 6 hits, so all 1300 match and never exceed 1300, and each candidate scans
// the whole group, passing bets 600 and 1200.
TEST(BetGroupRule, YieldsAtEvery600thGroupBetAndIgnoresTheStopThere) {
  auto s = testing_support::Fresh();
  std::vector<Bet> bets(1300, Bet{40, 41, 42, 43, 44, 45});
  Group(*s, bets, 0, 1300);
  CountingProgress progress(2);  // asks for a stop at the first yield inside the group
  const auto r = testing_support::Run(*s, 6, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}}, progress);
  // before the filter, then 600 and 1200 for each of the two candidates
  EXPECT_EQ(progress.checkpoints, 1 + 2 * 2);
  EXPECT_FALSE(r.stopped);
  EXPECT_EQ(r.eliminated, 0);
}

// Bet 1 holds only 0 and 95 plus zeros, so it never reaches three hits. Bet 2 names 1 twice, so
// {1..6} scores 1+1+1 = 3 and matches once, while {2..7} scores 1 and matches nothing, below the
// minimum of 1.
TEST(BetGroupRule, NumbersOutsideThePoolNeverMatchAndRepeatsCountTwice) {
  auto s = testing_support::Fresh();
  // "00" and "95" from a text file; a bet naming 1 twice
  Group(*s, {{0, 95, 95, 0, 0, 0}, {1, 1, 2, 0, 0, 0}}, 1, 2, 3, 6);
  EXPECT_EQ(testing_support::Eliminated(*s, 6, {{1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 7}}),
            (std::vector<bool>{false, true}));  // hits 3 (1 twice and 2) vs 1
}

// The second candidate shares five of the six numbers, short of the six hits required, so only the
// exact copy matches.
TEST(BetGroupRule, HighNumbersUseTheWideMasks) {
  auto s = testing_support::Fresh();
  Group(*s, {{70, 80, 85, 86, 87, 90}}, 1, 1, 6, 6);
  EXPECT_EQ(testing_support::Eliminated(*s, 6, {{70, 80, 85, 86, 87, 90}, {1, 80, 85, 86, 87, 90}}),
            (std::vector<bool>{false, true}));
}

TEST(BetGroupRule, UnnamedGroupsAreNotUsed) {
  auto s = testing_support::Fresh();
  BetGroup& g = Group(*s, TenBets(), 5, 5);
  // With the name set, {1..6} would hit each of the ten bets within 0..6 and give 10 matches
  // against the required 5, so it would be eliminated.
  g.nombreFicheroGRUPOSdeAPUESTAS.clear();
  EXPECT_FALSE(testing_support::EliminatedOne(*s, {1, 2, 3, 4, 5, 6}));
}

// Argument order is group, first and last bet, then lowest and highest hits. The first call fails
// because no file is loaded.
TEST(SetGroupBetHits, ChecksInOrderThenSetsTheRangeWithinTheLoadedBets) {
  auto s = testing_support::Fresh();
  EXPECT_EQ(SetGroupBetHits(*s, 1, 1, 1, 0, 6)->defaultText(), "No hay ningún fichero cargado");
  Group(*s, TenBets(), 0, 10);
  // Disabled here so the end of the test can show that a successful call turns the filter back on.
  SetEnabled(*s, FilterId::GRUPOSDEAPUESTAS, false);
  // Both ranges are reversed here, and the hit-range error is the one returned, so hits are
  // checked before bet numbers.
  const auto wrongHits = SetGroupBetHits(*s, 1, 5, 2, 4, 3);
  ASSERT_TRUE(wrongHits.has_value());
  EXPECT_EQ(wrongHits->icon, MessageIcon::Error);
  EXPECT_EQ(wrongHits->defaultText(),
            "ERROR: El número de aciertos mínimo de la Apuesta ha de ser menor que el máximo");
  EXPECT_EQ(SetGroupBetHits(*s, 1, 5, 2, 1, 3)->defaultText(),
            "ERROR: El número mínimo de Apuestas a modificar no puede ser mayor que el máximo");
  // Bets 9 to 500 are limited to the ten loaded: 1-based bets 9 and 10 are indexes 8 and 9. Index
  // 7 keeps its 6, and index 10 keeps its default 0.
  EXPECT_FALSE(SetGroupBetHits(*s, 1, 9, 500, 2, 4).has_value());
  const BetGroup& g = s->gruposDeApuestas[0];
  EXPECT_EQ(g.bets[7].maximumHits, 6);
  EXPECT_EQ(g.bets[8].minimumHits, 2);
  EXPECT_EQ(g.bets[9].maximumHits, 4);
  EXPECT_EQ(g.bets[10].minimumHits, 0);  // beyond the loaded bets: untouched
  EXPECT_TRUE(IsEnabled(*s, FilterId::GRUPOSDEAPUESTAS));
}

// Index 11999 lies far beyond the ten loaded bets, showing the reset clears every bet's hit range.
// bets[0].numbers[5] is still 30 from TenBets.
TEST(ResetBetGroup, ClearsAllButTheNumbers) {
  auto s = testing_support::Fresh();
  BetGroup& g = Group(*s, TenBets(), 1, 2, 3, 4);
  g.bets[11999].minimumHits = 5;
  ResetBetGroup(g);
  EXPECT_TRUE(g.nombreFicheroGRUPOSdeAPUESTAS.empty());
  EXPECT_EQ(g.betCount, 0);
  EXPECT_EQ(g.aciertosMinimoGRUPOSdeAPUESTAS, 0);
  EXPECT_EQ(g.aciertosMaximoGRUPOSdeAPUESTAS, 0);
  EXPECT_EQ(g.bets[0].minimumHits, 0);
  EXPECT_EQ(g.bets[0].maximumHits, 6);
  EXPECT_EQ(g.bets[11999].minimumHits, 0);
  EXPECT_EQ(g.bets[0].numbers[5], 30);
}

struct ParseCase {
  const char* text;
  bool ok;
  std::array<uint8_t, 6> numbers;
};

// Six two-character fields, where a blank may take one place and a missing last character counts
// as a blank. Two blanks or a non-digit fail, and text after the twelfth character is ignored.
TEST(ParseGroupBet, PairsOfDigitsWithBlanks) {
  const ParseCase cases[] = {
      {"010203040506", true, {1, 2, 3, 4, 5, 6}},
      {"010203040506 anything after", true, {1, 2, 3, 4, 5, 6}},
      {"00959901 2 3", true, {0, 95, 99, 1, 2, 3}},
      {"0102030405 6", true, {1, 2, 3, 4, 5, 6}},
      {"01020304056", true, {1, 2, 3, 4, 5, 6}},  // the last pair "6 " padded
      {"0102030405", false, {}},                  // the sixth pair is two blanks
      {"0102  040506", false, {}},
      {"01020X040506", false, {}},
      {"", false, {}},
  };
  for (const ParseCase& c : cases) {
    std::array<uint8_t, 6> numbers{};
    EXPECT_EQ(ParseGroupBet(c.text, numbers), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(numbers, c.numbers) << c.text;
    }
  }
}

}  // namespace
}  // namespace brontevaskil

namespace brontevaskil {
namespace {

// The rule as written, one group bet after the other, with its yields.
struct Reference {
  bool eliminated;
  int yields;
};

// Applies the rule bet by bet. A yield is counted at every 600th group bet, before that bet's
// test. Hits count repeats. The scan breaks once matches exceed the maximum, and the candidate is
// eliminated when matches fall outside the range.
Reference ReferenceVerdict(const BetGroup& g, const Bet& candidate) {
  int matches = 0;
  int yields = 0;
  for (int k = 1; k <= g.betCount; ++k) {
    if (k % 600 == 0) ++yields;
    int hits = 0;
    for (uint8_t n : g.bets[k - 1].numbers)
      hits += static_cast<int>(std::count(candidate.begin(), candidate.end(), n));
    if (hits >= g.bets[k - 1].minimumHits && hits <= g.bets[k - 1].maximumHits) {
      ++matches;
      if (matches > g.aciertosMaximoGRUPOSdeAPUESTAS) break;
    }
  }
  return {matches < g.aciertosMinimoGRUPOSdeAPUESTAS || matches > g.aciertosMaximoGRUPOSdeAPUESTAS, yields};
}

TEST(BetGroupRule, AgreesWithTheRuleAsWrittenOnRandomGroups) {
  // A fixed seed keeps the 24 rounds identical on every run, so a failing round number can be
  // reproduced.
  std::mt19937 rng(7);
  int kept = 0;
  int removed = 0;
  for (int round = 0; round < 24; ++round) {
    auto s = testing_support::Fresh();
    SetEnabled(*s, FilterId::GRUPOSDEAPUESTAS, true);
    BetGroup& g = s->gruposDeApuestas[2];
    g.nombreFicheroGRUPOSdeAPUESTAS = "r";
    g.betCount = 1 + static_cast<int32_t>(rng() % 1900);
    const int span = 1 + static_cast<int>(rng() % 60);
    // The minimum is -1 to 2 and the maximum is minimum + span - 2. With span 1 the maximum falls
    // below the minimum, for example -1 and -2, so every candidate is out of range.
    g.aciertosMinimoGRUPOSdeAPUESTAS = static_cast<int32_t>(rng() % 4) - 1;
    g.aciertosMaximoGRUPOSdeAPUESTAS = g.aciertosMinimoGRUPOSdeAPUESTAS + span - 2;
    // Every sixth round copies each bet's first number into its second, so repeated numbers are
    // covered.
    const bool repeats = round % 6 == 5;
    for (int i = 0; i < g.betCount; ++i) {
      for (auto& n : g.bets[i].numbers) n = static_cast<uint8_t>(rng() % 100);  // 0 and 91..99 too
      if (repeats) g.bets[i].numbers[1] = g.bets[i].numbers[0];
      g.bets[i].minimumHits = static_cast<uint8_t>(rng() % 4);
      g.bets[i].maximumHits = static_cast<uint8_t>(rng() % 7);
    }
    std::vector<Bet> candidates;
    for (int c = 0; c < 30; ++c) {
      std::set<uint8_t> numbers;
      while (numbers.size() < 6) numbers.insert(static_cast<uint8_t>(1 + rng() % 90));
      candidates.emplace_back(numbers.begin(), numbers.end());
    }
    int expectedYields = 1;  // the one before the filter
    std::vector<bool> expected;
    for (const Bet& c : candidates) {
      const Reference r = ReferenceVerdict(g, c);
      expected.push_back(r.eliminated);
      expectedYields += r.yields;
    }
    CountingProgress progress;
    const auto result = testing_support::Run(*s, 6, candidates, progress);
    std::vector<bool> eliminated;
    for (uint8_t m : result.marks) eliminated.push_back(m != 0);
    ASSERT_EQ(eliminated, expected) << "round " << round;
    ASSERT_EQ(progress.checkpoints, expectedYields) << "round " << round;
    for (bool e : eliminated) ++(e ? removed : kept);
  }
  // 24 rounds of 30 candidates give 720 verdicts. Requiring over 50 of each kind shows the random
  // groups exercise both keeping and removing.
  EXPECT_GT(kept, 50);
  EXPECT_GT(removed, 50);
}

}  // namespace
}  // namespace brontevaskil

/*
 * These tests check CalculateGuarantees, which takes the candidate draws of a basis (a full system
 * of a number list, a hits level, conditioned or imported draws) and scores every bet against
 * each. Each draw is filed under a row for its best hits, with the row index equal to hits + 6 −
 * k. Each row keeps its draw count, a cumulative percentage of draws at or above it, and per
 * column the fewest and most bets reaching that column's hits. Exact tables are pinned on tiny
 * games, and the engine is compared with CalculateGuaranteesByScan over the same draws. Further
 * tests cover thread counts, refusals, the memory budget, progress checkpoints and stops.
 */
#include "evaluation/guarantee_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "evaluation/guarantee_reference.h"
#include "evaluation_test_support.h"
#include "model/generation.h"
#include "model/memory_budget.h"
#include "model/random_source.h"
#include "support/param_names.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

using testing::NumbersOneTo;
using testing::ScriptedProgress;
using testing::Table;

// A full-system basis over the numbers 1..v: its candidates are every k-number draw from them.
GuaranteeBasis FullBasis(int v) {
  GuaranteeBasis basis;
  basis.kind = GuaranteeBasisKind::FullSystem;
  basis.numberList = NumbersOneTo(v);
  return basis;
}

// Fails the current test on any error or stop, and hands back an empty table when no table came
// out.
GuaranteeTable Calculate(const GuaranteeBasis& basis, const BetTable& bets, int k, int threads = 0) {
  NullProgress progress;
  GuaranteeOptions options;
  options.threads = threads;
  const auto result = CalculateGuarantees(basis, bets, k, progress, options);
  EXPECT_TRUE(result.error.empty()) << result.error.defaultText();
  EXPECT_FALSE(result.stopped);
  return result.table.value_or(GuaranteeTable{});
}

// Expected counts per row (6..0) and, for each row, its cells from column 6 down as
// {min, max}; cells not listed are untouched.
void ExpectRows(const GuaranteeTable& t, const std::array<int32_t, 7>& countsTopDown) {
  for (int r = 6; r >= 0; --r) EXPECT_EQ(t.rows[r].count, countsTopDown[6 - r]) << "row " << r;
}

void ExpectCell(const GuaranteeTable& t, int r, int c, int32_t min, int32_t max) {
  EXPECT_EQ(t.rows[r].cells[c].minimum, min) << "row " << r << " column " << c;
  EXPECT_EQ(t.rows[r].cells[c].maximum, max) << "row " << r << " column " << c;
}

TEST(CalculateGuarantees, SevenNumbersAllSevenBets) {
  BetTable bets;
  NullProgress none;
  GenerateFullSystem(7, 6, bets, none);
  bets.setCoding(BetCoding::Number);  // numbers 1..7 are their own positions
  // The 7 candidate draws each equal one bet, and each shares 5 numbers with the other 6 bets.
  // That gives the 1/1 and 6/6 cells in row 6.
  const auto t = Calculate(FullBasis(7), bets, 6);
  EXPECT_EQ(t.total, 7);
  ExpectRows(t, {7, 0, 0, 0, 0, 0, 0});
  ExpectCell(t, 6, 6, 1, 1);
  ExpectCell(t, 6, 5, 6, 6);
  for (int c = 4; c >= 0; --c) ExpectCell(t, 6, c, 0, 0);
  // All draws sit in row 6, so every row's share of draws at or above it is 100%.
  for (int r = 0; r <= 6; ++r) EXPECT_DOUBLE_EQ(t.rows[r].cumulativePercent, 100.0);
}

TEST(CalculateGuarantees, SevenNumbersOneBet) {
  const auto t = Calculate(FullBasis(7), Table(6, {{1, 2, 3, 4, 5, 6}}), 6);
  EXPECT_EQ(t.total, 7);
  // Only the draw {1..6} matches the bet fully; each of the other six draws replaces one of its
  // numbers with 7 and scores 5 hits.
  ExpectRows(t, {1, 6, 0, 0, 0, 0, 0});
  ExpectCell(t, 6, 6, 1, 1);
  for (int c = 5; c >= 0; --c) ExpectCell(t, 6, c, 0, 0);
  ExpectCell(t, 5, 5, 1, 1);
  for (int c = 4; c >= 0; --c) ExpectCell(t, 5, c, 0, 0);
  ExpectCell(t, 5, 6, kMinimumStart, 0);  // columns above the row are never touched
  EXPECT_NEAR(t.rows[6].cumulativePercent, 100.0 / 7.0, 1e-12);
  for (int r = 5; r >= 0; --r) EXPECT_DOUBLE_EQ(t.rows[r].cumulativePercent, 100.0);
}

TEST(CalculateGuarantees, FourNumbersPerBetUsesRowsSixToTwo) {
  // One bet of 4 among 8 numbers: C(4,h)·C(4,4-h) draws have h hits, in row h+2.
  const auto t = Calculate(FullBasis(8), Table(4, {{1, 2, 3, 4}}), 4);
  EXPECT_EQ(t.total, 70);
  ExpectRows(t, {1, 16, 36, 16, 1, 0, 0});
  ExpectCell(t, 2, 2, 1, 1);  // index 2 is 0 hits: the one bet, missing entirely
  EXPECT_NEAR(t.rows[6].cumulativePercent, 100.0 / 70.0, 1e-12);
  // Rows 6 to 4 hold 1 + 16 + 36 = 53 of the 70 draws.
  EXPECT_NEAR(t.rows[4].cumulativePercent, 53.0 * 100.0 / 70.0, 1e-12);
  EXPECT_DOUBLE_EQ(t.rows[2].cumulativePercent, 100.0);
  for (int r : {1, 0}) {
    EXPECT_EQ(t.rows[r].count, 0);
    // With 4-number bets, indices 1 and 0 would stand for −1 and −2 hits, so they do not exist.
    EXPECT_FALSE(GuaranteeTable::IndexExists(r, 4));
  }
}

TEST(CalculateGuarantees, EightNumbersPerBetLeavesLowDrawsInNoRow) {
  // One bet of 8 among 16 numbers: draws with 0 or 1 hits are in no row.
  const auto t = Calculate(FullBasis(16), Table(8, {{1, 2, 3, 4, 5, 6, 7, 8}}), 8);
  // C(16,8) = 12870 draws. Row 0 is 2 hits, C(8,2)·C(8,6) = 784 draws. The 65 draws with 0 or 1
  // hits (1 + 8·8) fall in no row, so row 0's cumulative stays below 100%.
  EXPECT_EQ(t.total, 12870);
  ExpectRows(t, {1, 64, 784, 3136, 4900, 3136, 784});
  EXPECT_NEAR(t.rows[0].cumulativePercent, 12805.0 * 100.0 / 12870.0, 1e-9);
  EXPECT_LT(t.rows[0].cumulativePercent, 100.0);
  ExpectCell(t, 0, 0, 1, 1);
}

TEST(CalculateGuarantees, HitsLevelTwoFillsOnlyLowRows) {
  GuaranteeBasis basis = FullBasis(7);
  basis.kind = GuaranteeBasisKind::HitsLevel;
  basis.hitsLevel = 2;
  // With hitsLevel 2 the candidates are the C(7,2) = 21 pairs. The 15 pairs within 1..6 score 2
  // hits and the 6 pairs holding 7 score 1.
  const auto t = Calculate(basis, Table(6, {{1, 2, 3, 4, 5, 6}}), 6);
  EXPECT_EQ(t.total, 21);
  ExpectRows(t, {0, 0, 0, 0, 15, 6, 0});
  EXPECT_NEAR(t.rows[2].cumulativePercent, 15.0 * 100.0 / 21.0, 1e-12);
  EXPECT_DOUBLE_EQ(t.rows[1].cumulativePercent, 100.0);
}

TEST(CalculateGuarantees, TranslatesIndexCodedDrawsThroughTheNumberList) {
  // Conditioned draws are positions in the number list 5, 10, 15, ...
  GuaranteeBasis basis;
  basis.kind = GuaranteeBasisKind::Conditioned;
  basis.numberList = {5, 10, 15, 20, 25, 30, 35};
  const BetTable conditioned = Table(6, {{1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 7}}, BetCoding::Index);
  basis.conditioned = &conditioned;
  // The index draws {1..6} and {2..7} map to 5..30 and 10..35, giving 6 and 5 hits against the bet
  // 5..30.
  const auto t = Calculate(basis, Table(6, {{5, 10, 15, 20, 25, 30}}), 6);
  EXPECT_EQ(t.total, 2);
  ExpectRows(t, {1, 1, 0, 0, 0, 0, 0});
}

TEST(CalculateGuarantees, EmptyBasisNeverDivides) {
  GuaranteeBasis basis;
  basis.kind = GuaranteeBasisKind::Imported;
  const BetTable imported(6, BetCoding::Number);
  basis.imported = &imported;
  // With no imported draws the total is 0, and the percentages must stay 0 rather than come from a
  // division by it.
  const auto t = Calculate(basis, Table(6, {{1, 2, 3, 4, 5, 6}}), 6);
  EXPECT_EQ(t.total, 0);
  for (const auto& row : t.rows) EXPECT_EQ(row.cumulativePercent, 0.0);
}

TEST(CalculateGuarantees, RefusesAFullSystemBeyond32Bits) {
  NullProgress progress;
  const auto result =
      CalculateGuarantees(FullBasis(90), Table(12, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}), 12, progress);
  EXPECT_FALSE(result.table.has_value());
  EXPECT_FALSE(result.stopped);
  EXPECT_NE(result.error.defaultText().find("2.147.483.647"), std::string::npos)
      << result.error.defaultText();
}

TEST(CalculateGuarantees, RefusesWhatDoesNotFitInMemory) {
  // The budget is restored right after the call, so the small limit only affects this single
  // calculation. The C(20,6) = 38760 draws cannot fit in it.
  SetMemoryBudgetForTesting(1000);
  NullProgress progress;
  const auto result = CalculateGuarantees(FullBasis(20), Table(6, {{1, 2, 3, 4, 5, 6}}), 6, progress);
  SetMemoryBudgetForTesting(0);
  EXPECT_FALSE(result.table.has_value());
  EXPECT_EQ(result.error.icon, MessageIcon::Error);
  EXPECT_FALSE(result.error.empty());
}

using testing_support::RandomBets;

struct ScanCase {
  int v, k, bets, level;  // level 0 = full system
};

class AgreesWithTheScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(AgreesWithTheScan, SameTableAsTheLiteralScan) {
  const auto c = GetParam();
  RandomSource random;
  // The seed is built from the case's fields, so each case gets its own bets and they repeat on
  // every run.
  random.seed(static_cast<uint64_t>(c.v * 1000 + c.k * 10 + c.level));
  const BetTable bets = RandomBets(random, c.v, c.k, c.bets);
  GuaranteeBasis basis = FullBasis(c.v);
  if (c.level > 0) {
    basis.kind = GuaranteeBasisKind::HitsLevel;
    basis.hitsLevel = c.level;
  }
  NullProgress progress;
  // The reference scan works on the very draws the engine builds for the same basis, and both one
  // and two threads must reproduce its table exactly.
  CandidateDraws candidates = BuildCandidateDraws(basis, c.k, progress);
  const GuaranteeTable expected = CalculateGuaranteesByScan(candidates.draws, bets, c.k);
  EXPECT_EQ(Calculate(basis, bets, c.k, 1), expected);
  EXPECT_EQ(Calculate(basis, bets, c.k, 2), expected);
}

INSTANTIATE_TEST_SUITE_P(SmallSystems, AgreesWithTheScan,
                         ::testing::Values(ScanCase{10, 2, 7, 0}, ScanCase{12, 3, 9, 0},
                                           ScanCase{14, 5, 20, 0}, ScanCase{15, 6, 30, 0},
                                           ScanCase{13, 7, 15, 0}, ScanCase{14, 8, 12, 0},
                                           ScanCase{14, 12, 5, 0}, ScanCase{15, 6, 25, 3},
                                           ScanCase{12, 6, 8, 1}, ScanCase{12, 6, 8, 6}),
                         ::brontevaskil::testing_support::ReadableName{});

TEST(CalculateGuarantees, ImportedDrawsInAnyOrderWithRepeatsAgreeWithTheScan) {
  // An imported list need not be ordered, and a malformed draw may repeat a number: each
  // drawn position still counts once per bet holding it.
  const BetTable imported = Table(6, {{9, 3, 1, 4, 12, 7},
                                      {1, 2, 3, 4, 5, 6},
                                      {5, 5, 6, 7, 8, 9},
                                      {0, 1, 2, 0, 11, 12},
                                      {1, 2, 3, 4, 5, 7}});
  const BetTable bets = Table(6, {{1, 2, 3, 4, 5, 6}, {5, 6, 7, 8, 9, 10}, {2, 4, 6, 8, 10, 12}});
  GuaranteeBasis basis;
  basis.kind = GuaranteeBasisKind::Imported;
  basis.imported = &imported;
  EXPECT_EQ(Calculate(basis, bets, 6), CalculateGuaranteesByScan(imported, bets, 6));
}

TEST(CalculateGuarantees, AnUnorderedNumberListGivesTheSameTable) {
  // Generated draws are only taken as ordered when the number list ascends; a list out of
  // order (or with a number out of range) is sorted first and still scores right.
  RandomSource random;
  random.seed(3);
  const BetTable bets = RandomBets(random, 30, 6, 20);
  GuaranteeBasis ordered = FullBasis(12);
  // Doubling gives the ascending list 2, 4, …, 24, part of it above the 12 numbers of a single bet
  // but within the 30 the bets use.
  for (auto& n : ordered.numberList) n = static_cast<uint8_t>(n * 2);
  GuaranteeBasis shuffled = ordered;
  std::reverse(shuffled.numberList.begin(), shuffled.numberList.end());
  EXPECT_EQ(Calculate(shuffled, bets, 6), Calculate(ordered, bets, 6));
  NullProgress progress;
  EXPECT_TRUE(BuildCandidateDraws(ordered, 6, progress).ordered);
  EXPECT_FALSE(BuildCandidateDraws(shuffled, 6, progress).ordered);
  GuaranteeBasis withZero = ordered;
  // A 0 in the list breaks the ascending order, so the draws are not taken as ordered. The table
  // is checked against a scan of those same draws, since the draw set itself changes.
  withZero.numberList[3] = 0;
  CandidateDraws zeroDraws = BuildCandidateDraws(withZero, 6, progress);
  EXPECT_FALSE(zeroDraws.ordered);
  EXPECT_EQ(Calculate(withZero, bets, 6), CalculateGuaranteesByScan(zeroDraws.draws, bets, 6));
}

TEST(CalculateGuarantees, WorkersGiveTheSingleThreadTable) {
  RandomSource random;
  random.seed(42);
  const BetTable bets = RandomBets(random, 22, 6, 60);
  const auto one = Calculate(FullBasis(22), bets, 6, 1);  // 74,613 draws: several chunks
  EXPECT_EQ(one.total, 74613);
  // Any split over 2 to 4 workers must merge into the same table as one thread.
  for (int threads : {2, 3, 4}) EXPECT_EQ(Calculate(FullBasis(22), bets, 6, threads), one) << threads;
}

TEST(CalculateGuarantees, SmallRunsNeverReachACheckpoint) {
  ScriptedProgress progress(1);
  const auto result =
      CalculateGuarantees(FullBasis(9), Table(6, {{1, 2, 3, 4, 5, 6}}), 6, progress);  // 84 draws
  EXPECT_EQ(progress.checkpoints, 0);
  EXPECT_TRUE(result.table.has_value());
}

TEST(CalculateGuarantees, ChecksEveryThreeHundredDraws) {
  ScriptedProgress progress;
  GuaranteeOptions single;
  single.threads = 1;
  const auto result = CalculateGuarantees(FullBasis(12), Table(6, {{1, 2, 3, 4, 5, 6}}), 6, progress, single);
  // C(12,6) = 924 draws give checkpoints at draws 300, 600 and 900. The last one reports
  // 900·100/924, which is 97 in integer arithmetic.
  EXPECT_EQ(progress.checkpoints, 924 / 300);
  EXPECT_EQ(progress.lastPercent, 900 * 100 / 924);
  EXPECT_TRUE(result.table.has_value());
}

// Threads, and the checkpoint that asks for the stop: the first falls while the 74,613
// draws are generated (one every 2000, 37 in all), the 38th is the first one while they are
// scored (workers may pass several checkpoints before the calling thread sees them).
class StopAtCheckpoint : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(StopAtCheckpoint, GivesNoTable) {
  // Each pair is threads and the checkpoint that requests the stop. The checkpoint count must
  // equal it, so no further checkpoint is counted after the stop.
  const int stopAt = GetParam().second;
  ScriptedProgress progress(stopAt);
  GuaranteeOptions options;
  options.threads = GetParam().first;
  const auto result =
      CalculateGuarantees(FullBasis(22), Table(6, {{1, 2, 3, 4, 5, 6}}), 6, progress, options);
  EXPECT_TRUE(result.stopped);
  EXPECT_FALSE(result.table.has_value());
  EXPECT_EQ(progress.checkpoints, stopAt);
}

INSTANTIATE_TEST_SUITE_P(Threads, StopAtCheckpoint,
                         ::testing::Values(std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 38},
                                           std::pair{2, 38}),
                         ::brontevaskil::testing_support::ReadableName{});

TEST(CalculateGuarantees, LargeTablesAlsoCheckWithinFewDraws) {
  // 2,000 bets: the bet budget of a checkpoint is spent in 195 draws, before 300.
  RandomSource random;
  random.seed(7);
  const BetTable bets = RandomBets(random, 12, 6, 2000);
  ScriptedProgress progress;
  GuaranteeOptions single;
  single.threads = 1;
  CalculateGuarantees(FullBasis(12), bets, 6, progress, single);
  // Integer division gives 924/195 = 4, so checkpoints fall at draws 195, 390, 585 and 780.
  EXPECT_EQ(progress.checkpoints, 924 / 195);
}

}  // namespace
}  // namespace brontevaskil

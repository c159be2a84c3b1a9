// The engine: order of the filters, counting, stop, K other than 6, yields, index coding.
#include "filters/apply_filters.h"

#include <gtest/gtest.h>

#include "filter_test_support.h"
#include "model/generation.h"

namespace brontevaskil {
namespace {

using testing_support::Bet;
using testing_support::CountingProgress;

// Every six-number bet of the numbers 1..v, index-coded, with the identity number list.
struct FullSystem {
  BetTable table;
  std::vector<uint8_t> numbers;
  explicit FullSystem(int v, int k = 6) {
    NullProgress progress;
    EXPECT_TRUE(GenerateFullSystem(v, k, table, progress).ok());
    for (int n = 1; n <= v; ++n) numbers.push_back(static_cast<uint8_t>(n));
  }
  ApplyFiltersResult run(FilterSettings& s, ProgressReporter& progress) const {
    return ApplyFilters({table, table.count(), static_cast<int16_t>(table.width()), numbers, s, progress});
  }
};

TEST(ApplyFilters, AllFiltersOffEliminateNothingAndReportNoFilter) {
  auto s = testing_support::Fresh();
  CountingProgress progress;
  const auto r = testing_support::Run(*s, 6, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}, progress);
  EXPECT_EQ(r.eliminated, 0);
  EXPECT_EQ(r.counts, EliminationCounts{});
  EXPECT_TRUE(progress.filters.empty());
  EXPECT_FALSE(r.stopped);
  EXPECT_EQ(r.marks, (EliminatedMarks{0, 0}));
}

TEST(ApplyFilters, FirstRejectingFilterCountsTheBet) {
  auto s = testing_support::Fresh();
  SetEnabled(*s, FilterId::ALTOSBAJOS, true);
  s->altosBajos.Altos.flags[0] = 1;  // no number above 24
  SetEnabled(*s, FilterId::SUMAS, true);
  s->sumas[0] = {0, 30};
  CountingProgress progress;
  const auto r = testing_support::Run(*s, 6,
                                      {{1, 2, 3, 4, 5, 40},  // both reject: ALTOSBAJOS takes it
                                       {1, 2, 3, 4, 5, 24},  // SUMAS only (39)
                                       {1, 2, 3, 4, 5, 6}},  // passes (21)
                                      progress);
  EXPECT_EQ(r.counts[FilterId::ALTOSBAJOS], 1);
  EXPECT_EQ(r.counts[FilterId::SUMAS], 1);
  EXPECT_EQ(r.eliminated, 2);
  EXPECT_EQ(r.marks, (EliminatedMarks{1, 1, 0}));
  EXPECT_EQ(progress.filters, (std::vector<FilterId>{FilterId::ALTOSBAJOS, FilterId::SUMAS}));
}

TEST(ApplyFilters, OneBetReportsNoFilterButStillFilters) {
  auto s = testing_support::Fresh();
  SetEnabled(*s, FilterId::PARESIMPARES, true);
  s->ParesActivos.flags[0] = 1;
  CountingProgress progress;
  const auto r = testing_support::Run(*s, 6, {{1, 2, 3, 4, 5, 6}}, progress);
  EXPECT_TRUE(progress.filters.empty());
  EXPECT_EQ(r.counts[FilterId::PARESIMPARES], 1);
}

TEST(ApplyFilters, KOtherThanSixClearsTheSixNumberFiltersForGood) {
  auto s = testing_support::Fresh();
  for (FilterId id : kAllFilters) SetEnabled(*s, id, true);
  s->distancias.intervals[5] = {40, 48};  // would reject every bet below
  s->HomologosAcertados.flags[6] = 1;
  CountingProgress progress;
  const auto r = testing_support::Run(*s, 5, {{1, 2, 3, 4, 5}}, progress);
  for (FilterId id :
       {FilterId::DISTANCIAS, FilterId::POSICIONES, FilterId::HOMOLOGOS, FilterId::GRUPOSDEAPUESTAS}) {
    EXPECT_FALSE(IsEnabled(*s, id)) << FilterName(id);
    EXPECT_EQ(r.counts[id], 0);
  }
  EXPECT_EQ(EnabledCount(*s), 8);
  EXPECT_EQ(s->distancias.intervals[5].minimum, 40);  // the settings themselves stay
  // TERMINACIONES still applies its default ending-sum range: 1+2+3+4+5 = 15 passes
  EXPECT_EQ(r.eliminated, 0);
}

TEST(ApplyFilters, IndexCodedTableIsReadThroughTheNumberList) {
  // positions 1..6 stand for the numbers 44..49
  BetTable table(6, BetCoding::Index);
  const uint8_t bet[6] = {1, 2, 3, 4, 5, 6};
  table.append(bet);
  const std::vector<uint8_t> numbers = {44, 45, 46, 47, 48, 49};
  auto s = testing_support::Fresh();
  SetEnabled(*s, FilterId::SUMAS, true);
  s->sumas[0] = {279, 279};
  NullProgress progress;
  auto r = ApplyFilters({table, 1, 6, numbers, *s, progress});
  EXPECT_EQ(r.eliminated, 0);
  s->sumas[0] = {21, 21};
  r = ApplyFilters({table, 1, 6, numbers, *s, progress});
  EXPECT_EQ(r.eliminated, 1);
}

TEST(ApplyFilters, TableThatDoesNotMatchIsNotRead) {
  BetTable table(5, BetCoding::Number);
  auto s = testing_support::Fresh();
  SetEnabled(*s, FilterId::SUMAS, true);
  s->sumas[0] = {1, 1};
  NullProgress progress;
  const std::vector<uint8_t> none;
  const auto r = ApplyFilters({table, 10, 6, none, *s, progress});  // width 5, no bets
  EXPECT_EQ(r.eliminated, 0);
  EXPECT_EQ(r.marks.size(), 10u);
}

TEST(ApplyFilters, YieldsEvery3000BetsInEveryScan) {
  const FullSystem system(16);  // 8008 bets: two yields per scan
  auto s = testing_support::Fresh();
  SetEnabled(*s, FilterId::GRUPOS, true);
  for (int g = 0; g < 3; ++g) {
    s->grupos[g].members[g + 1] = 1;
    s->grupos[g].aciertos.flags[0] = s->grupos[g].aciertos.flags[1] = 1;
  }
  CountingProgress progress;
  const auto r = system.run(*s, progress);
  EXPECT_FALSE(r.stopped);
  EXPECT_EQ(progress.checkpoints, 1 + 3 * 2);  // one before the filter, two per group scan
}

TEST(ApplyFilters, BelowThreeThousandBetsOnlyYieldsBetweenFilters) {
  const FullSystem system(12);  // 924 bets
  auto s = testing_support::Fresh();
  SetEnabled(*s, FilterId::ALTOSBAJOS, true);
  SetEnabled(*s, FilterId::SUMAS, true);
  s->sumas[0] = {1, 40};
  CountingProgress progress(2);  // stop asked for before SUMAS
  const auto r = system.run(*s, progress);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(progress.checkpoints, 2);
  EXPECT_EQ(r.counts[FilterId::SUMAS], 0);
  EXPECT_EQ(r.eliminated, 0);
}

TEST(ApplyFilters, StopInsideGruposKeepsItsMarksButNotItsCountAndSkipsTheRest) {
  const FullSystem system(16);
  auto s = testing_support::Fresh();
  SetEnabled(*s, FilterId::ALTOSBAJOS, true);
  s->altosBajos.Bajos.flags[6] = 1;  // every bet of 1..16 is all low: nothing eliminated
  SetEnabled(*s, FilterId::GRUPOS, true);
  for (int g = 0; g < 6; ++g) {
    s->grupos[g].members[g + 1] = 1;
    s->grupos[g].aciertos.flags[0] = 1;  // rejects every bet holding number g + 1
  }
  SetEnabled(*s, FilterId::SUMAS, true);
  s->sumas[0] = {1, 2};
  // checkpoints: 1 before ALTOSBAJOS, 2 in its scan, 1 before GRUPOS, then 2 per group scan;
  // the first checkpoint of the fifth group's scan is number 4 + 4 * 2 + 1 = 13
  CountingProgress progress(13);
  const auto r = system.run(*s, progress);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.counts[FilterId::GRUPOS], 0);
  EXPECT_EQ(r.counts[FilterId::SUMAS], 0);
  EXPECT_EQ(r.eliminated, 0);
  // groups 1..4 marked every bet holding 1, 2, 3 or 4
  int32_t marked = 0;
  for (uint8_t m : r.marks) marked += m;
  // (the C(12,6) bets avoiding 1..4 come last, after the fifth scan stopped at bet 3000)
  EXPECT_EQ(marked, 8008 - 924);
  ASSERT_FALSE(progress.filters.empty());
  EXPECT_EQ(progress.filters.back(), FilterId::GRUPOS);
}

TEST(ApplyFilters, CountsAddUpAcrossGroupScans) {
  const FullSystem system(16);
  auto s = testing_support::Fresh();
  SetEnabled(*s, FilterId::GRUPOS, true);
  for (int g = 0; g < 2; ++g) {
    s->grupos[g].members[g + 1] = 1;
    s->grupos[g].aciertos.flags[0] = 1;
  }
  NullProgress progress;
  const auto r = system.run(*s, progress);
  EXPECT_EQ(r.counts[FilterId::GRUPOS], 8008 - 3003);  // C(14,6) bets avoid 1 and 2
  EXPECT_EQ(r.eliminated, r.counts.total());
}

}  // namespace
}  // namespace brontevaskil

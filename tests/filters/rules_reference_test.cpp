// Every single-bet rule against a plain transcription of its definition, over whole small
// systems (numbers above 49 included) and random settings, one filter at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "filter_test_support.h"
#include "filters/figure.h"
#include "model/generation.h"
#include "model/sort_range.h"
#include "support/param_names.h"

namespace brontevaskil {
namespace {

using testing_support::Bet;

bool RejectedBy(const CountSet& set, int k, int count) {
  return set.inUse(k) && !set.accepts(count);
}

bool FigureRejects(const int* counts, int size, FigureTable table, const auto& figures) {
  if (!figures.inUse()) return false;
  const int figure = ClassifyFigure(FigureText(counts, size), table);
  return figure != 0 && !figures.has(figure);
}

// The definition of each rule, for one bet of K ascending numbers.
bool ReferenceRejects(FilterId id, const FilterSettings& s, const Bet& x) {
  const int k = static_cast<int>(x.size());
  switch (id) {
    case FilterId::ALTOSBAJOS: {
      const int high = static_cast<int>(std::count_if(x.begin(), x.end(), [](int n) { return n > 24; }));
      return RejectedBy(s.altosBajos.Altos, k, high) || RejectedBy(s.altosBajos.Bajos, k, k - high);
    }
    case FilterId::DECENAS: {
      int c[5] = {};
      for (int n : x)
        if (n <= 49) ++c[n / 10];
      if (FigureRejects(c, 5, FigureTable::DecadesAndRuns, s.decenas.FigurasDecenas)) return true;
      for (int d = 0; d < 5; ++d)
        if (RejectedBy(s.decenas.decade(d), k, c[d])) return true;
      return false;
    }
    case FilterId::DISTANCIAS: {
      double g[5];
      for (int i = 0; i < 5; ++i) g[i] = x[i + 1] - x[i];
      if (s.distancias.DistanciasOrdenadas == 1) SortRange(g, 0, 4);
      for (int i = 0; i < 6; ++i) {
        const Interval16& in = s.distancias.intervals[i];
        const double gap = i < 5 ? g[i] : x[5] - x[0];
        if (in.inUse() && (gap < in.minimum || gap > in.maximum)) return true;
      }
      return false;
    }
    case FilterId::PARESIMPARES: {
      const int even = static_cast<int>(std::count_if(x.begin(), x.end(), [](int n) { return n % 2 == 0; }));
      return RejectedBy(s.ParesActivos, k, even);
    }
    case FilterId::SEGUIDOS: {
      int runs[12];
      int count = 0;
      int run = 1;
      int longest = 1;
      for (int i = 1; i < k; ++i) {
        if (x[i] == x[i - 1] + 1) {
          longest = std::max(longest, ++run);
        } else {
          runs[count++] = run;
          run = 1;
        }
      }
      runs[count++] = run;
      if (FigureRejects(runs, count, FigureTable::DecadesAndRuns, s.seguidos.FigurasSeguidos)) return true;
      return RejectedBy(s.seguidos.NumerosSeguidos, k, longest);
    }
    case FilterId::SUMAS: {
      int sum = 0;
      for (int n : x) sum += n;
      bool any = false;
      for (const Interval16& in : s.sumas) {
        if (!in.inUse()) continue;
        any = true;
        if (in.minimum <= sum && sum <= in.maximum) return false;
      }
      return any;
    }
    case FilterId::TERMINACIONES: {
      int c[10] = {};
      int sum = 0;
      for (int n : x)
        if (n <= 49) ++c[n % 10], sum += n % 10;
      if (FigureRejects(c, 10, FigureTable::Endings, s.terminaciones.FigurasTerminaciones)) return true;
      if (sum < s.terminaciones.SumaTerminacionesMinima || sum > s.terminaciones.SumaTerminacionesMaxima)
        return true;
      for (int d = 0; d < 10; ++d)
        if (RejectedBy(s.terminaciones.TerminadosEn[d], k, c[d])) return true;
      return false;
    }
    case FilterId::POSICIONES:
      for (int i = 0; i < 6; ++i)
        if (s.posiciones[i].inUse() && (x[i] > 49 || !s.posiciones[i].numbers[x[i]])) return true;
      return false;
    case FilterId::HOMOLOGOS: {
      if (!s.HomologosAcertados.inUse(k)) return false;
      int c[9] = {};
      for (int n : x)
        if (n <= 49) ++c[(n - 1) % 9];
      for (int cls = 0; cls < 9; ++cls)
        if (s.HomologosAcertados.accepts(c[cls])) return false;
      return true;
    }
    default:
      return false;
  }
}

void RandomFlags(std::mt19937& rng, CountSet& set, int k) {
  const bool use = rng() % 4 != 0;
  for (int c = 0; c <= k; ++c) set.flags[c] = use && rng() % 2;
}

template <typename Figures>
void RandomFigures(std::mt19937& rng, Figures& f) {
  const bool use = rng() % 2;
  for (int i = 1; i <= Figures::kSize; ++i) f.set(i, use && rng() % 3 == 0);
}

void Randomise(std::mt19937& rng, FilterSettings& s, int k) {
  RandomFlags(rng, s.altosBajos.Bajos, k);
  RandomFlags(rng, s.altosBajos.Altos, k);
  for (int d = 0; d < 5; ++d) RandomFlags(rng, s.decenas.decade(d), k);
  RandomFigures(rng, s.decenas.FigurasDecenas);
  for (auto& in : s.distancias.intervals)
    in = rng() % 2 ? Interval16{static_cast<int16_t>(rng() % 5), static_cast<int16_t>(rng() % 40)}
                   : Interval16{};
  s.distancias.DistanciasOrdenadas = static_cast<int16_t>(rng() % 2);
  RandomFlags(rng, s.ParesActivos, k);
  RandomFlags(rng, s.seguidos.NumerosSeguidos, k);
  s.seguidos.NumerosSeguidos.flags[0] = 0;
  RandomFigures(rng, s.seguidos.FigurasSeguidos);
  for (auto& in : s.sumas)
    in = rng() % 3 == 0
             ? Interval16{static_cast<int16_t>(rng() % 200), static_cast<int16_t>(100 + rng() % 250)}
             : Interval16{};
  for (auto& set : s.terminaciones.TerminadosEn) {
    set.clear();
    if (rng() % 4 == 0) RandomFlags(rng, set, k);
  }
  RandomFigures(rng, s.terminaciones.FigurasTerminaciones);
  s.terminaciones.SumaTerminacionesMinima = static_cast<uint8_t>(rng() % 12);
  s.terminaciones.SumaTerminacionesMaxima = static_cast<uint8_t>(15 + rng() % 40);
  for (auto& p : s.posiciones) {
    const bool use = rng() % 2;
    for (int n = 1; n <= 49; ++n) p.numbers[n] = use && rng() % 2;
  }
  RandomFlags(rng, s.HomologosAcertados, k);
  s.HomologosAcertados.flags[0] = 0;
}

struct System {
  int k;
  std::vector<uint8_t> numbers;
};

class RuleReferenceTest : public ::testing::TestWithParam<System> {};

TEST_P(RuleReferenceTest, EveryBetAsDefined) {
  const System& sys = GetParam();
  BetTable table;
  NullProgress progress;
  ASSERT_TRUE(GenerateFullSystem(static_cast<int>(sys.numbers.size()), sys.k, table, progress).ok());
  std::vector<Bet> bets;
  for (int32_t b = 1; b <= table.count(); ++b) {
    Bet x;
    for (int p = 1; p <= sys.k; ++p) x.push_back(sys.numbers[table.at(b, p) - 1]);
    bets.push_back(x);
  }
  std::mt19937 rng(sys.k * 1000 + sys.numbers.back());
  std::array<int64_t, kFilterCount> eliminated{};  // over all rounds, to show the cases bite
  for (int round = 0; round < 12; ++round) {
    auto settings = testing_support::Fresh();
    Randomise(rng, *settings, sys.k);
    for (FilterId id : kAllFilters) {
      if (id == FilterId::GRUPOS || id == FilterId::GRUPOSRELACIONADOS || id == FilterId::GRUPOSDEAPUESTAS)
        continue;
      if (sys.k != 6 && RequiresSixNumbers(id)) continue;
      auto s = std::make_unique<FilterSettings>(*settings);
      s->enabled.fill(0);
      SetEnabled(*s, id, true);
      const auto r =
          ApplyFilters({table, table.count(), static_cast<int16_t>(sys.k), sys.numbers, *s, progress});
      int32_t mismatches = 0;
      int32_t expectedCount = 0;
      for (size_t b = 0; b < bets.size(); ++b) {
        const bool expected = ReferenceRejects(id, *s, bets[b]);
        expectedCount += expected;
        mismatches += expected != (r.marks[b] != 0);
      }
      EXPECT_EQ(mismatches, 0) << FilterName(id) << " round " << round;
      EXPECT_EQ(r.counts[id], expectedCount) << FilterName(id) << " round " << round;
      eliminated[FilterIndex(id)] += expectedCount;
    }
  }
  for (FilterId id : kAllFilters) {
    if (id == FilterId::GRUPOS || id == FilterId::GRUPOSRELACIONADOS || id == FilterId::GRUPOSDEAPUESTAS)
      continue;
    if (sys.k != 6 && RequiresSixNumbers(id)) continue;
    EXPECT_GT(eliminated[FilterIndex(id)], 0) << FilterName(id);
    EXPECT_LT(eliminated[FilterIndex(id)], 12 * static_cast<int64_t>(bets.size())) << FilterName(id);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Systems, RuleReferenceTest,
    ::testing::Values(System{6, {1, 3, 9, 10, 11, 12, 19, 20, 24, 25, 33, 40, 41, 49, 50, 61, 90}},
                      System{5, {1, 2, 10, 20, 21, 22, 30, 40, 45, 46, 47, 48, 49, 55, 77}},
                      System{8, {1, 2, 3, 7, 9, 10, 14, 18, 25, 29, 33, 36, 42, 47, 49}}),
    ::brontevaskil::testing_support::ReadableName{});

}  // namespace
}  // namespace brontevaskil

/*
 * Runs ComputeSystem end to end through a ComputeSetup, which bundles filters, reduction options,
 * a random source and a recording progress reporter. The tests cover each way a run can end: not
 * started, done, no bets left, conditioned only, stopped, counted only and failed. Base and
 * FirstNumbers mark the numbers of a base combination. Texts joins the messages' default texts
 * with '|' so a whole message list compares in one check. StopAfter records every phase and bet
 * count the run reports. Counts are checked against binomial coefficients, and coverage is checked
 * by brute force.
 */
#include "pipeline/compute_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <initializer_list>

#include "model/generation.h"

namespace brontevaskil {
namespace {

class StopAfter : public ProgressReporter {
 public:
  explicit StopAfter(int calls) : calls_(calls) {}
  void setProgress(int) override {}
  // With calls = 0 the first checkpoint already asks for a stop, and with 1 the second one does.
  // With a negative value the short circuit keeps seen_ from ever advancing, so no stop is asked.
  bool checkpoint() override { return calls_ >= 0 && ++seen_ > calls_; }
  void setPhase(RunPhase phase) override { phases.push_back(phase); }
  void setBetCount(int32_t count) override { betCounts.push_back(count); }
  std::vector<RunPhase> phases;
  std::vector<int32_t> betCounts;

 private:
  int calls_;
  int seen_ = 0;
};

BaseCombination Base(std::initializer_list<int> numbers, int k = 6) {
  BaseCombination base;
  base.k = static_cast<int16_t>(k);
  base.highestNumber = 90;
  // marked is indexed by the number itself, so Base({3, 8}) sets marked[3] and marked[8].
  for (int n : numbers) base.marked[n] = true;
  return base;
}

BaseCombination FirstNumbers(int v, int k = 6) {
  BaseCombination base;
  base.k = static_cast<int16_t>(k);
  base.highestNumber = 90;
  for (int n = 1; n <= v; ++n) base.marked[n] = true;
  return base;
}

struct ComputeSetup {
  FilterSettings filters;
  ReductionOptions options;
  RandomSource random;
  // -1 means checkpoint never asks for a stop; a test that wants a stop assigns another StopAfter
  // before computing.
  StopAfter progress{-1};
  bool toDisk = false;
  const BetTable* imported = nullptr;

  // Filters start from their reset state, so only the filters a test enables take part.
  ComputeSetup() { ResetFilterSettings(filters); }
  ComputeResult compute(const BaseCombination& base) {
    // The setup's filters object itself is passed in, so a run that switches a filter off is
    // visible to the test afterwards, as the GRUPOSDEAPUESTAS and DISTANCIAS tests rely on.
    return ComputeSystem({base, filters, options, imported, toDisk, random, progress, {}});
  }
};

std::string Texts(const ComputeResult& r) {
  std::string out;
  for (const auto& m : r.messages) out += m.defaultText() + "|";
  return out;
}

TEST(ComputeSystem, TooFewNumbersChangesNothing) {
  ComputeSetup run;
  // Five marked numbers cannot form one bet of six, so the run only warns and reports no phase at
  // all.
  const auto r = run.compute(FirstNumbers(5));
  EXPECT_EQ(r.ending, ComputeEnding::NotStarted);
  EXPECT_FALSE(r.replacesTables());
  EXPECT_EQ(Texts(r), "AVISO : DEBE SELECCIONAR MINIMO 6 NUMEROS|");
  EXPECT_EQ(r.messages[0].icon, MessageIcon::Warning);
  EXPECT_TRUE(run.progress.phases.empty());
}

TEST(ComputeSystem, LevelNAtFullPercentageIsNotReduced) {
  ComputeSetup run;
  // Eight numbers give C(8,6) = 28 bets. With default options no reduction runs, and the reduced
  // table comes back number-coded while the conditioned one stays index-coded. That is why
  // conditioned.at(1, 1) is position 1 rather than the number 3.
  const auto r = run.compute(Base({3, 8, 11, 20, 33, 41, 45, 49}));
  ASSERT_EQ(r.ending, ComputeEnding::Done);
  EXPECT_TRUE(r.messages.empty());
  EXPECT_FALSE(r.reductionRan);
  EXPECT_TRUE(r.allPresent);
  EXPECT_EQ(r.initialCount, 28);
  EXPECT_EQ(r.conditionedCount, 28);
  EXPECT_EQ(r.reducedCount, 28);
  EXPECT_EQ(r.conditioned.coding(), BetCoding::Index);
  EXPECT_EQ(r.reduced.coding(), BetCoding::Number);
  ASSERT_EQ(r.reduced.count(), 28);
  const uint8_t first[] = {3, 8, 11, 20, 33, 41};
  const uint8_t last[] = {11, 20, 33, 41, 45, 49};
  // Bets are numbered from 1. The first is the six lowest numbers and the last the six highest,
  // which shows generation order.
  EXPECT_TRUE(std::equal(first, first + 6, r.reduced.bet(1)));
  EXPECT_TRUE(std::equal(last, last + 6, r.reduced.bet(28)));
  EXPECT_EQ(r.conditioned.at(1, 1), 1);
  ASSERT_FALSE(run.progress.phases.empty());
  EXPECT_EQ(run.progress.phases.front(), RunPhase::Generating);
}

TEST(ComputeSystem, LowerPercentageOrLevelAsksForReduction) {
  struct Case {
    int16_t tipo, porcentaje, bets;
    bool reduces;
  };
  // Only the last case, Tipo 0 at 100 % with no bet count, skips the reduction. With no filter on,
  // nine numbers always give C(9,6) = 84 conditioned bets.
  for (const Case c :
       {Case{0, 90, 0, true}, Case{1, 100, 0, true}, Case{0, 100, 1, true}, Case{0, 100, 0, false}}) {
    ComputeSetup run;
    run.options.Tipo = c.tipo;
    run.options.Porcentaje = c.porcentaje;
    run.options.ActivarNumeroApuestas = c.bets;
    run.options.ActivarCiclos = 0;  // one pass; with cycles a percentage run goes on until stopped
    const auto r = run.compute(FirstNumbers(9));
    EXPECT_EQ(r.reductionRan, c.reduces) << c.tipo << " " << c.porcentaje << " " << c.bets;
    EXPECT_EQ(r.conditionedCount, 84);
  }
}

TEST(ComputeSystem, FiltersRemovingEveryBetEndWithZeroCounts) {
  ComputeSetup run;
  SetEnabled(run.filters, FilterId::PARESIMPARES, true);
  // All seven bets of C(7,6) hold six even numbers, so every one is removed and the run stops with
  // message FPRINCIPAL0025.
  run.filters.ParesActivos.flags[0] = 1;  // no even number, on a base of even numbers only
  const auto r = run.compute(Base({2, 4, 6, 8, 10, 12, 14}));
  EXPECT_EQ(r.ending, ComputeEnding::NoBetsLeft);
  EXPECT_EQ(Texts(r), "ERROR: Se han generado 0 apuestas después de condicionar, cambie las condiciones|");
  EXPECT_EQ(r.messages[0].parts[0].id, "FPRINCIPAL0025");
  EXPECT_EQ(r.initialCount, 7);
  EXPECT_EQ(r.conditionedCount, 0);
  EXPECT_EQ(r.reducedCount, 0);
  EXPECT_TRUE(r.conditioned.empty());
  EXPECT_TRUE(r.reduced.empty());
  EXPECT_EQ(r.eliminations[FilterId::PARESIMPARES], 7);
}

TEST(ComputeSystem, SurvivorsKeepTheirOrder) {
  ComputeSetup run;
  SetEnabled(run.filters, FilterId::PARESIMPARES, true);
  run.filters.ParesActivos.flags[3] = 1;  // exactly three even numbers
  const auto r = run.compute(FirstNumbers(8));
  ASSERT_EQ(r.ending, ComputeEnding::Done);
  EXPECT_FALSE(r.allPresent);
  // 1..8 holds four even numbers: C(4,3)·C(4,3) = 16 bets of 28 keep three
  EXPECT_EQ(r.conditionedCount, 16);
  // 28 - 16 = 12 bets removed by this one filter.
  EXPECT_EQ(r.eliminations[FilterId::PARESIMPARES], 12);
  // Each survivor must compare strictly greater than the one before, so filtering keeps the
  // generation order.
  for (int32_t b = 1; b <= r.reduced.count(); ++b) {
    int even = 0;
    for (int p = 1; p <= 6; ++p) even += r.reduced.at(b, p) % 2 == 0;
    EXPECT_EQ(even, 3);
    if (b > 1) {
      EXPECT_TRUE(std::lexicographical_compare(r.reduced.bet(b - 1), r.reduced.bet(b - 1) + 6,
                                               r.reduced.bet(b), r.reduced.bet(b) + 6));
    }
  }
}

TEST(ComputeSystem, ExactCountLargerThanConditionedKeepsConditioned) {
  ComputeSetup run;
  run.options.ActivarNumeroApuestas = 1;
  run.options.ApuestasExactas = 1;
  // Asking for eight bets when only C(7,6) = 7 exist keeps those seven as the conditioned result.
  // The reduced table stays empty, with message FPRINCIPAL0038.
  run.options.NuApuestas = 8;
  const auto r = run.compute(FirstNumbers(7));
  EXPECT_EQ(r.ending, ComputeEnding::ConditionedOnly);
  EXPECT_EQ(r.messages.at(0).parts[0].id, "FPRINCIPAL0038");
  EXPECT_EQ(r.conditionedCount, 7);
  EXPECT_EQ(r.conditioned.count(), 7);
  EXPECT_EQ(r.reducedCount, 0);
  EXPECT_TRUE(r.reduced.empty());
  EXPECT_FALSE(r.reductionRan);
}

TEST(ComputeSystem, ReductionCoversEveryConditionedBet) {
  ComputeSetup run;
  run.options.Tipo = 1;
  run.options.ActivarCiclos = 0;
  // With k = 3 on nine numbers there are C(9,3) = 84 bets, and Tipo 1 must leave every triple
  // sharing two numbers with some chosen bet.
  const BaseCombination base = FirstNumbers(9, 3);
  const auto r = run.compute(base);
  ASSERT_EQ(r.ending, ComputeEnding::Done);
  EXPECT_TRUE(r.reductionRan);
  EXPECT_EQ(r.cycles, 1);
  ASSERT_GT(r.reducedCount, 0);
  // Below 84 shows the reduction actually removed bets.
  EXPECT_LT(r.reducedCount, 84);
  EXPECT_EQ(r.reduced.count(), r.reducedCount);
  // the pairs of the chosen bets meet every three numbers: at least those inside two groups
  // of five and four (10 + 6), three to a bet
  EXPECT_EQ(r.lowerBound, 6);
  EXPECT_LE(r.lowerBound, r.reducedCount);
  // every bet of C(9,3) shares at least two numbers with a chosen bet
  for (int a = 1; a <= 9; ++a)
    for (int b = a + 1; b <= 9; ++b)
      for (int c = b + 1; c <= 9; ++c) {
        bool covered = false;
        // The search stops at the first chosen bet sharing two of a, b, c.
        for (int32_t i = 1; i <= r.reduced.count() && !covered; ++i) {
          int shared = 0;
          for (int p = 1; p <= 3; ++p)
            shared += r.reduced.at(i, p) == a || r.reduced.at(i, p) == b || r.reduced.at(i, p) == c;
          covered = shared >= 2;
        }
        EXPECT_TRUE(covered) << a << " " << b << " " << c;
      }
}

TEST(ComputeSystem, ExactCountTopsUpTheReduction) {
  ComputeSetup run;
  run.options.Tipo = 2;
  run.options.ActivarNumeroApuestas = 1;
  run.options.ApuestasExactas = 1;
  // Tipo 2 on ten numbers with an exact count of 40: the run adjusts the reduced table to exactly
  // 40 bets, and Adjusting is the last phase reported.
  run.options.NuApuestas = 40;
  run.options.ActivarCiclos = 0;
  const auto r = run.compute(FirstNumbers(10));
  ASSERT_EQ(r.ending, ComputeEnding::Done) << Texts(r);
  EXPECT_TRUE(r.exactCountAdjusted);
  EXPECT_EQ(r.reducedCount, 40);
  EXPECT_EQ(r.reduced.count(), 40);
  // the phases of the run, in order; the conditioned count is reported when the filters end
  const std::vector<RunPhase> first{RunPhase::Generating, RunPhase::Filtering, RunPhase::Filtered,
                                    RunPhase::Reducing};
  // The +1 leaves room for Adjusting after the four leading phases.
  ASSERT_GE(run.progress.phases.size(), first.size() + 1);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), run.progress.phases.begin()));
  EXPECT_EQ(run.progress.phases.back(), RunPhase::Adjusting);
  ASSERT_FALSE(run.progress.betCounts.empty());
  EXPECT_EQ(run.progress.betCounts.front(), 210);  // C(10,6), nothing filtered
}

TEST(ComputeSystem, ExactCountRefusedAbove49) {
  ComputeSetup run;
  run.options.ActivarNumeroApuestas = 1;
  run.options.ApuestasExactas = 1;
  run.options.NuApuestas = 2;
  // Per the test name, exact counts are refused above 49, and the 60 in the base triggers that.
  // The run keeps the conditioned bets, raises one error and skips the reduction.
  const auto r = run.compute(Base({1, 2, 3, 4, 5, 6, 60}));
  EXPECT_EQ(r.ending, ComputeEnding::ConditionedOnly);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].icon, MessageIcon::Error);
  EXPECT_FALSE(r.reductionRan);
  EXPECT_EQ(r.reducedCount, 0);
}

TEST(ComputeSystem, StopLeavesOnlyTheInitialCount) {
  // stops at the first checkpoint after the table was built, before or during the filters
  for (int calls : {0, 1}) {
    ComputeSetup run;
    // calls 0 stops at the first checkpoint and 1 at the second. Either way C(10,6) = 210 bets
    // were counted but no table survives, yet replacesTables is true, unlike the run that never
    // started.
    run.progress = StopAfter(calls);
    SetEnabled(run.filters, FilterId::PARESIMPARES, true);
    run.filters.ParesActivos.flags[3] = 1;
    const auto r = run.compute(FirstNumbers(10));
    EXPECT_EQ(r.ending, ComputeEnding::Stopped) << calls;
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(r.initialCount, 210);
    EXPECT_EQ(r.conditionedCount, 0);
    EXPECT_EQ(r.reducedCount, 0);
    EXPECT_TRUE(r.conditioned.empty());
    EXPECT_TRUE(r.reduced.empty());
    EXPECT_TRUE(r.replacesTables());
  }
}

TEST(ComputeSystem, GenerateToDiskOnlyCounts) {
  ComputeSetup run;
  run.toDisk = true;
  // All 49 numbers give C(49,6) = 13,983,816 bets, which are only counted when generating to disk;
  // no conditioned table is built.
  const auto r = run.compute(FirstNumbers(49));
  EXPECT_EQ(r.ending, ComputeEnding::CountedOnly);
  EXPECT_EQ(r.initialCount, 13983816);
  EXPECT_EQ(r.conditionedCount, 0);
  EXPECT_TRUE(r.conditioned.empty());
}

TEST(ComputeSystem, CountBeyond32BitsFails) {
  ComputeSetup run;
  // C(90,12) = 273,897,571,557,780 exceeds 2,147,483,647, so the run fails and quotes the count in
  // its error.
  const auto r = run.compute(FirstNumbers(90, 12));
  EXPECT_EQ(r.ending, ComputeEnding::Failed);
  EXPECT_EQ(Texts(r), "ERROR: El número de apuestas (273897571557780) supera el máximo de 2.147.483.647|");
  EXPECT_EQ(r.reducedCount, 0);
}

TEST(ComputeSystem, ImportedBetsAreFilteredInFileOrderAndLeftNumberCoded) {
  BetTable imported(6, BetCoding::Number);
  const uint8_t bets[][6] = {
      {10, 20, 30, 40, 45, 49}, {1, 2, 3, 4, 5, 6}, {2, 4, 6, 8, 10, 12}, {1, 3, 5, 7, 9, 11}};
  for (const auto& b : bets) imported.append(b);
  const BetTable before = imported;
  ComputeSetup run;
  run.imported = &imported;
  SetEnabled(run.filters, FilterId::PARESIMPARES, true);
  // Allowing one to five even numbers drops the all-even third bet and the all-odd fourth, leaving
  // the first two.
  for (int c = 1; c <= 5; ++c) run.filters.ParesActivos.flags[c] = 1;  // drops all-even and all-odd bets
  BaseCombination base = Base({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 30, 40, 45, 49});
  // FromFile makes the run filter the imported table, four bets, instead of generating the full
  // system of the seventeen base numbers.
  base.origin = BaseOrigin::FromFile;
  const auto r = run.compute(base);
  ASSERT_EQ(r.ending, ComputeEnding::Done);
  EXPECT_FALSE(r.allPresent);
  EXPECT_EQ(r.initialCount, 4);
  EXPECT_EQ(r.conditionedCount, 2);
  ASSERT_EQ(r.reducedCount, 2);
  EXPECT_EQ(r.lowerBound, 0);  // nothing was reduced
  // Survivors keep file order, so bets[0] stays before bets[1] although bets[1] sorts lower.
  EXPECT_TRUE(std::equal(bets[0], bets[0] + 6, r.reduced.bet(1)));
  EXPECT_TRUE(std::equal(bets[1], bets[1] + 6, r.reduced.bet(2)));
  // The caller's imported table must be left unchanged.
  EXPECT_EQ(imported, before);
}

TEST(ComputeSystem, ImportedNumberOutsideTheBaseFails) {
  BetTable imported(6, BetCoding::Number);
  // 70 is not among the base numbers 1..6, so the run fails with an error.
  const uint8_t bet[6] = {1, 2, 3, 4, 5, 70};
  imported.append(bet);
  ComputeSetup run;
  run.imported = &imported;
  BaseCombination base = Base({1, 2, 3, 4, 5, 6});
  base.origin = BaseOrigin::FromFile;
  const auto r = run.compute(base);
  EXPECT_EQ(r.ending, ComputeEnding::Failed);
  EXPECT_EQ(r.messages.at(0).icon, MessageIcon::Error);
}

TEST(ComputeSystem, BetGroupWithoutBetsSwitchesTheFilterOff) {
  ComputeSetup run;
  SetEnabled(run.filters, FilterId::GRUPOSDEAPUESTAS, true);
  // Groups 2 and 3 have file names but no bets loaded. Only group 2 appears in the warning; the
  // run switches the filter off in the caller's settings and still finishes.
  run.filters.gruposDeApuestas[1].nombreFicheroGRUPOSdeAPUESTAS = "grupo2.txt";
  run.filters.gruposDeApuestas[2].nombreFicheroGRUPOSdeAPUESTAS = "grupo3.txt";
  const auto r = run.compute(FirstNumbers(7));
  EXPECT_TRUE(r.betGroupFilterDisabled);
  EXPECT_FALSE(IsEnabled(run.filters, FilterId::GRUPOSDEAPUESTAS));
  EXPECT_EQ(
      Texts(r),
      "AVISO: El grupo 2 del filtro (GRUPOS de APUESTAS) no tiene cargadas las Apuestas, tiene que cargarlas "
      "manualmente entrando en la pantalla del filtro.\r\nEl filtro no será tenido en cuenta al "
      "condicionar.|");
  EXPECT_EQ(r.ending, ComputeEnding::Done);
  EXPECT_FALSE(r.filtersRun[FilterIndex(FilterId::GRUPOSDEAPUESTAS)]);
}

TEST(ComputeSystem, SixNumberFiltersAreOffWhenKIsNotSix) {
  ComputeSetup run;
  SetEnabled(run.filters, FilterId::DISTANCIAS, true);
  SetEnabled(run.filters, FilterId::SUMAS, true);
  // With k = 5, DISTANCIAS is switched off both for the run and in the settings, while SUMAS still
  // runs.
  const auto r = run.compute(FirstNumbers(7, 5));
  EXPECT_FALSE(r.filtersRun[FilterIndex(FilterId::DISTANCIAS)]);
  EXPECT_TRUE(r.filtersRun[FilterIndex(FilterId::SUMAS)]);
  EXPECT_FALSE(IsEnabled(run.filters, FilterId::DISTANCIAS));
}

}  // namespace
}  // namespace brontevaskil

namespace brontevaskil {
namespace {

// The optimising pass after the reduction: never more bets, every bet of the full system
// still within one number of a bet played (level n-1), and its own phase for the window.
TEST(ComputeSystem, OptimisingPassKeepsTheGuaranteeWithNoMoreBets) {
  ComputeSetup plain;
  plain.options.Tipo = 1;
  plain.options.ActivarCiclos = 0;  // one pass, ended by itself
  // A baseline without the optimising pass, so the bet counts can be compared.
  const ComputeResult before = plain.compute(FirstNumbers(11));
  ASSERT_EQ(before.ending, ComputeEnding::Done);

  ComputeSetup s;
  s.options.Tipo = 1;
  s.options.ActivarCiclos = 0;
  s.options.Optimizar = 1;
  s.options.SegundosOptimizar = 2;
  const ComputeResult after = s.compute(FirstNumbers(11));
  ASSERT_EQ(after.ending, ComputeEnding::Done);
  EXPECT_TRUE(after.optimised);
  EXPECT_LE(after.reducedCount, before.reducedCount);
  EXPECT_NE(std::find(s.progress.phases.begin(), s.progress.phases.end(), RunPhase::Optimising),
            s.progress.phases.end());

  int c[6];
  int uncovered = 0;
  // Enumerates all C(11,6) = 462 bets of 1..11 and counts those with no reduced bet sharing at
  // least five numbers.
  for (c[0] = 1; c[0] <= 6; ++c[0])
    for (c[1] = c[0] + 1; c[1] <= 7; ++c[1])
      for (c[2] = c[1] + 1; c[2] <= 8; ++c[2])
        for (c[3] = c[2] + 1; c[3] <= 9; ++c[3])
          for (c[4] = c[3] + 1; c[4] <= 10; ++c[4])
            for (c[5] = c[4] + 1; c[5] <= 11; ++c[5]) {
              bool covered = false;
              for (int32_t b = 1; b <= after.reducedCount && !covered; ++b) {
                int shared = 0;
                for (int p = 1; p <= 6; ++p)
                  for (int n : c) shared += after.reduced.at(b, p) == n;
                covered = shared >= 5;
              }
              uncovered += !covered;
            }
  EXPECT_EQ(uncovered, 0);
}

}  // namespace
}  // namespace brontevaskil

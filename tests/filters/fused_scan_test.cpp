// The one-pass run of consecutive filters against separate scans, rule by rule, over random
// settings, with and without a stop at every kind of checkpoint.
#include <gtest/gtest.h>

#include <random>

#include "filter_test_support.h"
#include "filters/filter_rules.h"
#include "model/generation.h"

namespace brontevaskil {
namespace {

using testing_support::CountingProgress;

using Rule = int32_t (*)(RuleContext&, const FilterSettings&);
constexpr Rule kRules[kFilterCount] = {
    RuleAltosBajos,         RuleDecenas,      RuleDistancias, RuleGrupos,
    RuleGruposRelacionados, RuleParesImpares, RuleSeguidos,   RuleSumas,
    RuleTerminaciones,      RulePosiciones,   RuleHomologos,  RuleGruposDeApuestas};

// Separate scans, one filter after the other, as the rules define the run.
ApplyFiltersResult SeparateScans(const BetTable& table, const std::vector<uint8_t>& numbers,
                                 FilterSettings& s, ProgressReporter& progress) {
  ApplyFiltersResult result;
  result.marks.assign(table.count(), 0);
  RuleContext ctx;
  ctx.bets = table.data();
  ctx.n = table.count();
  ctx.k = table.width();
  ctx.marks = result.marks.data();
  ctx.progress = &progress;
  for (size_t p = 1; p <= numbers.size(); ++p) ctx.number[p] = numbers[p - 1];
  for (FilterId id : kAllFilters) {
    if (!IsEnabled(s, id)) continue;
    if (progress.checkpoint()) {
      result.stopped = true;
      break;
    }
    progress.setCaption(FilterProgressCaption(id));
    result.counts[id] += kRules[FilterIndex(id)](ctx, s);
    if (ctx.stopped) {
      result.stopped = true;
      break;
    }
  }
  result.eliminated = result.counts.total();
  return result;
}

void RandomCountSet(std::mt19937& rng, CountSet& set, int from = 0) {
  for (int c = from; c <= 6; ++c) set.flags[c] = rng() % 3 != 0;
}

void RandomSettings(std::mt19937& rng, FilterSettings& s) {
  for (FilterId id : kAllFilters) SetEnabled(s, id, rng() % 2 == 0);
  if (rng() % 2) RandomCountSet(rng, s.altosBajos.Bajos);
  if (rng() % 2) RandomCountSet(rng, s.altosBajos.Altos);
  for (int d = 0; d < 5; ++d)
    if (rng() % 3 == 0) RandomCountSet(rng, s.decenas.decade(d));
  if (rng() % 2)
    for (int f = 1; f <= 10; ++f) s.decenas.FigurasDecenas.set(f, rng() % 2);
  for (auto& interval : s.distancias.intervals)
    if (rng() % 3 == 0) interval = {static_cast<int16_t>(rng() % 4), static_cast<int16_t>(4 + rng() % 30)};
  s.distancias.DistanciasOrdenadas = static_cast<int16_t>(rng() % 2);
  for (int g = 0; g < 3; ++g) {
    for (int n = 1; n <= 49; ++n) s.grupos[g].members[n] = rng() % 6 == 0;
    RandomCountSet(rng, s.grupos[g].aciertos);
  }
  for (int r = 0; r < 3; ++r) {
    for (int n = 1; n <= 49; ++n) s.gruposRelacionados[0].rows[r].members[n] = rng() % 5 == 0;
    if (rng() % 2) RandomCountSet(rng, s.gruposRelacionados[0].rows[r].condition);
  }
  if (rng() % 2) RandomCountSet(rng, s.ParesActivos);
  if (rng() % 2) RandomCountSet(rng, s.seguidos.NumerosSeguidos, 1);
  if (rng() % 2)
    for (int f = 1; f <= 11; ++f) s.seguidos.FigurasSeguidos.set(f, rng() % 2);
  for (auto& interval : s.sumas)
    if (rng() % 3 == 0)
      interval.minimum = static_cast<int16_t>(rng() % 150), interval.maximum = interval.minimum + 60;
  for (auto& set : s.terminaciones.TerminadosEn)
    if (rng() % 4 == 0) RandomCountSet(rng, set);
  if (rng() % 2)
    for (int f = 1; f <= 10; ++f) s.terminaciones.FigurasTerminaciones.set(f, rng() % 2);
  s.terminaciones.SumaTerminacionesMinima = static_cast<uint8_t>(rng() % 15);
  for (auto& position : s.posiciones)
    if (rng() % 3 == 0)
      for (int n = 1; n <= 49; ++n) position.numbers[n] = rng() % 2;
  if (rng() % 2) RandomCountSet(rng, s.HomologosAcertados, 1);
  BetGroup& g = s.gruposDeApuestas[0];
  g.nombreFicheroGRUPOSdeAPUESTAS = "g";
  g.betCount = 20;
  g.aciertosMinimoGRUPOSdeAPUESTAS = static_cast<int32_t>(rng() % 2);
  g.aciertosMaximoGRUPOSdeAPUESTAS = static_cast<int32_t>(2 + rng() % 10);
  for (int i = 0; i < 20; ++i) {
    for (auto& n : g.bets[i].numbers) n = static_cast<uint8_t>(1 + rng() % 60);
    g.bets[i].minimumHits = 2;
  }
}

class FusedScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NullProgress progress;
    ASSERT_TRUE(GenerateFullSystem(17, 6, table_, progress).ok());  // 12376 bets
    // spread over the pool, the last ones above 49 to reach the edges of the tables
    numbers_ = {1, 4, 9, 10, 11, 12, 20, 24, 25, 29, 33, 38, 40, 45, 49, 55, 61};
  }
  BetTable table_;
  std::vector<uint8_t> numbers_;
};

TEST_F(FusedScanTest, SameMarksCountsAndCheckpointsAsSeparateScans) {
  std::mt19937 rng(20261213);
  int partlyFiltered = 0;  // rounds that kept some bets and removed others
  for (int round = 0; round < 16; ++round) {
    auto settings = testing_support::Fresh();
    RandomSettings(rng, *settings);
    auto copy = std::make_unique<FilterSettings>(*settings);
    CountingProgress fusedProgress;
    CountingProgress separateProgress;
    const auto fused = ApplyFilters({table_, table_.count(), 6, numbers_, *settings, fusedProgress});
    const auto separate = SeparateScans(table_, numbers_, *copy, separateProgress);
    ASSERT_EQ(fused.counts, separate.counts) << "round " << round;
    ASSERT_EQ(fused.marks, separate.marks) << "round " << round;
    ASSERT_EQ(fusedProgress.checkpoints, separateProgress.checkpoints) << "round " << round;
    ASSERT_EQ(fusedProgress.captions, separateProgress.captions) << "round " << round;
    if (fused.eliminated > 0 && fused.eliminated < table_.count()) ++partlyFiltered;

    // a stop at every checkpoint of the run leaves the same marks and counts
    for (int stopAt = 1; stopAt <= separateProgress.checkpoints; ++stopAt) {
      CountingProgress a(stopAt);
      CountingProgress b(stopAt);
      auto s1 = std::make_unique<FilterSettings>(*copy);
      auto s2 = std::make_unique<FilterSettings>(*copy);
      const auto stoppedFused = ApplyFilters({table_, table_.count(), 6, numbers_, *s1, a});
      const auto stoppedSeparate = SeparateScans(table_, numbers_, *s2, b);
      ASSERT_TRUE(stoppedFused.stopped);
      ASSERT_EQ(stoppedFused.counts, stoppedSeparate.counts) << "round " << round << " stop " << stopAt;
      ASSERT_EQ(stoppedFused.marks, stoppedSeparate.marks) << "round " << round << " stop " << stopAt;
    }
  }
  EXPECT_GE(partlyFiltered, 8);
}

}  // namespace
}  // namespace brontevaskil

// The one-pass run of consecutive filters against separate scans, rule by rule, over random
// settings, with and without a stop at every kind of checkpoint.
#include <gtest/gtest.h>

#include "filter_test_support.h"
#include "filters/filter_rules.h"
#include "model/generation.h"
#include "random_settings.h"

namespace brontevaskil {
namespace {

using testing_support::CountingProgress;
using testing_support::RandomSettings;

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
    progress.setFilter(static_cast<int>(id));
    result.counts[id] += kRules[FilterIndex(id)](ctx, s);
    if (ctx.stopped) {
      result.stopped = true;
      break;
    }
  }
  result.eliminated = result.counts.total();
  return result;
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
    ASSERT_EQ(fusedProgress.filters, separateProgress.filters) << "round " << round;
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

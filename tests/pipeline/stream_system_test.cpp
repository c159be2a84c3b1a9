// Generate-to-disk streaming: the same bets and counts as generating the whole system and
// filtering it at once, whatever the block size; stops and sink failures end the run.
#include "pipeline/stream_system.h"

#include <gtest/gtest.h>

#include "filters/apply_filters.h"
#include "model/generation.h"

namespace brontevaskil {
namespace {

struct CollectingSink : BetSink {
  std::vector<uint8_t> bets;
  int writes = 0;
  int failAtWrite = 0;  // 0 = never
  bool write(const uint8_t* data, int32_t count, int k) override {
    if (++writes == failAtWrite) return false;
    bets.insert(bets.end(), data, data + static_cast<size_t>(count) * k);
    return true;
  }
  std::string error() const override { return "disco lleno"; }
};

struct StopAfter : ProgressReporter {
  explicit StopAfter(int n) : limit(n) {}
  void setProgress(int percent) override { last = percent; }
  bool checkpoint() override { return ++seen >= limit && limit > 0; }
  int limit;
  int seen = 0;
  int last = -1;
};

// V numbers from `first` on, so that positions and numbers differ.
BaseCombination BaseOf(int v, int k, int first = 5) {
  BaseCombination base;
  base.k = static_cast<int16_t>(k);
  base.highestNumber = 49;
  for (int i = 0; i < v; ++i) base.marked[static_cast<size_t>(first + i)] = true;
  return base;
}

FilterSettings SomeFilters() {
  FilterSettings f;
  ResetFilterSettings(f);
  SetEnabled(f, FilterId::PARESIMPARES, true);
  f.ParesActivos.flags[2] = f.ParesActivos.flags[3] = 1;
  SetEnabled(f, FilterId::SUMAS, true);
  f.sumas[0].minimum = 60;
  f.sumas[0].maximum = 200;
  return f;
}

// Nine filters, each of which removes bets of the 20 numbers 15..34: the single-scan ones
// the engine runs in one pass, and GRUPOS between them, which scans on its own.
constexpr int kManyFirst = 15;
FilterSettings ManyFilters() {
  FilterSettings f;
  ResetFilterSettings(f);
  for (FilterId id : {FilterId::ALTOSBAJOS, FilterId::DECENAS, FilterId::DISTANCIAS, FilterId::GRUPOS,
                      FilterId::PARESIMPARES, FilterId::SEGUIDOS, FilterId::SUMAS, FilterId::TERMINACIONES,
                      FilterId::POSICIONES})
    SetEnabled(f, id, true);
  for (int c = 1; c <= 5; ++c)
    f.altosBajos.Bajos.flags[c] = f.altosBajos.Altos.flags[c] = f.ParesActivos.flags[c] = 1;
  for (int d = 0; d < 5; ++d)
    for (int c = 0; c <= 3; ++c) f.decenas.decade(d).flags[c] = 1;
  f.distancias.intervals[static_cast<int>(DistanceInterval::D12)] = {1, 8};
  for (int n = 15; n <= 20; ++n) f.grupos[0].members[n] = 1;
  for (int c = 0; c <= 3; ++c) f.grupos[0].aciertos.flags[c] = 1;
  for (int c = 1; c <= 3; ++c) f.seguidos.NumerosSeguidos.flags[c] = 1;
  f.sumas[0] = {100, 170};
  for (auto& digit : f.terminaciones.TerminadosEn)
    for (int c = 0; c <= 1; ++c) digit.flags[c] = 1;
  for (int n = 15; n <= 22; ++n) f.posiciones[0].numbers[n] = 1;
  return f;
}

// The reference: whole system generated, filtered at once, survivors decoded.
std::vector<uint8_t> WholeSystem(const BaseCombination& base, FilterSettings filters,
                                 EliminationCounts& counts) {
  NullProgress none;
  BetTable table(base.k, BetCoding::Index);
  GenerateFullSystem(base.markedCount(), base.k, table, none);
  const std::vector<uint8_t> numbers = base.numberList();
  const ApplyFiltersResult r = ApplyFilters({table, table.count(), base.k, numbers, filters, none});
  counts = r.counts;
  std::vector<uint8_t> out;
  for (int32_t b = 1; b <= table.count(); ++b)
    if (!r.marks[static_cast<size_t>(b - 1)])
      for (int p = 1; p <= base.k; ++p) out.push_back(numbers[table.at(b, p) - 1]);
  return out;
}

struct BlockCase {
  int32_t blockSize;
  int workers;
  // With GRUPOS a block is generated into a table and filtered there; without it each run of
  // bets sharing their first five numbers is filtered at once, blocks cutting runs apart.
  bool withGroup = true;
};

class StreamBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(StreamBlocks, SameBetsAndCountsAsTheWholeSystem) {
  const BaseCombination base = BaseOf(20, 6, kManyFirst);  // 38760 bets
  FilterSettings filters = ManyFilters();
  SetEnabled(filters, FilterId::GRUPOS, GetParam().withGroup);
  EliminationCounts expectedCounts;
  const std::vector<uint8_t> expected = WholeSystem(base, filters, expectedCounts);
  ASSERT_FALSE(expected.empty());
  for (FilterId id : kAllFilters) {  // every filter set up takes part
    if (IsEnabled(filters, id)) {
      EXPECT_GT(expectedCounts[id], 0) << FilterName(id);
    }
  }

  CollectingSink sink;
  NullProgress progress;
  const StreamResult r = StreamFilteredSystem({.base = base,
                                               .filters = filters,
                                               .sink = sink,
                                               .progress = progress,
                                               .blockSize = GetParam().blockSize,
                                               .workers = GetParam().workers});
  EXPECT_EQ(r.ending, StreamEnding::Done);
  EXPECT_EQ(r.initialCount, 38760u);
  EXPECT_EQ(r.generated, 38760u);
  EXPECT_EQ(sink.bets, expected);
  EXPECT_EQ(r.conditionedCount, expected.size() / 6);
  for (FilterId id : kAllFilters) {
    EXPECT_EQ(r.eliminations[FilterIndex(id)], uint64_t(expectedCounts[id])) << FilterName(id);
    EXPECT_EQ(r.filtersRun[FilterIndex(id)], IsEnabled(filters, id)) << FilterName(id);
  }
}

// One block, blocks that split the system unevenly, the smallest block; on the calling thread
// (0 workers) and on workers that take the blocks in turns and finish them out of order.
INSTANTIATE_TEST_SUITE_P(BlockSizes, StreamBlocks,
                         ::testing::Values(BlockCase{1 << 20, 0}, BlockCase{3001, 0}, BlockCase{2000, 0},
                                           BlockCase{1 << 20, 2}, BlockCase{3001, 1}, BlockCase{2000, 3},
                                           BlockCase{1 << 20, 0, false}, BlockCase{3001, 0, false},
                                           BlockCase{2000, 3, false}),
                         [](const auto& info) {
                           return "Block" + std::to_string(info.param.blockSize) + "Workers" +
                                  std::to_string(info.param.workers) + (info.param.withGroup ? "" : "ByRuns");
                         });

TEST(StreamSystem, KOtherThanSixSwitchesOffTheSixNumberFiltersAsARunDoes) {
  const BaseCombination base = BaseOf(10, 5);
  FilterSettings filters = SomeFilters();
  SetEnabled(filters, FilterId::HOMOLOGOS, true);  // would remove everything with K = 6 rules
  CollectingSink sink;
  NullProgress progress;
  const StreamResult r =
      StreamFilteredSystem({.base = base, .filters = filters, .sink = sink, .progress = progress});
  EXPECT_EQ(r.ending, StreamEnding::Done);
  EXPECT_FALSE(r.filtersRun[FilterIndex(FilterId::HOMOLOGOS)]);
  EXPECT_TRUE(IsEnabled(filters, FilterId::HOMOLOGOS));  // the caller's settings are untouched
  EXPECT_EQ(r.initialCount, 252u);
}

class StreamWorkers : public ::testing::TestWithParam<int> {};

TEST_P(StreamWorkers, StopEndsTheRunWithoutFinishing) {
  const BaseCombination base = BaseOf(16, 6);
  const FilterSettings filters = SomeFilters();
  CollectingSink sink;
  StopAfter progress(3);
  const StreamResult r = StreamFilteredSystem({.base = base,
                                               .filters = filters,
                                               .sink = sink,
                                               .progress = progress,
                                               .blockSize = 2000,
                                               .workers = GetParam()});
  EXPECT_EQ(r.ending, StreamEnding::Stopped);
  EXPECT_LT(r.generated, r.initialCount);
  EXPECT_LE(sink.bets.size(), r.generated * 6);
}

TEST_P(StreamWorkers, ASinkFailureFailsTheRunWithItsReason) {
  const BaseCombination base = BaseOf(16, 6);
  const FilterSettings filters = SomeFilters();
  CollectingSink sink;
  sink.failAtWrite = 2;
  NullProgress progress;
  const StreamResult r = StreamFilteredSystem({.base = base,
                                               .filters = filters,
                                               .sink = sink,
                                               .progress = progress,
                                               .blockSize = 2000,
                                               .workers = GetParam()});
  EXPECT_EQ(r.ending, StreamEnding::Failed);
  EXPECT_EQ(r.error, "disco lleno");
  EXPECT_EQ(sink.writes, 2);  // nothing handed over after the failure
}

INSTANTIATE_TEST_SUITE_P(Workers, StreamWorkers, ::testing::Values(0, 1, 3),
                         [](const auto& info) { return "Workers" + std::to_string(info.param); });

TEST(StreamSystem, FewerNumbersThanKStartsNothing) {
  CollectingSink sink;
  NullProgress progress;
  const FilterSettings filters;
  const StreamResult r =
      StreamFilteredSystem({.base = BaseOf(4, 6), .filters = filters, .sink = sink, .progress = progress});
  EXPECT_EQ(r.ending, StreamEnding::NotStarted);
  EXPECT_EQ(sink.writes, 0);
}

TEST(StreamSystem, ExactCountsBeyondThirtyTwoBits) {
  EXPECT_EQ(ExactCombinationCount(49, 6), 13983816u);
  EXPECT_EQ(ExactCombinationCount(90, 6), 622614630u);
  EXPECT_EQ(ExactCombinationCount(90, 12), 273897571557780u);
  EXPECT_EQ(ExactCombinationCount(5, 6), 0u);
}

}  // namespace
}  // namespace brontevaskil

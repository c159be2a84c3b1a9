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
  void setCaption(const std::string&) override {}
  bool checkpoint() override { return ++seen >= limit && limit > 0; }
  int limit;
  int seen = 0;
  int last = -1;
};

BaseCombination BaseOf(int v, int k) {
  BaseCombination base;
  base.k = static_cast<int16_t>(k);
  base.highestNumber = 49;
  for (int i = 0; i < v; ++i)
    base.marked[static_cast<size_t>(5 + i)] = true;  // 5.., so positions and numbers differ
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

class StreamBlocks : public ::testing::TestWithParam<int32_t> {};

TEST_P(StreamBlocks, SameBetsAndCountsAsTheWholeSystem) {
  const BaseCombination base = BaseOf(16, 6);  // 8008 bets
  const FilterSettings filters = SomeFilters();
  EliminationCounts expectedCounts;
  const std::vector<uint8_t> expected = WholeSystem(base, filters, expectedCounts);
  ASSERT_FALSE(expected.empty());

  CollectingSink sink;
  NullProgress progress;
  const StreamResult r = StreamFilteredSystem(
      {.base = base, .filters = filters, .sink = sink, .progress = progress, .blockSize = GetParam()});
  EXPECT_EQ(r.ending, StreamEnding::Done);
  EXPECT_EQ(r.initialCount, 8008u);
  EXPECT_EQ(r.generated, 8008u);
  EXPECT_EQ(sink.bets, expected);
  EXPECT_EQ(r.conditionedCount, expected.size() / 6);
  for (FilterId id : kAllFilters) EXPECT_EQ(r.eliminations[FilterIndex(id)], uint64_t(expectedCounts[id]));
  EXPECT_TRUE(r.filtersRun[FilterIndex(FilterId::SUMAS)]);
  EXPECT_FALSE(r.filtersRun[FilterIndex(FilterId::DECENAS)]);
}

// One block, blocks that split the system unevenly, and the smallest block.
INSTANTIATE_TEST_SUITE_P(BlockSizes, StreamBlocks, ::testing::Values(1 << 20, 3001, 2000),
                         [](const auto& info) { return "Block" + std::to_string(info.param); });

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

TEST(StreamSystem, StopEndsTheRunWithoutFinishing) {
  const BaseCombination base = BaseOf(16, 6);
  const FilterSettings filters = SomeFilters();
  CollectingSink sink;
  StopAfter progress(3);
  const StreamResult r = StreamFilteredSystem(
      {.base = base, .filters = filters, .sink = sink, .progress = progress, .blockSize = 2000});
  EXPECT_EQ(r.ending, StreamEnding::Stopped);
  EXPECT_LT(r.generated, r.initialCount);
}

TEST(StreamSystem, ASinkFailureFailsTheRunWithItsReason) {
  const BaseCombination base = BaseOf(16, 6);
  const FilterSettings filters = SomeFilters();
  CollectingSink sink;
  sink.failAtWrite = 2;
  NullProgress progress;
  const StreamResult r = StreamFilteredSystem(
      {.base = base, .filters = filters, .sink = sink, .progress = progress, .blockSize = 2000});
  EXPECT_EQ(r.ending, StreamEnding::Failed);
  EXPECT_EQ(r.error, "disco lleno");
}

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

// A stop requested while the reduction sets up (input check, key index, candidate order,
// gains) or reshuffles between passes ends the run at the next look, long before the first
// checkpoint of a pass: with no result during the set-up, with the best so far between
// passes. So does a stop while a greedy selection works out gains between checkpoints. Runs that are not
// stopped are unchanged, checkpoints included.
#include <gtest/gtest.h>

// GCC 12 reports a false out-of-bounds memcmp when comparing vectors of bytes.
#pragma GCC diagnostic ignored "-Wstringop-overread"

#include <vector>

#include "reduction/core/set_up_stop.h"
#include "reduction/cover/cover_run.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

using reduction_detail::CoverSearch;
using reduction_detail::KeyIndexKind;
using reduction_detail::ReduceSystemUsing;
using reduction_detail::ReductionTuning;
using testing_support::RecordingProgress;
using testing_support::ReductionCase;

// Answers the set-up's looks and the checkpoints alike from one stop flag, as the window's
// reporter does. The flag goes up at the `stopAt`-th look (never when 0) or, when asked, as
// soon as a pass reports a new best.
class StopFlagProgress final : public ProgressReporter {
 public:
  explicit StopFlagProgress(int64_t stopAt = 0, bool stopOnBest = false)
      : stopAt_(stopAt), stopOnBest_(stopOnBest) {}
  void setProgress(int) override {}
  bool checkpoint() override {
    if (checkpoints == 0) looksBeforeFirstCheckpoint = looks;
    ++checkpoints;
    if (stop_) ++checkpointsAfterStop;
    return stop_;
  }
  bool stopPending() override {
    ++looks;
    if (stopAt_ != 0 && looks == stopAt_) stop_ = true;
    if (stop_) ++looksAfterStop;
    return stop_;
  }
  void setBestFound(int32_t count, int64_t) override {
    bestCounts.push_back(count);
    if (stopOnBest_) stop_ = true;
  }

  int64_t looks = 0;
  int64_t looksBeforeFirstCheckpoint = -1;
  int64_t looksAfterStop = 0;
  int64_t checkpoints = 0;
  int64_t checkpointsAfterStop = 0;
  std::vector<int32_t> bestCounts;

 private:
  const int64_t stopAt_;
  const bool stopOnBest_;
  bool stop_ = false;
};

struct SetUpCase {
  const char* name;
  int v;
  int k;
  GuaranteeLevel level;
  ReductionStrategy strategy;
  KeyIndexKind index;
};

class SetUpStop : public testing::TestWithParam<SetUpCase> {
 protected:
  // Every bet of the base once, as a from-scratch system with nothing filtered.
  static ReductionCase AllPresent(const SetUpCase& p, bool cycles) {
    ReductionCase c;
    c.table = testing_support::FullSystem(p.v, p.k);
    c.numbers = testing_support::Numbers(p.v);
    c.v = p.v;
    c.k = p.k;
    c.level = p.level;
    c.options.level = p.level;
    c.options.cycles = cycles;
    c.allPresent = true;
    return c;
  }
  static ReductionResult Run(ReductionCase& c, ProgressReporter& progress) {
    return ReduceSystemUsing(c.inputs(progress), GetParam().strategy,
                             ReductionTuning{GetParam().index, CoverSearch::Automatic});
  }
};

TEST_P(SetUpStop, UnstoppedRunKeepsItsResultAndCheckpoints) {
  ReductionCase plain = AllPresent(GetParam(), false);
  RecordingProgress recording;
  const ReductionResult expected = Run(plain, recording);
  ASSERT_GT(expected.count, 0);

  ReductionCase watched = AllPresent(GetParam(), false);
  StopFlagProgress looking;
  const ReductionResult result = Run(watched, looking);
  EXPECT_FALSE(result.stopped);
  EXPECT_EQ(result.count, expected.count);
  EXPECT_EQ(result.cycles, expected.cycles);
  ASSERT_EQ(result.reduced.byteSize(), expected.reduced.byteSize());
  EXPECT_TRUE(std::equal(result.reduced.data(), result.reduced.data() + result.reduced.byteSize(),
                         expected.reduced.data()));
  EXPECT_EQ(looking.checkpoints, recording.checkpoints);
  // the key index alone looks once per stretch of bets
  EXPECT_GT(looking.looks, watched.table.count() / reduction_detail::kSetUpStopInterval);
}

TEST_P(SetUpStop, StopAtAnySetUpLookEndsWithNoResult) {
  int64_t looks = 0;
  {
    // The set-up's looks are those before the pass's first checkpoint.
    ReductionCase c = AllPresent(GetParam(), false);
    StopFlagProgress counting;
    Run(c, counting);
    looks = counting.looksBeforeFirstCheckpoint;
  }
  ASSERT_GE(looks, 3);
  for (const int64_t stopAt : {int64_t{1}, int64_t{2}, looks / 2, looks}) {
    SCOPED_TRACE(stopAt);
    ReductionCase c = AllPresent(GetParam(), false);
    StopFlagProgress progress(stopAt);
    const ReductionResult result = Run(c, progress);
    EXPECT_TRUE(result.stopped);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.count, 0);
    EXPECT_EQ(result.reduced.count(), 0);
    EXPECT_EQ(result.cycles, 0);
    EXPECT_EQ(result.cycleFound, 0);
    // the run returned at the look that saw the stop
    EXPECT_EQ(progress.looks, stopAt);
    EXPECT_EQ(progress.looksAfterStop, 1);
    EXPECT_EQ(progress.checkpoints, 0);
    EXPECT_TRUE(progress.bestCounts.empty());
  }
}

// A greedy selection may work out the gains of many candidates between two checkpoints; it
// looks for a stop on the way and ends the run at the look that sees one.
TEST_P(SetUpStop, StopAtALookInsideAPassEndsThere) {
  int64_t setUpLooks = 0;
  int64_t allLooks = 0;
  {
    ReductionCase c = AllPresent(GetParam(), false);
    StopFlagProgress counting;
    Run(c, counting);
    setUpLooks = counting.looksBeforeFirstCheckpoint;
    allLooks = counting.looks;
  }
  if (GetParam().strategy == ReductionStrategy::Sequential) {
    EXPECT_EQ(allLooks, setUpLooks) << "the sequential pass looks only at its checkpoints";
    return;
  }
  ASSERT_GT(allLooks, setUpLooks + 2);
  for (const int64_t stopAt : {setUpLooks + 1, (setUpLooks + allLooks) / 2, allLooks}) {
    SCOPED_TRACE(stopAt);
    ReductionCase c = AllPresent(GetParam(), false);
    StopFlagProgress progress(stopAt);
    const ReductionResult result = Run(c, progress);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.count, 0) << "the only pass did not finish";
    EXPECT_EQ(result.reduced.count(), 0);
    EXPECT_EQ(progress.looks, stopAt);
    EXPECT_EQ(progress.looksAfterStop, 1);
    EXPECT_GT(progress.checkpoints, 0);
    EXPECT_EQ(progress.checkpointsAfterStop, 0);
  }
}

TEST_P(SetUpStop, StopBetweenPassesKeepsTheBest) {
  ReductionCase c = AllPresent(GetParam(), true);
  StopFlagProgress progress(0, /*stopOnBest=*/true);
  const ReductionResult result = Run(c, progress);
  ASSERT_EQ(progress.bestCounts.size(), 1u);
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.count, progress.bestCounts[0]);
  EXPECT_EQ(result.reduced.count(), result.count);
  EXPECT_EQ(result.cycles, 1);
  EXPECT_EQ(result.cycleFound, 1);
  // the reshuffle for the next pass saw the stop; no pass began
  EXPECT_EQ(progress.looksAfterStop, 1);
  EXPECT_EQ(progress.checkpointsAfterStop, 0);
}

constexpr auto kGreedy = ReductionStrategy::Greedy;
constexpr auto kSequential = ReductionStrategy::Sequential;
INSTANTIATE_TEST_SUITE_P(
    AllPresentTables, SetUpStop,
    testing::Values(SetUpCase{"Greedy30of6", 30, 6, 1, kGreedy, KeyIndexKind::Automatic},
                    SetUpCase{"GreedyHashed26of6", 26, 6, 1, kGreedy, KeyIndexKind::Hashed},
                    SetUpCase{"Sequential30of6", 30, 6, 1, kSequential, KeyIndexKind::Automatic},
                    SetUpCase{"SequentialWide70of4", 70, 4, 1, kSequential, KeyIndexKind::Automatic}),
    [](const testing::TestParamInfo<SetUpCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brontevaskil

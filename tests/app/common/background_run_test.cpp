// The worker's reports reach the window thinned out: a run that reports every cycle still
// repaints the window at most once per interval, a new phase arrives at once, and the last
// state always arrives.
#include "app/common/background_run.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <vector>

namespace brontevaskil {
namespace {

TEST(BackgroundRun, ThinsOutStatusReportsButKeepsPhasesAndTheLastState) {
  BackgroundRun run;
  std::vector<RunStatus> seen;
  QObject::connect(&run, &BackgroundRun::statusChanged, &run, [&](const RunStatus& s) { seen.push_back(s); });
  constexpr int64_t kCycles = 200000;
  QElapsedTimer clock;
  clock.start();
  run.start([](ProgressReporter& progress) {
    progress.setPhase(RunPhase::Reducing);
    for (int64_t c = 1; c <= kCycles; ++c) {
      progress.setCycle(c);
      progress.setProgress(static_cast<int>(c % 101));
      if (c % 1000 == 0) progress.setBestFound(static_cast<int32_t>(kCycles - c + 1), c);
    }
    progress.setPhase(RunPhase::Adjusting);
    progress.setCycle(kCycles);
  });
  run.waitForFinished();
  const int64_t elapsed = clock.elapsed();
  ASSERT_FALSE(seen.empty());
  // at most one report per interval, plus the two phases and the last state
  EXPECT_LE(static_cast<int64_t>(seen.size()), elapsed / BackgroundRun::kStatusInterval + 4)
      << elapsed << " ms";
  EXPECT_EQ(seen.front().phase, RunPhase::Reducing);
  const RunStatus& last = seen.back();
  EXPECT_EQ(last.phase, RunPhase::Adjusting);
  EXPECT_EQ(last.cycle, kCycles);
  EXPECT_EQ(last.bestCount, 1);
  EXPECT_EQ(last.bestCycle, kCycles);
}

TEST(BackgroundRun, EveryFilterArrivesHoweverShortItsScan) {
  BackgroundRun run;
  std::vector<int> filters;
  QObject::connect(&run, &BackgroundRun::statusChanged, &run, [&](const RunStatus& s) {
    if (filters.empty() || filters.back() != s.filter) filters.push_back(s.filter);
  });
  run.start([](ProgressReporter& progress) {
    progress.setPhase(RunPhase::Filtering);
    for (int filter : {1, 2, 5, 8, 12}) {
      progress.setFilter(filter);
      for (int p = 0; p <= 100; ++p) progress.setProgress(p);  // thinned out
    }
  });
  run.waitForFinished();
  EXPECT_EQ(filters, (std::vector<int>{0, 1, 2, 5, 8, 12}));
}

}  // namespace
}  // namespace brontevaskil

// The main window's run controller: one job at a time, asked for by its kind, stopped through
// the controller, and handed back once when the run has ended.
#include "app/main/run_controller.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/main/principal_jobs.h"
#include "document/base_document.h"
#include "document/stream_to_file.h"

namespace brontevaskil {
namespace {

// Reports a phase, then waits (at most ten seconds) for a stop at its checkpoints.
void WaitForStop(ProgressReporter& progress, std::atomic<bool>& stopped) {
  progress.setPhase(RunPhase::Filtering);
  progress.setProgress(40);
  QElapsedTimer clock;
  clock.start();
  while (!progress.checkpoint() && clock.elapsed() < 10000)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  stopped = progress.checkpoint();
}

TEST(RunController, TellsWhichJobRunsRefusesASecondAndHandsTheJobBackOnce) {
  RunController runs;
  std::vector<RunStatus> seen;
  int finishedSignals = 0;
  QObject::connect(&runs, &RunController::statusChanged, &runs,
                   [&](const RunStatus& status) { seen.push_back(status); });
  QObject::connect(&runs, &RunController::finished, &runs, [&] { ++finishedSignals; });
  auto stream = std::make_shared<StreamJob>();
  std::atomic<bool> stopped{false};
  ASSERT_TRUE(runs.start(stream, [&stopped](ProgressReporter& p) { WaitForStop(p, stopped); }));
  EXPECT_TRUE(runs.isRunning());
  EXPECT_EQ(runs.current<StreamJob>(), stream.get());
  EXPECT_EQ(runs.current<ComputeJob>(), nullptr);
  EXPECT_EQ(runs.current<ImportJob>(), nullptr);
  // a second job while one runs is refused and leaves the first in place
  auto import = std::make_shared<ImportJob>();
  EXPECT_FALSE(runs.start(import, [](ProgressReporter&) {}));
  EXPECT_EQ(runs.current<StreamJob>(), stream.get());
  // nothing is handed back while the job runs
  EXPECT_TRUE(std::holds_alternative<std::monostate>(runs.takeFinished()));

  runs.stop();
  runs.waitForFinished();
  EXPECT_TRUE(stopped);
  EXPECT_EQ(finishedSignals, 1);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(runs.status(), seen.back());
  EXPECT_EQ(runs.status().phase, RunPhase::Filtering);
  EXPECT_EQ(runs.status().percent, 40);

  RunController::Job ended = runs.takeFinished();
  ASSERT_TRUE(std::holds_alternative<std::shared_ptr<StreamJob>>(ended));
  EXPECT_EQ(std::get<std::shared_ptr<StreamJob>>(ended), stream);
  EXPECT_EQ(runs.current<StreamJob>(), nullptr);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(runs.takeFinished()));

  // idle again: the next job starts with a fresh status
  bool ran = false;
  ASSERT_TRUE(runs.start(import, [&ran](ProgressReporter&) { ran = true; }));
  EXPECT_EQ(runs.status(), RunStatus{});
  runs.waitForFinished();
  EXPECT_TRUE(ran);
  EXPECT_EQ(std::get<std::shared_ptr<ImportJob>>(runs.takeFinished()), import);
}

TEST(RunController, AJobNotTakenBackKeepsTheNextOneOut) {
  RunController runs;
  auto first = std::make_shared<BetWriteJob>();
  ASSERT_TRUE(runs.start(first, [](ProgressReporter&) {}));
  runs.waitForFinished();
  EXPECT_FALSE(runs.isRunning());
  // the ended job still waits for its finishing step, which must not be lost
  EXPECT_FALSE(runs.start(std::make_shared<ImportJob>(), [](ProgressReporter&) {}));
  EXPECT_EQ(runs.current<BetWriteJob>(), first.get());
  EXPECT_EQ(std::get<std::shared_ptr<BetWriteJob>>(runs.takeFinished()), first);
  EXPECT_TRUE(runs.start(std::make_shared<ImportJob>(), [](ProgressReporter&) {}));
  runs.waitForFinished();
}

TEST(RunController, AJobThatThrowsIsReportedAndStillHandedBack) {
  RunController runs;
  QString failure;
  QObject::connect(&runs, &RunController::failed, &runs, [&](const QString& d) { failure = d; });
  auto job = std::make_shared<ImportJob>();
  ASSERT_TRUE(runs.start(job, [](ProgressReporter&) { throw std::runtime_error("disco lleno"); }));
  runs.waitForFinished();
  EXPECT_EQ(failure, QStringLiteral("disco lleno"));
  EXPECT_EQ(std::get<std::shared_ptr<ImportJob>>(runs.takeFinished()), job);
}

}  // namespace
}  // namespace brontevaskil

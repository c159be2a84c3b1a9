// A command that throws shows "ERROR: " + what went wrong and the program goes on, on the
// window's thread as on the worker.
#include <gtest/gtest.h>

#include <QTimer>
#include <new>
#include <stdexcept>

#include "app/common/background_run.h"
#include "app/common/guarded_application.h"
#include "support/fake_dialogs.h"

namespace brontevaskil {
namespace {

TEST(CatchAll, ThrowingCommandsShowTheCatchAllMessage) {
  const struct {
    std::function<void()> command;
    const char* shown;
  } cases[] = {
      {[] { throw std::runtime_error("disco lleno"); }, "ERROR: disco lleno"},
      {[] { throw std::bad_alloc(); }, "ERROR: no hay memoria suficiente para terminar la operación"},
      {[] { throw 7; }, "ERROR: fallo inesperado"},
  };
  for (const auto& c : cases) {
    testing::FakeDialogs dialogs;
    EXPECT_FALSE(RunGuarded(&dialogs, c.command));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(c.shown));
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Error);
  }
  testing::FakeDialogs quiet;
  EXPECT_TRUE(RunGuarded(&quiet, [] {}));
  EXPECT_TRUE(quiet.shown.empty());
}

TEST(CatchAll, AJobThatThrowsOnTheWorkerIsReportedAndTheRunEnds) {
  BackgroundRun run;
  QString failure;
  bool finished = false;
  QObject::connect(&run, &BackgroundRun::failed, &run, [&](const QString& d) { failure = d; });
  QObject::connect(&run, &BackgroundRun::finished, &run, [&] { finished = true; });
  ASSERT_TRUE(run.start([](ProgressReporter&) { throw std::runtime_error("tabla rota"); }));
  run.waitForFinished();
  EXPECT_TRUE(finished);
  EXPECT_EQ(failure, QStringLiteral("tabla rota"));
  EXPECT_FALSE(run.isRunning());
  // the next run starts cleanly and reports no failure
  failure.clear();
  ASSERT_TRUE(run.start([](ProgressReporter&) {}));
  run.waitForFinished();
  EXPECT_TRUE(failure.isEmpty());
}

}  // namespace
}  // namespace brontevaskil

#include "app/common/background_run.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <exception>
#include <new>
#include <utility>

namespace brontevaskil {

// Lives on the worker; gathers what the run reports into one status record and forwards it to
// the window's thread at most every kStatusInterval ms (a new phase goes at once), so a fast
// reduction never floods the user-interface thread with repaints.
class BackgroundRun::Reporter final : public ProgressReporter {
 public:
  Reporter(BackgroundRun* owner, std::atomic<bool>& stop) : owner_(owner), stop_(stop) { clock_.start(); }

  void setProgress(int percent) override {
    if (percent == status_.percent) return;
    status_.percent = percent;
    postStatus(false);
  }
  bool checkpoint() override { return stop_.load(std::memory_order_relaxed); }
  bool stopPending() override { return stop_.load(std::memory_order_relaxed); }
  void acknowledgeStop() override { stop_.store(false, std::memory_order_relaxed); }
  void setPhase(RunPhase phase) override {
    status_.phase = phase;
    postStatus(true);
  }
  void setCycle(int64_t finished) override {
    // the first cycle count after the initial gains ends that phase
    if (status_.phase == RunPhase::InitialGains) status_.phase = RunPhase::Reducing;
    status_.cycle = finished;
    postStatus(false);
  }
  void setBetCount(int32_t count) override {
    status_.betCount = count;
    postStatus(false);
  }
  void setBestFound(int32_t count, int64_t cycle) override {
    status_.bestCount = count;
    status_.bestCycle = cycle;
    postStatus(false);
  }
  void setFilter(int filter) override {
    // every filter reaches the window, however short its scan
    status_.filter = filter;
    postStatus(true);
  }
  void setLowerBound(int32_t bets) override {
    status_.lowerBound = bets;
    postStatus(false);
  }
  void showBetCount(int32_t count) override {
    if (clock_.elapsed() < kStatusInterval) return;
    clock_.restart();
    post([count](BackgroundRun* o) { emit o->importCountChanged(count); });
  }
  // The last record, whatever the interval, once the run has ended.
  void flush() {
    if (pending_) postStatus(true);
  }

 private:
  void postStatus(bool now) {
    if (!now && clock_.elapsed() < kStatusInterval) {
      pending_ = true;
      return;
    }
    clock_.restart();
    pending_ = false;
    const RunStatus status = status_;
    post([status](BackgroundRun* o) { emit o->statusChanged(status); });
  }

  template <typename F>
  void post(F f) {
    QPointer<BackgroundRun> target = owner_;
    QMetaObject::invokeMethod(
        owner_,
        [target, f] {
          if (target) f(target.data());
        },
        Qt::QueuedConnection);
  }

  BackgroundRun* owner_;
  std::atomic<bool>& stop_;
  RunStatus status_;
  QElapsedTimer clock_;
  bool pending_ = false;
};

BackgroundRun::BackgroundRun(QObject* parent) : QObject(parent) {}

BackgroundRun::~BackgroundRun() {
  if (thread_ != nullptr) {
    requestStop();
    thread_->wait();
    delete thread_;
  }
}

bool BackgroundRun::start(Job job) {
  if (running_) return false;
  if (thread_ != nullptr) {
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
  }
  stop_.store(false, std::memory_order_relaxed);
  running_ = true;
  thread_ = QThread::create([this, job = std::move(job)] {
    Reporter reporter(this, stop_);
    // A job that throws must not end the program: the window shows what went wrong.
    try {
      job(reporter);
    } catch (const std::bad_alloc&) {
      failure_ = QStringLiteral("no hay memoria suficiente para terminar la operación");
    } catch (const std::exception& e) {
      failure_ = QString::fromLocal8Bit(e.what());
    } catch (...) {
      failure_ = QStringLiteral("fallo inesperado");
    }
    reporter.flush();
  });
  thread_->setObjectName(QStringLiteral("brontevaskil-run"));
  connect(thread_, &QThread::finished, this, [this] {
    running_ = false;
    if (!failure_.isEmpty()) emit failed(std::exchange(failure_, QString()));
    emit finished();
  });
  thread_->start();
  return true;
}

void BackgroundRun::waitForFinished() {
  if (thread_ != nullptr) thread_->wait();
  // Deliver the queued reports and the finished signal.
  while (running_) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QCoreApplication::processEvents();
}

}  // namespace brontevaskil

/*
 * Runs a job on a fresh QThread and relays its reports to the object's own thread. The job gets a
 * Reporter built on the worker, which turns each report into a queued call that emits a signal of
 * BackgroundRun. The Reporter answers stop checks from the shared atomic flag. running_ is set by
 * start and cleared only by the handler of QThread::finished, which runs on the object's thread
 * after the reports queued before it.
 */
#include "app/main/background_run.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace brontevaskil {

// Lives on the worker; forwards each report to the window's thread.
class BackgroundRun::Reporter final : public ProgressReporter {
 public:
  Reporter(BackgroundRun* owner, const std::atomic<bool>& stop) : owner_(owner), stop_(stop) {}

  void setProgress(int percent) override {
    // lastPercent_ starts at -1, so the first percent, even 0, is always sent.
    if (percent == lastPercent_) return;  // the bar moves in whole percents; send only changes
    lastPercent_ = percent;
    post([percent](BackgroundRun* o) { emit o->progressChanged(percent); });
  }
  void setCaption(const std::string& text) override {
    const QString caption = QString::fromStdString(text);
    post([caption](BackgroundRun* o) { emit o->captionChanged(caption); });
  }
  // Relaxed loads suffice because the flag is the only data passed this way.
  bool checkpoint() override { return stop_.load(std::memory_order_relaxed); }
  bool stopPending() override { return stop_.load(std::memory_order_relaxed); }
  void setCycleText(const std::string& text) override {
    const QString cycle = QString::fromStdString(text);
    post([cycle](BackgroundRun* o) { emit o->cycleTextChanged(cycle); });
  }
  void setBetCount(int32_t count) override {
    post([count](BackgroundRun* o) { emit o->betCountChanged(count); });
  }
  void setBestFound(int32_t count, const std::string& foundInText) override {
    const QString note = QString::fromStdString(foundInText);
    post([count, note](BackgroundRun* o) { emit o->bestFound(count, note); });
  }
  void showBetCount(int32_t count) override {
    post([count](BackgroundRun* o) { emit o->importCountChanged(count); });
  }

 private:
  template <typename F>
  void post(F f) {
    // The QPointer turns the queued call into a no-op if the BackgroundRun is destroyed before the
    // call runs.
    QPointer<BackgroundRun> target = owner_;
    QMetaObject::invokeMethod(
        owner_, [target, f] { if (target) f(target.data()); }, Qt::QueuedConnection);
  }

  BackgroundRun* owner_;
  const std::atomic<bool>& stop_;
  int lastPercent_ = -1;
};

BackgroundRun::BackgroundRun(QObject* parent) : QObject(parent) {}

BackgroundRun::~BackgroundRun() {
  // Stops and joins the worker before the object and its stop_ flag, which the job reads through
  // the Reporter, go away.
  if (thread_ != nullptr) {
    requestStop();
    thread_->wait();
    delete thread_;
  }
}

bool BackgroundRun::start(Job job) {
  if (running_) return false;
  // A finished previous thread is joined and deleted before a new one is made.
  if (thread_ != nullptr) {
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
  }
  // The flag is cleared before the thread starts, so a stop asked of the last job does not end the
  // new one at once.
  stop_.store(false, std::memory_order_relaxed);
  running_ = true;
  thread_ = QThread::create([this, job = std::move(job)] {
    Reporter reporter(this, stop_);
    job(reporter);
  });
  thread_->setObjectName(QStringLiteral("brontevaskil-run"));
  // With this as context, the handler runs on the object's thread, queued behind the reports
  // posted earlier.
  connect(thread_, &QThread::finished, this, [this] {
    running_ = false;
    emit finished();
  });
  thread_->start();
  return true;
}

void BackgroundRun::waitForFinished() {
  // Joining the thread is not enough: running_ stays true until the queued finished handler runs.
  // Events are therefore processed in slices of at most 20 ms until then, and the last call
  // delivers whatever is left.
  if (thread_ != nullptr) thread_->wait();
  // Deliver the queued reports and the finished signal.
  while (running_) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QCoreApplication::processEvents();
}

}  // namespace brontevaskil

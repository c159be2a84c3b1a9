// Runs one long job (a computation, an import) on a worker thread. The job receives a
// ProgressReporter whose checkpoint() reads an atomic stop request; what the job reports reaches
// the window as queued signals, gathered and thinned out so that the window's thread stays
// nearly idle during a run and is only ever touched from its own thread.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "model/progress_reporter.h"

class QThread;

namespace brontevaskil {

class BackgroundRun : public QObject {
  Q_OBJECT

 public:
  using Job = std::function<void(ProgressReporter&)>;

  explicit BackgroundRun(QObject* parent = nullptr);
  ~BackgroundRun() override;

  // Starts `job` on a fresh worker thread; refused (returns false) while a job runs.
  bool start(Job job);
  bool isRunning() const { return running_; }
  // Asks the job to stop at its next checkpoint.
  void requestStop() { stop_.store(true, std::memory_order_relaxed); }
  bool stopRequested() const { return stop_.load(std::memory_order_relaxed); }
  // Blocks until the job has ended and its signals were delivered (used on exit and in tests).
  void waitForFinished();

  // Repaints follow these at most every kStatusInterval ms.
  static constexpr int kStatusInterval = 50;

 signals:
  // The run's state as data; a new phase or filter arrives at once, other changes at most
  // every kStatusInterval ms, and the last state always arrives before finished().
  void statusChanged(const brontevaskil::RunStatus& status);
  void importCountChanged(int count);
  // A job that threw: its description for the command's catch-all, just before finished().
  void failed(const QString& description);
  // Emitted on the window's thread after every signal the job sent.
  void finished();

 private:
  class Reporter;
  std::atomic<bool> stop_{false};
  bool running_ = false;
  QString failure_;  // written by the worker before it ends, read after it has ended
  QThread* thread_ = nullptr;
};

}  // namespace brontevaskil

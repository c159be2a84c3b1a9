// Runs one long job (a computation, an import) on a worker thread. The job receives a
// ProgressReporter whose checkpoint() reads an atomic stop request; everything the job
// reports reaches the window as queued signals, so the window stays responsive and is
// only ever touched from its own thread.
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

 signals:
  void progressChanged(int percent);
  void captionChanged(const QString& text);
  void cycleTextChanged(const QString& text);
  void betCountChanged(int count);
  void bestFound(int count, const QString& foundInText);
  void importCountChanged(int count);
  // Emitted on the window's thread after every signal the job sent.
  void finished();

 private:
  class Reporter;
  std::atomic<bool> stop_{false};
  bool running_ = false;
  QThread* thread_ = nullptr;
};

}  // namespace brontevaskil

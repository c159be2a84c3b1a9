// The main window's one running job: a computation, a stream to disk, a bet-file import or a
// bet file written. It starts the job on the worker, keeps the job alive until its end, keeps
// the run's last status, takes the stop and, once the run has ended, hands the job back to the
// window to finish. The window asks it which job runs instead of keeping a pointer per kind.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <variant>

#include "app/common/background_run.h"
#include "model/progress_reporter.h"

namespace brontevaskil {

struct ComputeJob;   // a computation, prepared by the document
struct StreamJob;    // a generate-to-disk run
struct ImportJob;    // a bet file read into the base
struct BetWriteJob;  // the reduced bets written to a file

class RunController : public QObject {
  Q_OBJECT

 public:
  // One of the jobs, or none.
  using Job = std::variant<std::monostate, std::shared_ptr<ComputeJob>, std::shared_ptr<StreamJob>,
                           std::shared_ptr<ImportJob>, std::shared_ptr<BetWriteJob>>;

  explicit RunController(QObject* parent = nullptr);
  // Stops the job and waits for it: the worker must not outlive the tables it writes.
  ~RunController() override;

  // Runs `work` on the worker as `job`; refused (false) while another job runs or before the
  // last one was taken back.
  bool start(Job job, BackgroundRun::Job work);
  bool isRunning() const { return run_->isRunning(); }
  // The job of type T that runs (or has ended and waits to be taken back); nullptr when there
  // is none or it is of another kind.
  template <typename T>
  T* current() const {
    const auto* held = std::get_if<std::shared_ptr<T>>(&job_);
    return held != nullptr ? held->get() : nullptr;
  }
  // What the running job last reported (the initial record when it has reported nothing).
  const RunStatus& status() const { return status_; }
  // Asks the job to stop at its next checkpoint.
  void stop() { run_->requestStop(); }
  // After finished(): the job that ended; the controller is idle again.
  Job takeFinished();

  // Blocks until the job has ended and its signals were delivered (used on exit and in tests).
  void waitForFinished() { run_->waitForFinished(); }
  BackgroundRun* backgroundRun() const { return run_; }

 signals:
  void statusChanged(const brontevaskil::RunStatus& status);
  void importCountChanged(int count);
  void failed(const QString& description);
  // The job has ended and every report it sent was delivered; takeFinished() gives it back.
  void finished();

 private:
  BackgroundRun* run_;
  Job job_;
  RunStatus status_;
};

}  // namespace brontevaskil

/*
 * Wraps one BackgroundRun, forwarding its signals and copying each status into status_. It holds
 * the job variant from start() until takeFinished(), which keeps the job alive for the whole run.
 */
#include "app/main/run_controller.h"

#include <utility>

namespace brontevaskil {

RunController::RunController(QObject* parent) : QObject(parent), run_(new BackgroundRun(this)) {
  connect(run_, &BackgroundRun::statusChanged, this, [this](const RunStatus& status) {
    status_ = status;
    emit statusChanged(status);
  });
  connect(run_, &BackgroundRun::importCountChanged, this, &RunController::importCountChanged);
  connect(run_, &BackgroundRun::failed, this, &RunController::failed);
  connect(run_, &BackgroundRun::finished, this, &RunController::finished);
}

RunController::~RunController() {
  run_->requestStop();
  run_->waitForFinished();
}

bool RunController::start(Job job, BackgroundRun::Job work) {
  // A run that has ended but whose job was not taken back still blocks a new start. If the worker
  // refuses to start, job_ is reset so the controller stays idle.
  if (run_->isRunning() || !std::holds_alternative<std::monostate>(job_)) return false;
  job_ = std::move(job);
  status_ = RunStatus{};
  if (run_->start(std::move(work))) return true;
  job_ = std::monostate{};
  return false;
}

RunController::Job RunController::takeFinished() {
  if (run_->isRunning()) return std::monostate{};
  return std::exchange(job_, Job{});
}

}  // namespace brontevaskil

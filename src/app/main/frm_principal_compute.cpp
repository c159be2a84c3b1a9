// "Calcular": the computation of the system, run on a worker while the window waits. The
// document prepares the job and takes its result; the window shows the run's status.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "app/common/click_image.h"
#include "app/common/progress_panel.h"
#include "app/common/toolbar_image.h"
#include "app/main/filter_progress_caption.h"
#include "app/main/frm_principal.h"
#include "app/main/principal_jobs.h"
#include "app/main/principal_messages.h"
#include "app/main/run_controller.h"
#include "app/reduction/frm_ventana_proceso.h"
#include "document/stream_to_file.h"
#include "library/system_library.h"
#include "model/random_source.h"

namespace brontevaskil {

namespace {
// One handler per kind of job, for std::visit.
template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
}  // namespace

void frmPrincipal::setControlsEnabled(bool enabled) {
  for (QMenu* menu : {menuArchivo_, menuDesarrollos_, menuUtilidades_, menuAyuda_}) menu->setEnabled(enabled);
  for (QWidget* w : std::initializer_list<QWidget*>{
           picCombinacion_, picNumeros_, picBase_, picApuestas_, picREINTEGROS_, cboTipoJuego_, cmdFiltros_,
           cmdVerOpcionesReduccion_, cmdDesdeFichero_, cboIdioma_, cboK_, cboT_})
    w->setEnabled(enabled);
  for (ToolbarImage* image : toolbar_) image->setEnabled(enabled);
  if (!enabled) hideHighlights();
}

void frmPrincipal::restoreAfterRun() {
  setControlsEnabled(true);
  if (doc_->generateToDisk()) {
    cmdVerOpcionesReduccion_->setEnabled(false);
    cboT_->setEnabled(false);
  }
  const BaseCombination& base = doc_->base();
  cboK_->setEnabled(base.gameType == kFreeGame);
  cboV_->setEnabled(base.gameType == kFreeGame);
  if (base.origin == BaseOrigin::FromFile) {
    picCombinacion_->setEnabled(false);
    picNumeros_->setEnabled(false);
    picREINTEGROS_->setEnabled(false);
  }
}

void frmPrincipal::stopRun() {
  runs_->stop();
}

void frmPrincipal::showMessages(const std::vector<Message>& messages) {
  for (const Message& message : messages) showMessage(RenderMessage(message), message.icon);
}

void frmPrincipal::computeSystem() {
  if (!doc_->mayRun(BaseDocument::Command::Compute)) return;
  if (doc_->generateToDisk()) return computeToDisk();

  // the checks made before anything changes; the document is busy from here
  std::vector<Message> before;
  std::shared_ptr<ComputeJob> job = doc_->prepareCompute(before);
  showMessages(before);
  if (job == nullptr) return;
  noteMarkedExtras();

  // the wait panel, its blinking caption and the stop image
  picVentanaEspera_->setCaption(Msg("FPRINCIPAL0028", "Analizando ..."));
  picVentanaEspera_->setBarVisible(false);
  picVentanaEspera_->setStopVisible(true);
  picVentanaEspera_->raise();
  picVentanaEspera_->show();
  picVentanaEspera_->startBlinking();
  // nothing that could start another run stays enabled
  setControlsEnabled(false);

  runs_->start(
      job, [job](ProgressReporter& progress) { RunComputeJob(*job, RandomSource::instance(), progress); });
}

void frmPrincipal::onImportProgress(int count) {
  if (runs_->current<ImportJob>() != nullptr) showCount(txtApuestasIniciales_, count);
}

void frmPrincipal::showFilterCaption(const RunStatus& status) {
  // the panel keeps its last caption until the run ends; the reduction window shows its own
  const QString caption = FilterProgressCaption(status.filter);
  if (caption.isEmpty() || reductionWindow_ != nullptr) return;
  picVentanaEspera_->setCaption(caption);
}

void frmPrincipal::onRunStatus(const RunStatus& status) {
  if (runs_->current<StreamJob>() != nullptr || runs_->current<BetWriteJob>() != nullptr) {
    showFilterCaption(status);
    picVentanaEspera_->setPercent(status.percent);
    return;
  }
  const ComputeJob* job = runs_->current<ComputeJob>();
  if (job == nullptr) return;  // an import shows its count instead
  showFilterCaption(status);
  switch (status.phase) {
    case RunPhase::Filtered:
      // the conditioned count is known as soon as the filters end
      doc_->showConditionedCount(status.betCount);
      break;
    case RunPhase::Reducing:
    case RunPhase::InitialGains:
    case RunPhase::Adjusting:
    case RunPhase::Optimising:
      ensureReductionWindow(*job, doc_->conditionedCount())->showStatus(status);
      if (status.phase == RunPhase::Optimising && status.betCount > 0)
        doc_->showReducedCount(status.betCount);
      else if (status.bestCount > 0)
        doc_->showReducedCount(status.bestCount);
      return;
    default:
      break;
  }
  picVentanaEspera_->setPercent(status.percent);
}

frmVentanaProceso* frmPrincipal::ensureReductionWindow(const ComputeJob& job, int32_t conditioned) {
  if (reductionWindow_ == nullptr) {
    // One stop image: the wait panel (and its blinking) gives way to the reduction window.
    picVentanaEspera_->stopBlinking();
    picVentanaEspera_->hide();
    reductionWindow_ = new frmVentanaProceso(this);
    const EffectiveReductionOptions effective = NormaliseReductionOptions(job.options, job.base.k);
    reductionWindow_->start(job.base.k, effective.level, conditioned, effective.cycles, effective.optimise);
    // the best known system stands for the full system at 100 %, not for a filtered one
    const bool fullSystem = job.base.origin == BaseOrigin::FromScratch &&
                            conditioned == doc_->initialCount() && effective.targetPercentage() == 100;
    if (fullSystem)
      reductionWindow_->showBestKnown(
          BestKnownCount(job.systemLibraryFolder, job.base.markedCount(), job.base.k, effective.level)
              .value_or(0));
    connect(reductionWindow_, &frmVentanaProceso::stopClicked, this, &frmPrincipal::stopRun);
    reductionWindow_->open();
    ++reductionWindowsOpened_;
  }
  return reductionWindow_;
}

void frmPrincipal::onRunFinished() {
  // end of the run
  picVentanaEspera_->stopBlinking();
  picVentanaEspera_->hide();
  picVentanaEspera_->setStopVisible(false);
  picVentanaEspera_->setCaption(QString());
  if (reductionWindow_ != nullptr) {
    reductionWindow_->finish();
    reductionWindow_->deleteLater();
    reductionWindow_ = nullptr;
  }
  std::visit(Overloaded{[](std::monostate) {},
                        [this](const std::shared_ptr<ComputeJob>& job) { finishCompute(*job); },
                        [this](const std::shared_ptr<StreamJob>& job) { finishStream(*job); },
                        [this](const std::shared_ptr<ImportJob>& job) { finishImport(*job); },
                        [this](const std::shared_ptr<BetWriteJob>& job) { finishBetWrite(*job); }},
             runs_->takeFinished());
}

void frmPrincipal::finishCompute(ComputeJob& job) {
  doc_->applyComputeResult(job);
  restoreAfterRun();
  // the bets are written on the worker again, while the messages are read
  if (doc_->reductionOptions().GuardarAuto == 1) autoSaveBets();
  showMessages(job.result.messages);
}

void frmPrincipal::finishImport(ImportJob& job) {
  const std::vector<Message> messages = doc_->finishImport(std::move(job.result), job.options.readExtras);
  doc_->setBusy(false);
  restoreAfterRun();
  showMessages(messages);
}

}  // namespace brontevaskil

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

#include "app/common/background_run.h"
#include "app/common/click_image.h"
#include "app/common/progress_panel.h"
#include "app/common/toolbar_image.h"
#include "app/main/frm_principal.h"
#include "app/main/principal_messages.h"
#include "app/reduction/frm_ventana_proceso.h"
#include "model/random_source.h"

namespace brontevaskil {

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
  run_->requestStop();
}

void frmPrincipal::showMessages(const std::vector<Message>& messages) {
  for (const Message& message : messages) showMessage(RenderMessage(message), message.icon);
}

void frmPrincipal::computeSystem() {
  if (doc_->isBusy() || !toolbar_[0]->isEnabled()) return;
  if (doc_->generateToDisk()) return computeToDisk();

  // the checks made before anything changes; the document is busy from here
  std::vector<Message> before;
  std::shared_ptr<ComputeJob> job = doc_->prepareCompute(before);
  showMessages(before);
  if (job == nullptr) return;

  // the wait panel, its blinking caption and the stop image
  picVentanaEspera_->setCaption(Msg("FPRINCIPAL0028", "Analizando ..."));
  picVentanaEspera_->setBarVisible(false);
  picVentanaEspera_->setStopVisible(true);
  picVentanaEspera_->raise();
  picVentanaEspera_->show();
  picVentanaEspera_->startBlinking();
  // nothing that could start another run stays enabled
  setControlsEnabled(false);

  currentJob_ = job;
  run_->start([job](ProgressReporter& progress) {
    RunComputeJob(*job, RandomSource::instance(), progress,
                  [](const Message& m) { return RenderMessage(m).toStdString(); });
  });
}

void frmPrincipal::onImportProgress(int count) {
  if (currentImport_ != nullptr) showCount(txtApuestasIniciales_, count);
}

void frmPrincipal::onRunCaption(const QString& text) {
  // the panel keeps its last caption until the run ends; the reduction window shows its own
  if (text.isEmpty() || reductionWindow_ != nullptr) return;
  picVentanaEspera_->setCaption(text);
}

void frmPrincipal::onRunStatus(const RunStatus& status) {
  if (currentStream_ != nullptr || currentBetWrite_ != nullptr) {
    picVentanaEspera_->setPercent(status.percent);
    return;
  }
  if (currentJob_ == nullptr) return;
  switch (status.phase) {
    case RunPhase::Filtered:
      // the conditioned count is known as soon as the filters end
      doc_->showConditionedCount(status.betCount);
      break;
    case RunPhase::Reducing:
    case RunPhase::InitialGains:
    case RunPhase::Adjusting:
    case RunPhase::Optimising:
      if (frmVentanaProceso* w = ensureReductionWindow(doc_->conditionedCount())) w->showStatus(status);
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

frmVentanaProceso* frmPrincipal::ensureReductionWindow(int32_t conditioned) {
  if (reductionWindow_ == nullptr && currentJob_ != nullptr) {
    // One stop image: the wait panel (and its blinking) gives way to the reduction window.
    picVentanaEspera_->stopBlinking();
    picVentanaEspera_->hide();
    reductionWindow_ = new frmVentanaProceso(this);
    const EffectiveReductionOptions effective =
        NormaliseReductionOptions(currentJob_->options, currentJob_->base.k);
    reductionWindow_->start(currentJob_->base.k, effective.level, conditioned, effective.cycles,
                            effective.optimise);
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
  if (std::shared_ptr<StreamJob> stream = std::move(currentStream_)) return finishStream(*stream);
  if (std::shared_ptr<BetWriteJob> written = std::move(currentBetWrite_)) return finishBetWrite(*written);
  std::shared_ptr<ComputeJob> job = std::move(currentJob_);
  std::shared_ptr<ImportJob> import = std::move(currentImport_);
  std::vector<Message> messages;
  if (job != nullptr) {
    doc_->applyComputeResult(*job);
    messages = job->result.messages;
  }
  if (import != nullptr) {
    messages = doc_->finishImport(std::move(import->result), import->options.readExtras);
    doc_->setBusy(false);
  }
  restoreAfterRun();
  // the bets are written on the worker again, while the messages are read
  if (job != nullptr && doc_->reductionOptions().GuardarAuto == 1) autoSaveBets();
  showMessages(messages);
}

}  // namespace brontevaskil

// "Calcular": the computation of the system, run on a worker while the window waits.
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
#include "app/main/background_run.h"
#include "app/main/frm_principal.h"
#include "app/main/principal_messages.h"
#include "app/reduction/frm_ventana_proceso.h"
#include "model/random_source.h"

#include "model/pipeline/compute_system.h"

namespace brontevaskil {

struct ComputeJob {
  BaseCombination base;
  FilterSettings filters;
  ReductionOptions options;
  bool generateToDisk = false;
  ComputeResult result;
};

void frmPrincipal::resetSettingsForNewBase() {
  options_.reset();
  ResetFilterSettings(filters_);
  refreshFilterCounter();
}

void frmPrincipal::clearEliminationCounts() {
  eliminated_.clear();
}

void frmPrincipal::refreshFilterCounter() {
  lblNumeroFiltrosActivados_->setText(QStringLiteral("(") + QString::number(EnabledCount(filters_)) +
                                      QStringLiteral(")"));
}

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
  // No filter list window yet: its button stays off.
  cmdFiltros_->setEnabled(false);
  if (chkGenerarADISCO_->isChecked()) {
    cmdVerOpcionesReduccion_->setEnabled(false);
    cboT_->setEnabled(false);
  }
  cboK_->setEnabled(base_.gameType == kFreeGame);
  cboV_->setEnabled(base_.gameType == kFreeGame);
  if (base_.origin == BaseOrigin::FromFile) {
    picCombinacion_->setEnabled(false);
    picNumeros_->setEnabled(false);
    picREINTEGROS_->setEnabled(false);
  }
}

void frmPrincipal::stopRun() {
  run_->requestStop();
}

void frmPrincipal::computeSystem() {
  if (base_.BusyFlag || !toolbar_[0]->isEnabled()) return;
  syncMarksToBase();
  base_.guaranteeLevel = static_cast<GuaranteeLevel>(std::max(0, cboT_->currentIndex()));
  options_.Tipo = base_.guaranteeLevel;

  // 2.-3. the checks made before anything changes
  ComputeResult before;
  const bool goOn = CheckBeforeCompute(base_, filters_, before);
  for (const Message& message : before.messages) showMessage(RenderMessage(message), message.icon);
  refreshFilterCounter();
  if (!goOn) return;

  // 4. busy: the wait panel, its blinking caption and the stop image
  base_.BusyFlag = true;
  base_.SavedFlag = false;
  picVentanaEspera_->setCaption(Msg("FPRINCIPAL0028", "Analizando ..."));
  picVentanaEspera_->setBarVisible(false);
  picVentanaEspera_->setStopVisible(true);
  picVentanaEspera_->raise();
  picVentanaEspera_->show();
  picVentanaEspera_->startBlinking();
  showCount(txtApuestasCondicionadas_, 0);
  showCount(txtApuestasReducidas_, 0);
  conditionedCount_ = 0;
  reducedCount_ = 0;
  // 5. nothing that could start another run stays enabled
  setControlsEnabled(false);

  // The worker reads copies; the window's own tables stay valid until the run ends.
  auto job = std::make_shared<ComputeJob>();
  job->base = base_;
  job->filters = filters_;
  job->options = options_;
  job->generateToDisk = chkGenerarADISCO_->isChecked();
  const BetTable* imported = base_.origin == BaseOrigin::FromFile ? &imported_ : nullptr;
  currentJob_ = job;
  run_->start([job, imported](ProgressReporter& progress) {
    ComputeRequest request{job->base,
                           job->filters,
                           job->options,
                           imported,
                           job->generateToDisk,
                           RandomSource::instance(),
                           progress,
                           [](const Message& m) { return RenderMessage(m).toStdString(); }};
    job->result = ComputeSystem(request);
  });
}

void frmPrincipal::onImportProgress(int count) {
  if (currentImport_ != nullptr) showCount(txtApuestasIniciales_, count);
}

void frmPrincipal::onRunCaption(const QString& text) {
  if (text.isEmpty()) return;  // the panel keeps its last caption until the run ends
  if (reductionWindow_ != nullptr) {
    if (text == Msg("FPRINCIPAL0039", "Ajustando Apuestas ...")) reductionWindow_->beginAdjustment(text);
    return;
  }
  picVentanaEspera_->setCaption(text);
}

void frmPrincipal::onRunProgress(int percent) {
  if (reductionWindow_ != nullptr)
    reductionWindow_->setPercent(percent);
  else
    picVentanaEspera_->setPercent(percent);
}

frmVentanaProceso* frmPrincipal::ensureReductionWindow(int32_t conditioned) {
  if (reductionWindow_ == nullptr && currentJob_ != nullptr) {
    reductionWindow_ = new frmVentanaProceso(this);
    const EffectiveReductionOptions effective = NormaliseReductionOptions(currentJob_->options, base_.k);
    reductionWindow_->start(base_.k, effective.level, conditioned);
    connect(reductionWindow_, &frmVentanaProceso::stopClicked, this, &frmPrincipal::stopRun);
    reductionWindow_->open();
    ++reductionWindowsOpened_;
  }
  return reductionWindow_;
}

void frmPrincipal::onRunFinished() {
  // 9. end of the run
  picVentanaEspera_->stopBlinking();
  picVentanaEspera_->hide();
  picVentanaEspera_->setStopVisible(false);
  picVentanaEspera_->setCaption(QString());
  if (reductionWindow_ != nullptr) {
    reductionWindow_->finish();
    reductionWindow_->deleteLater();
    reductionWindow_ = nullptr;
  }
  std::shared_ptr<ComputeJob> job = std::move(currentJob_);
  std::shared_ptr<ImportJob> import = std::move(currentImport_);
  if (job != nullptr) applyComputeResult(*job);
  if (import != nullptr) finishImport(*import);
  base_.BusyFlag = false;
  // 14.
  restoreAfterRun();
  if (job != nullptr)
    for (const Message& message : job->result.messages) showMessage(RenderMessage(message), message.icon);
}

void frmPrincipal::applyComputeResult(ComputeJob& job) {
  ComputeResult& result = job.result;
  // The run may have switched filters off for good.
  filters_ = job.filters;
  refreshFilterCounter();
  if (!result.replacesTables()) return;
  eliminated_ = result.eliminations;
  conditioned_.swap(result.conditioned);
  reduced_.swap(result.reduced);
  if (base_.origin == BaseOrigin::FromScratch) reducedExtras_.clear();
  initialCount_ = result.initialCount;
  conditionedCount_ = result.conditionedCount;
  reducedCount_ = result.reducedCount;
  showCount(txtApuestasIniciales_, initialCount_);
  showCount(txtApuestasCondicionadas_, conditionedCount_);
  showCount(txtApuestasReducidas_, reducedCount_);
}

}  // namespace brontevaskil

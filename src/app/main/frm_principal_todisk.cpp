// "Calcular" in generate-to-disk mode: the full system generated and filtered a block at a
// time on the worker, the bets that pass streamed into the file the user chose. Nothing is
// kept in memory, so systems far beyond the in-memory tables can be written.
#include <QLineEdit>
#include <QStatusBar>

#include "app/common/dialogs.h"
#include "app/common/progress_panel.h"
#include "app/main/frm_principal.h"
#include "app/main/principal_messages.h"
#include "app/main/run_controller.h"
#include "document/stream_to_file.h"
#include "files/file_dialog_filters.h"
#include "i18n/number_format.h"

namespace brontevaskil {

bool frmPrincipal::checkDiskSpace(const QString& path) {
  const std::optional<Message> shortfall = DiskSpaceShortfall(doc_->base(), path);
  if (shortfall) showMessages({*shortfall});
  return !shortfall;
}

void frmPrincipal::computeToDisk() {
  const QString path = askFileName(true, QStringLiteral("Generar a DISCO"), kBetFileFilter,
                                   QStringLiteral("BRONTEVASKIL_DISCO.txt"));
  if (path.isEmpty() || !checkDiskSpace(path)) return;

  std::vector<Message> before;
  std::shared_ptr<ComputeJob> prepared = doc_->prepareCompute(before);
  showMessages(before);
  if (prepared == nullptr) return;
  auto job = std::make_shared<StreamJob>();
  job->path = path;
  job->base = prepared->base;
  job->filters = prepared->filters;

  picVentanaEspera_->setCaption(Msg("FPRINCIPAL0028", "Analizando ..."));
  picVentanaEspera_->setBarVisible(true);
  picVentanaEspera_->setStopVisible(true);
  picVentanaEspera_->raise();
  picVentanaEspera_->show();
  picVentanaEspera_->startBlinking();
  setControlsEnabled(false);

  runs_->start(job, [job](ProgressReporter& progress) { RunStreamJob(*job, progress); });
}

void frmPrincipal::finishStream(StreamJob& job) {
  doc_->setBusy(false);
  restoreAfterRun();
  const StreamResult& r = job.result;
  showCount(txtApuestasIniciales_, static_cast<double>(r.initialCount));
  showCount(txtApuestasCondicionadas_, job.committed ? static_cast<double>(r.conditionedCount) : 0.0);
  showCount(txtApuestasReducidas_, 0);
  if (job.committed) {
    statusBar()->showMessage(QStringLiteral("Apuestas condicionadas escritas en ") + job.path);
  } else if (const std::optional<Message> failure = StreamFailureMessage(job)) {
    showMessages({*failure});
  }
}

}  // namespace brontevaskil

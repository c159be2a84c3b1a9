// "Calcular" in generate-to-disk mode: the full system generated and filtered a block at a
// time on the worker, the bets that pass streamed into the file the user chose. Nothing is
// kept in memory, so systems far beyond the in-memory tables can be written.
#include <QFileInfo>
#include <QLineEdit>
#include <QStatusBar>
#include <QStorageInfo>

#include "app/common/background_run.h"
#include "app/common/dialogs.h"
#include "app/common/progress_panel.h"
#include "app/main/frm_principal.h"
#include "app/main/principal_messages.h"
#include "files/bet_file_writer.h"
#include "files/file_dialog_filters.h"
#include "i18n/number_format.h"
#include "pipeline/stream_system.h"

namespace brontevaskil {

// What one generate-to-disk run reads and writes on the worker.
struct StreamJob {
  QString path;
  BaseCombination base;
  FilterSettings filters;
  StreamResult result;
  bool committed = false;
  std::string writeError;
};

namespace {

// The most a run can write: every bet of the full system, one line each.
double LargestOutputBytes(const BaseCombination& base) {
  return static_cast<double>(ExactCombinationCount(base.markedCount(), base.k)) * (3.0 * base.k + 1.0);
}

}  // namespace

bool frmPrincipal::checkDiskSpace(const QString& path) {
  const double needed = LargestOutputBytes(doc_->base());
  const QStorageInfo storage(QFileInfo(path).absolutePath());
  const double available = static_cast<double>(storage.bytesAvailable());
  if (!storage.isValid() || available >= needed) return true;
  showMessage(QStringLiteral("ERROR: No hay espacio suficiente en el disco para generar la combinación: se "
                             "necesitan hasta %1 MB y quedan %2 MB libres.")
                  .arg(FormatCount(needed / 1e6), FormatCount(available / 1e6)),
              MessageIcon::Error);
  return false;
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

  currentStream_ = job;
  run_->start([job](ProgressReporter& progress) {
    BetFileWriter writer(job->path);
    if (!writer.open()) {
      job->result.ending = StreamEnding::Failed;
      job->writeError = writer.error();
      return;
    }
    job->result = StreamFilteredSystem(
        {.base = job->base, .filters = job->filters, .sink = writer, .progress = progress});
    if (job->result.ending == StreamEnding::Done) {
      job->committed = writer.commit();
      if (!job->committed) job->writeError = writer.error();
    } else {
      writer.cancel();  // a stop or a failure leaves no file under the chosen name
      job->writeError = job->result.error;
    }
  });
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
  } else if (r.ending != StreamEnding::Stopped) {
    showMessage(RenderMessage(BetFileErrorMessage(job.writeError)), MessageIcon::Error);
  }
}

}  // namespace brontevaskil

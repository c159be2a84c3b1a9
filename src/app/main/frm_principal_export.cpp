// Getting the bets out: "Exportar apuestas en ASCII ..." and the automatic save after a
// computation, both through the one bet file writer, on the worker so that a large table
// shows its progress and can be stopped.
#include <QAction>
#include <QFileInfo>
#include <QStatusBar>
#include <optional>

#include "app/common/dialogs.h"
#include "app/common/progress_panel.h"
#include "app/main/frm_principal.h"
#include "app/main/principal_jobs.h"
#include "app/main/principal_messages.h"
#include "app/main/run_controller.h"
#include "evaluation/evaluation_setup.h"
#include "files/bet_file_writer.h"
#include "files/file_dialog_filters.h"
#include "files/program_files.h"
#include "model/extra_numbers.h"
#include "model/random_source.h"

namespace brontevaskil {

const std::vector<uint8_t>* frmPrincipal::extrasForOutput(QString* refusal) {
  const BaseCombination& base = doc_->base();
  const int32_t count = doc_->reducedCount();
  noteExtrasOff();
  if (!base.extrasInUse()) return nullptr;
  if (static_cast<int32_t>(doc_->reducedExtras().size()) < count) {
    // the extras are attached as the evaluation windows attach them
    const ExtraCheckResult check =
        CheckExtraNumbers(base, count, doc_->extrasCaption(), RandomSource::instance());
    if (!check.ok) {
      if (refusal != nullptr) *refusal = RenderMessage(check.message);
      return nullptr;
    }
    if (check.attached) doc_->setReducedExtras(check.extras);
  }
  return static_cast<int32_t>(doc_->reducedExtras().size()) >= count ? &doc_->reducedExtras() : nullptr;
}

void frmPrincipal::noteExtrasOff() {
  if (!doc_->base().extrasSwitchedOnButNoneMarked()) return;
  const QString caption = QString::fromStdString(doc_->extrasCaption());
  statusBar()->showMessage(QStringLiteral("Sin %1 marcados: las apuestas van sin %1.").arg(caption));
}

void frmPrincipal::noteMarkedExtras() {
  const BaseCombination& base = doc_->base();
  const auto game = doc_->gameType();
  if (!game || !base.extrasInUse()) return;
  if (base.origin == BaseOrigin::FromScratch) {
    RandomSource unused;  // no bets to attach to: only the check
    const ExtraCheckResult check = CheckExtraNumbers(base, 0, doc_->extrasCaption(), unused);
    if (!check.ok) {
      statusBar()->showMessage(
          QStringLiteral("Aviso: ") + RenderMessage(check.message) +
          QStringLiteral(" Se le pedirá corregirlo al escrutar, analizar, exportar o sellar."));
      return;
    }
  }
  const std::string note = ExtrasNote(MakeEvaluationSetup(*game, base));
  if (!note.empty()) statusBar()->showMessage(QString::fromStdString(note));
}

void frmPrincipal::startBetWrite(const QString& path, const std::vector<uint8_t>* extras, const QString& done,
                                 bool autoSave) {
  auto job = std::make_shared<BetWriteJob>();
  job->autoSave = autoSave;
  job->path = path;
  job->bets = &doc_->reduced();
  job->count = doc_->reducedCount();
  if (extras != nullptr) {
    job->extras = *extras;
    // the second marked star every 5/50 + 2/12 bet is played with
    if (const auto game = doc_->gameType())
      job->secondExtra = MakeEvaluationSetup(*game, doc_->base()).sharedExtra;
  }
  job->done = done;

  doc_->setBusy(true);
  setControlsEnabled(false);
  picVentanaEspera_->setCaption(QStringLiteral("Guardando apuestas ..."));
  picVentanaEspera_->setBarVisible(true);
  picVentanaEspera_->setStopVisible(true);
  picVentanaEspera_->raise();
  picVentanaEspera_->show();
  runs_->start(job, [job](ProgressReporter& progress) {
    job->result = WriteBetFile(job->path, *job->bets, job->count, job->extras ? &*job->extras : nullptr,
                               progress, job->secondExtra);
  });
}

void frmPrincipal::finishBetWrite(BetWriteJob& job) {
  doc_->setBusy(false);
  restoreAfterRun();
  if (job.result.ok) {
    if (job.autoSave) doc_->noteAutoSaved(job.path);
    statusBar()->showMessage(job.done);
  } else if (job.result.stopped) {
    statusBar()->showMessage(QStringLiteral("No se han guardado las apuestas en ") + job.path);
  } else if (job.result.error) {
    showMessage(RenderMessage(*job.result.error), MessageIcon::Error);
  }
}

void frmPrincipal::exportBets() {
  if (doc_->isBusy() || doc_->reducedCount() == 0) return;
  QString refusal;
  const std::vector<uint8_t>* extras = extrasForOutput(&refusal);
  if (!refusal.isEmpty()) {
    showMessage(refusal, MessageIcon::Error);
    return;
  }
  const QString chosen = askFileName(true, QStringLiteral("Exportar apuestas en ASCII"), kBetFileFilter,
                                     QStringLiteral("apuestas.txt"));
  if (chosen.isEmpty()) return;
  const QString path = WithTextExtension(chosen);
  // the dialog asked about the name as typed; the name with ".txt" may be another file
  if (path != chosen && QFileInfo::exists(path) &&
      !dialogs_.askYesNo(QStringLiteral("El fichero %1 ya existe. ¿ Desea reemplazarlo ?").arg(path),
                         MessageIcon::Question, false))
    return;
  startBetWrite(path, extras, QStringLiteral("Apuestas exportadas a ") + path);
}

void frmPrincipal::autoSaveBets() {
  if (doc_->isBusy() || doc_->reducedCount() == 0) return;
  QString refusal;
  const std::vector<uint8_t>* extras = extrasForOutput(&refusal);
  const QString basePath = QString::fromStdString(doc_->base().baseFilePath);
  const QString folder = ReportFolder();
  if (basePath.isEmpty()) EnsureFolder(folder);
  const QString wanted = AutoSaveBetFilePath(basePath, folder);
  // Never replace a file this run did not write (another base's, or an earlier export).
  const QString path = FreeAutoSavePath(wanted, doc_->autoSavedFiles());
  QString note = QStringLiteral("Apuestas guardadas automáticamente en ") + path;
  if (path != wanted)
    note += QStringLiteral(" (%1 ya existía y no se ha tocado)").arg(QFileInfo(wanted).fileName());
  if (!refusal.isEmpty()) {
    // the reason goes in its own box: a status line would cut it
    note += QStringLiteral(", sin ") + QString::fromStdString(doc_->extrasCaption());
    showMessage(refusal, MessageIcon::Warning);
  }
  startBetWrite(path, extras, note, true);
}

}  // namespace brontevaskil

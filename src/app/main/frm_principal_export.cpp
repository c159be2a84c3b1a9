// Getting the bets out: "Exportar apuestas en ASCII ..." and the automatic save after a
// computation, both through the one bet file writer.
#include <QAction>
#include <QStatusBar>

#include "app/common/dialogs.h"
#include "app/main/frm_principal.h"
#include "app/main/principal_messages.h"
#include "files/bet_file_writer.h"
#include "files/file_dialog_filters.h"
#include "files/program_files.h"
#include "model/extra_numbers.h"
#include "model/random_source.h"

namespace brontevaskil {

const std::vector<uint8_t>* frmPrincipal::extrasForOutput(QString* refusal) {
  const BaseCombination& base = doc_->base();
  const int32_t count = doc_->reducedCount();
  if (!base.attachExtras) return nullptr;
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

bool frmPrincipal::writeBets(const QString& path, const std::vector<uint8_t>* extras) {
  NullProgress progress;
  const BetFileResult written = WriteBetFile(path, doc_->reduced(), doc_->reducedCount(), extras, progress);
  if (written.error) showMessage(RenderMessage(*written.error), MessageIcon::Error);
  return written.ok;
}

void frmPrincipal::exportBets() {
  if (doc_->isBusy() || doc_->reducedCount() == 0) return;
  QString refusal;
  const std::vector<uint8_t>* extras = extrasForOutput(&refusal);
  if (!refusal.isEmpty()) {
    showMessage(refusal, MessageIcon::Error);
    return;
  }
  const QString path = askFileName(true, QStringLiteral("Exportar apuestas en ASCII"), kBetFileFilter,
                                   QStringLiteral("apuestas.txt"));
  if (path.isEmpty()) return;
  if (writeBets(path, extras)) statusBar()->showMessage(QStringLiteral("Apuestas exportadas a ") + path);
}

void frmPrincipal::autoSaveBets() {
  if (doc_->reducedCount() == 0) return;
  QString refusal;
  const std::vector<uint8_t>* extras = extrasForOutput(&refusal);
  const QString path = AutoSaveBetFilePath(QString::fromStdString(doc_->base().baseFilePath), ReportFolder());
  if (!writeBets(path, extras)) return;
  QString note = QStringLiteral("Apuestas guardadas automáticamente en ") + path;
  if (!refusal.isEmpty()) note += QStringLiteral(" (sin reintegros: ") + refusal + QStringLiteral(")");
  statusBar()->showMessage(note);
}

}  // namespace brontevaskil

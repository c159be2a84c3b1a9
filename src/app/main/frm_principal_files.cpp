// The base file commands, the bet-file import and the filter reports of the main window.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QStatusBar>
#include "i18n/number_format.h"

#include "app/common/dialogs.h"
#include "app/main/frm_principal.h"
#include "app/main/principal_jobs.h"
#include "app/main/principal_messages.h"
#include "app/main/run_controller.h"
#include "files/base_file.h"
#include "files/file_dialog_filters.h"
#include "files/text_report.h"
#include "filters/filter_reports.h"

namespace brontevaskil {

// Converts the filter text to Qt name filters and opens the save or open dialog on the filter
// index shared across the program for that number of filters. The dialog may change the index, and
// it is stored back only when a path comes back, so cancelling leaves the shared choice as it was.
// Each caller treats an empty result as "nothing chosen" and stops.
QString frmPrincipal::askFileName(bool save, const QString& title, const QString& filterText,
                                  const QString& defaultName) {
  const QStringList filters = ToQtNameFilters(filterText);
  SharedFilterIndex& shared = ProgramFilterIndex();
  // The index is passed by address: the dialog starts on it and writes back the filter the user
  // ended on.
  int index = shared.selectedFor(static_cast<int>(filters.size()));
  const QString chosen = save ? dialogs_.saveFileName(title, defaultName, filters, &index)
                              : dialogs_.openFileName(title, QString(), filters, &index);
  const QString path = CleanDialogPath(chosen);
  // Uses the same filter count as the lookup, so the remembered index is tied to lists of this
  // length.
  if (!path.isEmpty()) shared.remember(index, static_cast<int>(filters.size()));
  return path;
}

// --- base files ----------------------------------------------------------------------------

void frmPrincipal::newBase() {
  if (doc_->isBusy()) return;
  // Asks only when the document has unsaved changes; answering no leaves the current base and
  // filters untouched.
  if (!doc_->isSaved() &&
      !dialogs_.askYesNo(
          Msg("FPRINCIPAL0010",
              "NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA INICIALIZARLA DE TODAS FORMAS ?"),
          MessageIcon::Question, false))
    return;
  // The document clears the base; the status line is cleared after it because its last message
  // described the old base.
  doc_->newBase();
  statusBar()->clearMessage();  // what it said was about the old base
}

void frmPrincipal::saveBase() {
  if (doc_->isBusy()) return;
  // Offers the name already shown in the box, or "Sin guardar.xml" when the box is empty, as the
  // starting file name.
  const QString defaultName =
      txtFicheroBASE_->text().isEmpty() ? QStringLiteral("Sin guardar.xml") : txtFicheroBASE_->text();
  const QString chosen =
      askFileName(true, Msg("FPRINCIPAL0018", "Guardar una BASE en XML"), kBaseFileFilter, defaultName);
  if (chosen.isEmpty()) return;
  // the file carries the game type and the level as the lists show them
  const BaseFileSaveResult saved = doc_->saveBase(chosen);
  // A failed save is reported as an error; a successful one shows nothing here.
  if (!saved.saved) showMessage(RenderMessage(saved.message), MessageIcon::Error);
}

void frmPrincipal::openBase() {
  if (doc_->isBusy()) return;
  // The same unsaved-changes question as for a new base, asked before the file dialog so a no
  // costs nothing.
  if (!doc_->isSaved() &&
      !dialogs_.askYesNo(
          Msg("FPRINCIPAL0010",
              "NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA CONTINUAR DE TODAS FORMAS ?"),
          MessageIcon::Question, false))
    return;
  const QString path =
      askFileName(false, Msg("FPRINCIPAL0015", "Abrir una BASE en XML"), kBaseFileFilter, QString());
  if (path.isEmpty()) return;
  // The document reads the file; its messages come back whether or not the base was opened.
  const BaseFileOpenResult result = doc_->openBase(path);
  // Only a base that opened clears the old status line and refills the random-amount list for the
  // new highest number, passing the amount now shown (0 when the text is not a number).
  if (result.opened) statusBar()->clearMessage();
  if (result.opened) fillRandomAmountList(doc_->base().highestNumber, cboNumeros_->currentText().toInt());
  // Shown in both cases, so a failed open still explains itself.
  showMessages(result.messages);
}

// --- bet-file import ---------------------------------------------------------------------

void frmPrincipal::importBets() {
  // Importing applies only to a base taken from a file; with "Desde cero" the command does
  // nothing.
  if (doc_->isBusy() || doc_->base().origin != BaseOrigin::FromFile) return;
  // 1. the file. Whatever filter is left selected, the file chosen is read.
  QString title = QStringLiteral("Abrir Fichero Tipo Loto: ") + QString::fromStdString(doc_->gameTypeText());
  // For the free game the title adds K, so the user can see how many numbers each line of the file
  // must hold.
  if (doc_->base().gameType == kFreeGame)
    title += QStringLiteral(" (K=") + QString::number(doc_->base().k) + QStringLiteral(")");
  const QString path = askFileName(false, title, kBetFileFilter, QString());
  if (path.isEmpty()) return;

  // 2.-3. the base starts empty and names the file; busy until the worker ends
  auto job = std::make_shared<ImportJob>();
  job->path = path;
  // beginImport runs on this thread before the worker starts and returns the read options (for
  // example whether extras are read), which the worker then uses unchanged.
  job->options = doc_->beginImport(path);
  // Busy stays set until finishImport clears it when the run ends, so other commands that check
  // isBusy refuse in the meantime.
  doc_->setBusy(true);
  setControlsEnabled(false);

  // 4. read on the worker; the initial count shows the progress
  runs_->start(job, [job](ProgressReporter& progress) {
    // Runs on the worker and writes only into the job; onRunFinished later passes that result to
    // finishImport on the window's thread.
    job->result = ImportBetsFromText(job->path, job->options, progress);
  });
}

// --- filter reports ----------------------------------------------------------------------

namespace {
// Returns the shared separator constant as a std::string, the type both report inputs take.
std::string ThousandsSeparator() {
  return kThousandsSeparator;
}
}  // namespace

void frmPrincipal::writeReport(const char* suffix, const std::string& text) {
  // Writing the report returns a message only when something went wrong; that message is shown
  // with its own icon, and success shows nothing.
  if (std::optional<Message> error = WriteTextReport(suffix, text, opener_, ReportErrorText::Catalogue))
    showMessage(RenderMessage(*error), error->icon);
}

void frmPrincipal::showFilterSummary() {
  if (doc_->isBusy()) return;
  const BaseCombination& base = doc_->base();
  // The extra-mode text is chosen with the mode clamped to 0..2, so a mode outside the three texts
  // uses the nearest end (5 gives index 2) instead of reading past the table; the empty field is
  // filled in on the next line.
  FilterSummaryInput input{base,
                           doc_->filters(),
                           base.baseFileName,
                           doc_->reducedCount(),
                           doc_->extrasCaption(),
                           kExtraModeTexts[std::clamp(static_cast<int>(base.extraMode), 0, 2)],
                           {},
                           ThousandsSeparator()};
  input.extraShown = doc_->extrasShown();
  writeReport(kFilterSummaryReportSuffix, WriteFilterSummaryReport(input));
}

void frmPrincipal::showEliminatedReport() {
  if (doc_->isBusy()) return;
  // Takes the per-filter elimination counts with the three totals, so the report can show how each
  // filter cut the bets from initial to conditioned to reduced.
  EliminatedBetsInput input{doc_->filters(),          doc_->eliminationCounts(), doc_->initialCount(),
                            doc_->conditionedCount(), doc_->reducedCount(),      ThousandsSeparator()};
  writeReport(kEliminatedBetsReportSuffix, WriteEliminatedBetsReport(input));
}

}  // namespace brontevaskil

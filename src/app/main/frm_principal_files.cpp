// The base file commands, the bet-file import and the filter reports of the main window.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <QLocale>
#include "app/common/dialogs.h"
#include "app/common/number_grid.h"
#include "app/main/background_run.h"
#include "app/main/frm_principal.h"
#include "app/main/principal_messages.h"
#include "files/base_file.h"
#include "files/base_file_reader.h"
#include "files/bet_import.h"
#include "files/bet_import_apply.h"
#include "files/file_dialog_filters.h"
#include "files/text_report.h"
#include "filters/filter_reports.h"
#include "model/apply_game_type.h"

namespace brontevaskil {

QString frmPrincipal::askFileName(bool save, const QString& title, const QString& filterText,
                                  const QString& defaultName) {
  const QStringList filters = ToQtNameFilters(filterText);
  SharedFilterIndex& shared = ProgramFilterIndex();
  int index = shared.selectedFor(static_cast<int>(filters.size()));
  const QString chosen = save ? dialogs_.saveFileName(title, defaultName, filters, &index)
                              : dialogs_.openFileName(title, QString(), filters, &index);
  const QString path = CleanDialogPath(chosen);
  if (!path.isEmpty()) shared.remember(index, static_cast<int>(filters.size()));
  return path;
}

void frmPrincipal::showFileInBox(QLineEdit* box, const QString& path) {
  box->setText(QFileInfo(path).fileName());
  box->setToolTip(path);
}

// --- base files ----------------------------------------------------------------------------

void frmPrincipal::newBase() {
  if (base_.BusyFlag) return;
  if (!base_.SavedFlag &&
      !dialogs_.askYesNo(
          Msg("FPRINCIPAL0010",
              "NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA INICIALIZARLA DE TODAS FORMAS ?"),
          MessageIcon::Question, false))
    return;
  numbers_->clearMarks();
  extras_->clearMarks();
  cboTipoReintegros_->setCurrentIndex(0);
  chkGuardarREINTEGROS_->setChecked(false);
  resetBaseFileName();
  clearBetFile();
  refreshCounts();
  conditionedCount_ = 0;
  showCount(txtApuestasCondicionadas_, 0);
  resetSettingsForNewBase();
  selectGuaranteeLevel(0);
  chkCargarReintegros_->setChecked(false);
  base_.SavedFlag = true;  // last: the steps above clear it
}

BaseSetup frmPrincipal::currentSetup() {
  syncMarksToBase();
  BaseSetup setup;
  setup.base = base_;
  setup.draw = draw_;
  setup.filters = filters_;
  setup.options = options_;
  setup.options.Tipo = static_cast<int16_t>(std::max(0, cboT_->currentIndex()));
  setup.options.GuardarAuto = chkGuardarAutomaticamente_->isChecked() ? 1 : 0;
  return setup;
}

void frmPrincipal::saveBase() {
  if (base_.BusyFlag) return;
  const QString defaultName =
      txtFicheroBASE_->text().isEmpty() ? QStringLiteral("Sin guardar.xml") : txtFicheroBASE_->text();
  const QString chosen =
      askFileName(true, Msg("FPRINCIPAL0018", "Guardar una BASE en XML"), kBaseFileFilter, defaultName);
  if (chosen.isEmpty()) return;
  BaseSetup setup = currentSetup();
  const BaseDocumentTexts texts{cboTipoJuego_->currentText().toStdString(),
                                cboT_->currentText().toStdString()};
  const BaseFileSaveResult saved = SaveBaseFile(setup, texts, chosen);
  if (!saved.saved) {
    showMessage(RenderMessage(saved.message), MessageIcon::Error);
    return;
  }
  showFileInBox(txtFicheroBASE_, saved.path);
  base_.baseFileName = setup.base.baseFileName;
  base_.baseFilePath = setup.base.baseFilePath;
  base_.SavedFlag = true;
}

void frmPrincipal::openBase() {
  if (base_.BusyFlag) return;
  if (!base_.SavedFlag &&
      !dialogs_.askYesNo(
          Msg("FPRINCIPAL0010",
              "NO HA GUARDADO LA COMBINACION ACTUAL EN XML, ¿ DESEA CONTINUAR DE TODAS FORMAS ?"),
          MessageIcon::Question, false))
    return;
  const QString path =
      askFileName(false, Msg("FPRINCIPAL0015", "Abrir una BASE en XML"), kBaseFileFilter, QString());
  if (path.isEmpty()) return;

  BaseSetup setup = currentSetup();
  BaseFileOpenOptions options;
  options.fixedEdition = edition_.fixed;
  options.highestNumberLimit = highestForV_;
  options.gameTypes.apply = [this](int16_t index, BaseCombination& base, WinningDraw& draw) {
    return ApplyGameType(catalogue_, index, base, draw).found;
  };
  options.gameTypes.extras = [this](const BaseCombination& base) -> std::optional<std::pair<int, int>> {
    const std::optional<GameType> type = catalogue_.find(base.gameType);
    if (!type || !type->hasExtras) return std::nullopt;
    return std::make_pair<int, int>(type->extrasFirst, type->extrasLast);
  };
  const BaseFileOpenResult result = OpenBaseFile(path, setup, options);
  if (result.opened) {
    showOpenedSetup(setup, result.gameTypeApplied, result.combinationRead);
    showFileInBox(txtFicheroBASE_, path);
    if (result.reducedCountCleared) {
      reducedCount_ = 0;
      showCount(txtApuestasReducidas_, 0);
    }
    base_.SavedFlag = true;
  }
  for (const Message& message : result.messages) showMessage(RenderMessage(message), message.icon);
}

void frmPrincipal::showOpenedSetup(const BaseSetup& setup, bool gameTypeApplied, bool combinationRead) {
  // The game type first: it decides which numbers, extras and lists are shown.
  if (gameTypeApplied && setup.base.gameType != base_.gameType) {
    const bool was = changeHandling_;
    changeHandling_ = false;
    cboTipoJuego_->setCurrentIndex(setup.base.gameType);
    changeHandling_ = was;
    applyGameType(setup.base.gameType);
  }
  if (combinationRead) {
    {
      QSignalBlocker blockV(cboV_);
      QSignalBlocker blockK(cboK_);
      cboV_->setCurrentIndex(cboV_->findText(QString::number(setup.base.highestNumber)));
      cboK_->setCurrentIndex(cboK_->findText(QString::number(setup.base.k)));
    }
    base_.highestNumber = setup.base.highestNumber;
    if (base_.k != setup.base.k) {
      base_.k = setup.base.k;
      rebuildGuaranteeList(base_.k);
    }
    numbers_->setHighestShown(base_.highestNumber);
    for (int n = 1; n <= kMaxNumber; ++n) numbers_->setMarked(n, setup.base.marked[static_cast<size_t>(n)]);
    for (int e = 0; e <= kMaxExtra; ++e)
      extras_->setMarked(e, setup.base.markedExtras[static_cast<size_t>(e)]);
    cboTipoReintegros_->setCurrentIndex(static_cast<int>(setup.base.extraMode));
    chkGuardarREINTEGROS_->setChecked(setup.base.attachExtras);
    refreshCounts();
  }
  draw_ = setup.draw;
  base_.betFilePath = setup.base.betFilePath;
  base_.betFileName = setup.base.betFileName;
  filters_ = setup.filters;
  options_ = setup.options;
  chkGuardarAutomaticamente_->setChecked(options_.GuardarAuto == 1);
  refreshFilterCounter();
  selectGuaranteeLevel(options_.Tipo);
}

// --- bet-file import ---------------------------------------------------------------------

void frmPrincipal::importBets() {
  if (base_.BusyFlag || base_.origin != BaseOrigin::FromFile) return;
  // 1. the file. Whatever filter is left selected, the file chosen is read.
  QString title = QStringLiteral("Abrir Fichero Tipo Loto: ") + cboTipoJuego_->currentText();
  if (base_.gameType == kFreeGame)
    title += QStringLiteral(" (K=") + QString::number(base_.k) + QStringLiteral(")");
  const QString path = askFileName(false, title, kBetFileFilter, QString());
  if (path.isEmpty()) return;

  // 2. busy; the base starts empty
  base_.BusyFlag = true;
  setControlsEnabled(false);
  numbers_->clearMarks();
  extras_->clearMarks();
  refreshCounts();
  chkGuardarREINTEGROS_->setChecked(chkCargarReintegros_->isChecked());
  selectGuaranteeLevel(0);
  // 3. the bet file's path is kept in the base file
  showFileInBox(txtFicheroASCII_, path);
  base_.SavedFlag = false;
  base_.betFilePath = path.toStdString();
  base_.betFileName = QFileInfo(path).fileName().toStdString();

  // 4. read on the worker; the initial count shows the progress
  auto job = std::make_shared<ImportJob>();
  job->path = path;
  job->options.k = base_.k;
  job->options.highestNumber = base_.highestNumber;
  job->options.readExtras = chkCargarReintegros_->isChecked() && !chkCargarReintegros_->isHidden();
  currentImport_ = job;
  run_->start([job](ProgressReporter& progress) {
    job->result = ImportBetsFromText(job->path, job->options, progress);
  });
}

void frmPrincipal::finishImport(ImportJob& job) {
  BetImportResult& result = job.result;
  // 5.
  initialCount_ = result.count;
  showCount(txtApuestasIniciales_, result.count);
  for (const Message& message : result.messages) showMessage(RenderMessage(message), message.icon);
  // 6.
  imported_.clear();
  importedExtras_.clear();
  if (result.count > 0) {
    const std::optional<Message> warning = ApplyImportToBase(result, job.options.readExtras, base_);
    for (int n = 1; n <= kMaxNumber; ++n) numbers_->setMarked(n, base_.marked[static_cast<size_t>(n)]);
    for (int e = 0; e <= kMaxExtra; ++e) extras_->setMarked(e, base_.markedExtras[static_cast<size_t>(e)]);
    lblTipoCombinacion_->setText(QString::number(base_.markedCount()));
    imported_.swap(result.bets);
    importedExtras_ = std::move(result.extras);
    // The imported bets are also the system until the next computation.
    reduced_ = imported_;
    reducedExtras_ = importedExtras_;
    if (warning) showMessage(RenderMessage(*warning), warning->icon);
  }
  reducedCount_ = 0;
  showCount(txtApuestasReducidas_, 0);
  // 7.
  conditionedCount_ = initialCount_;
  txtApuestasCondicionadas_->setText(txtApuestasIniciales_->text());
  rebuildNotationTexts();
}

// --- filter reports ----------------------------------------------------------------------

namespace {
std::string ThousandsSeparator() {
  return QLocale().groupSeparator().toStdString();
}
}  // namespace

void frmPrincipal::writeReport(const char* suffix, const std::string& text) {
  if (std::optional<Message> error = WriteTextReport(suffix, text, opener_, ReportErrorText::Catalogue))
    showMessage(RenderMessage(*error), error->icon);
}

void frmPrincipal::showFilterSummary() {
  if (base_.BusyFlag) return;
  syncMarksToBase();
  FilterSummaryInput input{base_,
                           filters_,
                           txtFicheroBASE_->text().toStdString(),
                           reducedCount_,
                           lblTitReintegros_->text().toStdString(),
                           cboTipoReintegros_->currentText().toStdString(),
                           {},
                           ThousandsSeparator()};
  for (int e = 0; e <= kMaxExtra; ++e) input.extraShown[static_cast<size_t>(e)] = extras_->isShown(e);
  writeReport(kFilterSummaryReportSuffix, WriteFilterSummaryReport(input));
}

void frmPrincipal::showEliminatedReport() {
  if (base_.BusyFlag) return;
  EliminatedBetsInput input{filters_,          eliminated_,   initialCount_,
                            conditionedCount_, reducedCount_, ThousandsSeparator()};
  writeReport(kEliminatedBetsReportSuffix, WriteEliminatedBetsReport(input));
}

void frmPrincipal::resetBaseFileName() {
  base_.baseFileName = "Sin guardar.xml";
  base_.baseFilePath.clear();
  txtFicheroBASE_->setText(QStringLiteral("Sin guardar.xml"));
  txtFicheroBASE_->setToolTip(QString());
}

void frmPrincipal::clearBetFile() {
  txtFicheroASCII_->clear();
  txtFicheroASCII_->setToolTip(QString());
  base_.betFileName.clear();
  base_.betFilePath.clear();
}

}  // namespace brontevaskil

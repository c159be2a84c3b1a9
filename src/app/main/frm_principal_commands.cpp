// The main window's smaller commands: help, web links, About and author boxes, the
// reduction options, the evaluation windows and the filter reports.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/about/frm_acerca_de.h"
#include "app/about/frm_autor.h"
#include "app/common/app_settings.h"
#include "app/main/frm_principal.h"
#include "app/main/principal_messages.h"
#include "app/reduction/frm_reduccion.h"
#include "files/opener.h"
#include "files/program_files.h"
#include "model/extra_numbers.h"
#include "model/random_source.h"

namespace brontevaskil {

namespace {
const QString kManualName = QStringLiteral("ayudaBRONTEVASKIL.pdf");
}

void frmPrincipal::openManual() {
  // Opening is asynchronous on Linux and does not report a missing file: look for it first.
  const QString path = FindBesideProgram(kManualName);
  if (path.isEmpty() || !QFileInfo(path).isFile() || !opener_.openFile(path)) {
    showMessage(
        Msg("FPRINCIPAL0006", "ERROR: FICHERO DE AYUDA(ayudaBRONTEVASKIL.pdf) NO ENCONTRADO O ERRONEO"),
        MessageIcon::Error);
  }
}

void frmPrincipal::openWebSite() {
  opener_.openUrl(LoadMakerLinks().webUrl());
}

void frmPrincipal::openTwitter() {
  opener_.openUrl(LoadMakerLinks().twitterUrl());
}

void frmPrincipal::showAbout() {
  frmAcercaDe about(edition_.versionLabel, LoadMakerLinks(), opener_, this);
  about.exec();
}

void frmPrincipal::showAuthor() {
  frmAutor author(this);
  author.exec();
}

void frmPrincipal::showReductionOptions() {
  if (base_.BusyFlag || !cmdVerOpcionesReduccion_->isEnabled()) return;
  QStringList levels;
  for (int i = 0; i < cboT_->count(); ++i) levels << cboT_->itemText(i);
  options_.Tipo = static_cast<int16_t>(std::max(0, cboT_->currentIndex()));
  const ReductionOptions before = options_;
  frmReduccion window(options_, levels, base_.k, this);
  window.exec();
  if (options_ != before) base_.SavedFlag = false;
  // Back here the guarantee list follows the level chosen there.
  selectGuaranteeLevel(options_.Tipo);
}

void frmPrincipal::openEvaluation(int which) {
  if (base_.BusyFlag) return;
  if (reducedCount_ == 0) {
    showMessage(Msg("FPRINCIPAL0004", "ERROR: No hay apuestas generadas"), MessageIcon::Error);
    return;
  }
  // The scrutiny, the analysis and the stamping read the extras attached to the bets.
  if (which != 0 && chkGuardarREINTEGROS_->isChecked()) {
    syncMarksToBase();
    const ExtraCheckResult check = CheckExtraNumbers(
        base_, reducedCount_, lblTitReintegros_->text().toStdString(), RandomSource::instance());
    if (!check.ok) {
      showMessage(RenderMessage(check.message), MessageIcon::Error);
      return;
    }
    if (check.attached) reducedExtras_ = check.extras;
  }
  // The evaluation windows open here once they exist.
}

}  // namespace brontevaskil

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
  if (doc_->isBusy() || !cmdVerOpcionesReduccion_->isEnabled()) return;
  QStringList levels;
  for (int i = 0; i < cboT_->count(); ++i) levels << cboT_->itemText(i);
  // the window edits a copy; the document takes it back (the level included)
  ReductionOptions options = doc_->reductionOptions();
  frmReduccion window(options, levels, doc_->base().k, this);
  window.exec();
  doc_->setReductionOptions(options);
}

void frmPrincipal::openEvaluation(int which) {
  if (doc_->isBusy()) return;
  const int32_t reduced = doc_->reducedCount();
  if (reduced == 0) {
    showMessage(Msg("FPRINCIPAL0004", "ERROR: No hay apuestas generadas"), MessageIcon::Error);
    return;
  }
  // The scrutiny, the analysis and the stamping read the extras attached to the bets.
  if (which != 0 && doc_->base().attachExtras) {
    const ExtraCheckResult check =
        CheckExtraNumbers(doc_->base(), reduced, doc_->extrasCaption(), RandomSource::instance());
    if (!check.ok) {
      showMessage(RenderMessage(check.message), MessageIcon::Error);
      return;
    }
    if (check.attached) doc_->setReducedExtras(check.extras);
  }
  // The evaluation windows open here once they exist.
}

}  // namespace brontevaskil

// The main window's smaller commands: help, web links, About and author boxes, the
// reduction options, the evaluation windows and the filter reports.
#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/about/frm_acerca_de.h"
#include "app/about/frm_autor.h"
#include "app/common/app_settings.h"
#include "app/common/dialogs.h"
#include "app/common/number_grid.h"
#include "app/evaluation/frm_analisis.h"
#include "app/evaluation/frm_comparar_sistemas.h"
#include "app/evaluation/frm_escrutar_simple.h"
#include "app/evaluation/frm_garantias_total.h"
#include "app/filters/frm_filtros.h"
#include "app/main/frm_principal.h"
#include "app/main/principal_messages.h"
#include "app/portal/open_stamping.h"
#include "app/reduction/frm_reduccion.h"
#include "files/opener.h"
#include "files/program_files.h"
#include "history/draw_history.h"
#include "model/extra_numbers.h"
#include "model/guarantee_levels.h"
#include "model/random_source.h"

namespace brontevaskil {

namespace {
const QString kManualName = QStringLiteral("ayudaBRONTEVASKIL.pdf");
}

void frmPrincipal::openManual() {
  // Opening is asynchronous on Linux and does not report a missing file: look for it first.
  const QString path = FindBesideProgram(kManualName);
  const QString notOpened =
      Msg("FPRINCIPAL0006", "ERROR: FICHERO DE AYUDA(ayudaBRONTEVASKIL.pdf) NO ENCONTRADO O ERRONEO");
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    showMessage(notOpened, MessageIcon::Error);
  } else if (!QFileInfo(path).isReadable()) {
    showMessage(Msg("FPRINCIPAL0005", "ERROR: FICHERO DE AYUDA ERRONEO") + QStringLiteral("\n") + path,
                MessageIcon::Error);
  } else if (!opener_.openFile(path)) {
    // The file is there and readable: what is missing is a program that opens PDF files. The
    // player can still open the manual by hand.
    showMessage(QStringLiteral("No hay ningún programa que abra ficheros PDF, así que no se ha podido abrir "
                               "el manual.\n\nEl manual está en:\n") +
                    path,
                MessageIcon::Warning);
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
  dialogs_.runWindow(author);
}

void frmPrincipal::showReductionOptions() {
  if (!doc_->mayRun(BaseDocument::Command::ReductionOptions)) return;
  QStringList levels;
  for (const std::string& level : GuaranteeLevelItems(doc_->base().k))
    levels << QString::fromStdString(level);
  // the window edits a copy; the document takes it back (the level included)
  ReductionOptions options = doc_->reductionOptions();
  frmReduccion window(options, levels, doc_->base().k, this);
  window.exec();
  doc_->setReductionOptions(options);
}

void frmPrincipal::showFilterList() {
  if (doc_->isBusy()) return;
  const FilterWindowInputs in =
      MakeFilterWindowInputs(doc_->base(), doc_->eliminationCounts(), doc_->initialCount(),
                             doc_->conditionedCount(), doc_->reducedCount());
  // the windows edit a copy; the document takes it back, which marks the base modified and
  // shows "(" + the filters on + ")"
  FilterSettings settings = doc_->filters();
  FilterWindowServices services{dialogs_, opener_,
                                [this](QDialog& window) { return dialogs_.runWindow(window); }};
  frmFiltros window(settings, in, services, this);
  dialogs_.runWindow(window);
  doc_->setFilters(settings);
}

void frmPrincipal::openEvaluation(int which) {
  if (doc_->isBusy()) return;
  const int32_t reduced = doc_->reducedCount();
  if (reduced == 0) {
    showMessage(Msg("FPRINCIPAL0004", "ERROR: No hay apuestas generadas"), MessageIcon::Error);
    return;
  }
  // The scrutiny, the analysis and the stamping read the extras attached to the bets.
  if (which != 0) noteExtrasOff();
  if (which != 0 && doc_->base().extrasInUse()) {
    const ExtraCheckResult check =
        CheckExtraNumbers(doc_->base(), reduced, doc_->extrasCaption(), RandomSource::instance());
    if (!check.ok) {
      showMessage(RenderMessage(check.message), MessageIcon::Error);
      return;
    }
    if (check.attached) doc_->setReducedExtras(check.extras);
  }
  if (which == 3) {
    StampingInputs stamping;
    stamping.bets = &doc_->reduced();
    stamping.extras = &doc_->reducedExtras();
    stamping.attachExtras = doc_->base().extrasInUse();
    OpenStampingWindow(stamping, dialogs_, opener_, this);
    return;
  }
  EvaluationInputs in = evaluationInputs();
  if (which == 0) {
    frmGarantiasTOTAL window(in, dialogs_, opener_, this);
    dialogs_.runWindow(window);
  } else if (which == 1) {
    if (DrawHistory* past = history()) {
      in.pastDraws = past->draws(doc_->base().gameType);
      std::reverse(in.pastDraws.begin(), in.pastDraws.end());
    }
    WinningDraw draw = doc_->winningDraw();
    frmEscrutarSimple window(in, draw, dialogs_, opener_, RandomSource::instance(), this);
    dialogs_.runWindow(window);
    if (!(draw == doc_->winningDraw())) doc_->setWinningDraw(draw);
  } else if (which == 2) {
    frmAnalisis window(in, dialogs_, opener_, this);
    dialogs_.runWindow(window);
  }
}

void frmPrincipal::openComparison() {
  if (doc_->isBusy()) return;
  if (doc_->reducedCount() == 0) {
    showMessage(Msg("FPRINCIPAL0004", "ERROR: No hay apuestas generadas"), MessageIcon::Error);
    return;
  }
  EvaluationInputs in = evaluationInputs();
  const std::optional<GameType> game = doc_->gameType();
  if (DrawHistory* past = history(); past != nullptr && game) in.pastDraws = past->draws(game->listIndex);
  frmCompararSistemas window(in, game ? DrawShapeOf(*game) : DrawShape{}, dialogs_, this);
  dialogs_.runWindow(window);
}

EvaluationInputs frmPrincipal::evaluationInputs() const {
  EvaluationInputs in;
  in.base = doc_->base();
  // the windows read the switch as "the bets carry extras": not when none is marked
  in.base.attachExtras = in.base.extrasInUse();
  if (const auto game = doc_->gameType()) in.setup = MakeEvaluationSetup(*game, doc_->base());
  in.reduced = &doc_->reduced();
  in.imported = &doc_->imported();
  in.conditioned = &doc_->conditioned();
  in.conditionedCount = doc_->conditionedCount();
  in.reductionOptions = doc_->reductionOptions();
  in.extras = &doc_->reducedExtras();
  // The guarantees window opens without the extras check that attaches them: the extras that
  // "Calcular" fixed stand in while the base has not changed since.
  const auto count = static_cast<size_t>(std::max(0, doc_->reducedCount()));
  if (doc_->reducedExtras().size() < count && doc_->computedExtras().size() >= count &&
      !doc_->computedIsStale())
    in.extras = &doc_->computedExtras();
  in.gameTypeText = QString::fromStdString(doc_->gameTypeText());
  in.notationText = QString::fromStdString(doc_->notation().tipologia);
  in.extrasCaption = QString::fromStdString(doc_->extrasCaption());
  in.extraShown = doc_->extrasShown();
  return in;
}

}  // namespace brontevaskil

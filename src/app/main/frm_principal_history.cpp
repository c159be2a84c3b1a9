// The main window's commands over the draw history: the history window and the backtests.
#include <QSettings>

#include "app/common/dialogs.h"
#include "app/history/frm_comprobar_sorteos.h"
#include "app/history/frm_historico.h"
#include "app/main/frm_principal.h"
#include "app/main/principal_messages.h"
#include "history/draw_history.h"

namespace brontevaskil {

// Opens the history the first time it is needed and keeps it in history_, so later calls reuse it.
// If opening fails, the error is shown, nullptr is returned and history_ stays empty, so the next
// call tries again.
DrawHistory* frmPrincipal::history() {
  if (history_) return history_.get();
  auto opened = std::make_unique<DrawHistory>();
  QString notice, error;
  // Uses a path set on the window when there is one, otherwise the default location.
  const QString path = historyPath_.isEmpty() ? DrawHistory::defaultPath() : historyPath_;
  opened->setCatalogue(doc_->catalogue());
  if (!opened->open(path, HistoryAccess::ReadWrite, &notice, &error)) {
    dialogs_.showMessage(QStringLiteral("No se puede abrir el histórico de sorteos: ") + error,
                         MessageIcon::Error);
    return nullptr;
  }
  // A notice does not stop the open: it is shown as a warning and the history is kept.
  if (!notice.isEmpty()) dialogs_.showMessage(notice, MessageIcon::Warning);
  history_ = std::move(opened);
  return history_.get();
}

void frmPrincipal::openHistory() {
  if (doc_->isBusy()) return;
  const auto game = doc_->catalogue().find(doc_->base().gameType);
  DrawHistory* past = history();
  // Stops silently when the game type is not in the catalogue or the history did not open; the
  // open failure was already reported by history().
  if (!game || !past) return;
  frmHistorico window(*past, *game, dialogs_, this);
  dialogs_.runWindow(window);
}

void frmPrincipal::openBacktest() {
  if (doc_->isBusy()) return;
  if (doc_->reducedCount() == 0) {
    showMessage(Msg("FPRINCIPAL0004", "ERROR: No hay apuestas generadas"), MessageIcon::Error);
    return;
  }
  const auto game = doc_->catalogue().find(doc_->base().gameType);
  DrawHistory* past = history();
  if (!game || !past) return;
  // Checks only the list of this game type: a history holding draws of other games still gets this
  // message.
  if (past->count(game->listIndex) == 0) {
    dialogs_.showMessage(QStringLiteral("El histórico no tiene sorteos de este tipo de juego. Impórtelos en "
                                        "Utilidades, Histórico de sorteos."),
                         MessageIcon::Information);
    return;
  }
  // the bets, extras and set-up of the last "Calcular", never mixed with later changes
  EvaluationInputs in = evaluationInputs();
  in.base = doc_->computedBase();
  in.base.attachExtras = in.base.extrasInUse();
  in.extras = &doc_->computedExtras();
  in.setup = MakeEvaluationSetup(*game, doc_->computedBase());
  // Flags whether the base has changed since that computation, so the window can tell the user.
  in.stale = doc_->computedIsStale();
  const FilterSettings filters = doc_->filters();
  QSettings settings;
  frmComprobarSorteos window(in, *game, filters, *past, settings, dialogs_, this);
  dialogs_.runWindow(window);
}

}  // namespace brontevaskil

/*
 * Shows the progress of a reduction run from RunStatus updates. start prepares the window for a
 * run, and showStatus then switches the display by phase. The initial gains show Analizando, the
 * adjustment hides the stop button and shows its caption once, and the optimising pass takes its
 * own caption and shows the falling bet count. Parar sets stopRequested_ and emits stopClicked;
 * Esc and the close box do nothing until finish marks the run finished and accepts.
 */
#include "app/reduction/frm_ventana_proceso.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "app/common/click_image.h"
#include "app/common/disable_close_box.h"
#include "app/common/progress_panel.h"
#include "app/common/window_texts.h"
#include "i18n/message_catalog.h"
#include "i18n/number_format.h"

namespace brontevaskil {

namespace {

QLabel* boldLabel(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  return label;
}

QString Grouped(int64_t count) {
  return FormatCount(count);
}

}  // namespace

frmVentanaProceso::frmVentanaProceso(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmVentanaProceso"));
  setWindowTitle(QStringLiteral("Reduciendo..."));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(boldLabel(QStringLiteral("lblTitTipo"), QStringLiteral("Tipo :"), this), 0, 0);
  // A placeholder until start writes the real level.
  level_ = boldLabel(QStringLiteral("lblTipo"), QStringLiteral("n-1"), this);
  grid->addWidget(level_, 0, 1);
  grid->addWidget(boldLabel(QStringLiteral("lblTitApuestas"), QStringLiteral("Apuestas :"), this), 1, 0);
  bets_ = boldLabel(QStringLiteral("lblApuestasVP"), QStringLiteral("0"), this);
  grid->addWidget(bets_, 1, 1);
  // how far the count still is from the fewest bets possible: whether optimising can still pay
  lowerBound_ = new QLabel(this);
  lowerBound_->setObjectName(QStringLiteral("lblMinimoVP"));
  lowerBound_->setToolTip(
      QStringLiteral("Ningún sistema con estos números y esta garantía puede tener menos apuestas"));
  grid->addWidget(lowerBound_, 1, 2);
  bestKnown_ = new QLabel(this);
  bestKnown_->setObjectName(QStringLiteral("lblMejorConocidoVP"));
  bestKnown_->setToolTip(QStringLiteral(
      "El sistema más pequeño que se conoce con estos números y esta garantía (Biblioteca de sistemas)"));
  bestKnown_->hide();
  grid->addWidget(bestKnown_, 1, 3);
  grid->addWidget(boldLabel(QStringLiteral("lblTitCicloActual"), QStringLiteral("Ciclo actual :"), this), 2,
                  0);
  cycles_ = boldLabel(QStringLiteral("lblCiclos"), QStringLiteral("0"), this);
  grid->addWidget(cycles_, 2, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnMinimumWidth(1, 140);
  layout->addLayout(grid);
  stopNote_ = new QLabel(this);
  stopNote_->setObjectName(QStringLiteral("lblNotaParar"));
  stopNote_->setWordWrap(true);
  stopNote_->hide();
  layout->addWidget(stopNote_);

  panel_ = new ProgressPanel(this);
  panel_->setObjectName(QStringLiteral("picProceso"));
  panel_->caption()->hide();
  layout->addWidget(panel_);
  // stopRequested_ stays true until the next start clears it.
  connect(panel_, &ProgressPanel::stopRequested, this, [this] {
    stopRequested_ = true;
    emit stopClicked();
  });
  setMinimumWidth(340);
}

// A level of 0 or less is the full system: K 6 gives "6 (n)", and K 6 with level 2 gives "4
// (n-2)".
QString frmVentanaProceso::LevelText(int k, int level) {
  if (level <= 0) return QString::number(k) + QStringLiteral(" (n)");
  return QString::number(k - level) + QStringLiteral(" (n-") + QString::number(level) + QStringLiteral(")");
}

// Without cycles the note is empty and stays hidden, whether or not optimising is on.
QString frmVentanaProceso::StopNote(bool cycles, bool optimise) {
  if (cycles && optimise)
    return QStringLiteral(
        "Los ciclos buscan sistemas cada vez más pequeños. Parar se queda con el mejor "
        "hallado hasta ahora y empieza a optimizarlo; un segundo Parar termina.");
  if (cycles)
    return QStringLiteral(
        "Los ciclos buscan sistemas cada vez más pequeños. Parar termina y se queda con el "
        "mejor hallado hasta ahora.");
  return {};
}

void frmVentanaProceso::start(int k, int level, int32_t conditionedCount, bool cycles, bool optimise) {
  stopNote_->setText(StopNote(cycles, optimise));
  stopNote_->setVisible(!stopNote_->text().isEmpty());
  // Resets the stop, finish and adjusting flags, and disables the close box again after finish
  // turned it back on.
  stopRequested_ = false;
  finished_ = false;
  adjusting_ = false;
  DisableCloseBox(this, true);
  ApplyWindowTexts(this, QStringLiteral("FVENTANAPROCESO"));
  panel_->setPercent(0);
  panel_->setStopVisible(true);
  level_->setText(LevelText(k, level));
  bets_->setText(Grouped(conditionedCount));
  bets_->setToolTip(QString());
  lowerBound_->clear();
  bestKnown_->clear();
  bestKnown_->hide();
  cycles_->setText(QStringLiteral("0"));
}

// A non-positive bound leaves the last one shown; an unchanged text skips the relayout.
void frmVentanaProceso::showLowerBound(int32_t bets) {
  if (bets <= 0) return;
  const QString text = QStringLiteral("(mínimo posible: ") + Grouped(bets) + QStringLiteral(")");
  if (lowerBound_->text() == text) return;
  lowerBound_->setText(text);
  fitToContents();
}

// A count of 0 or less hides and clears the label.
void frmVentanaProceso::showBestKnown(int32_t bets) {
  bestKnown_->setVisible(bets > 0);
  bestKnown_->setText(bets > 0 ? QStringLiteral("(mejor conocido: ") + Grouped(bets) + QStringLiteral(")")
                               : QString());
  fitToContents();
}

// activate makes the size hint include the new label texts; the window only grows here and never
// shrinks.
void frmVentanaProceso::fitToContents() {
  layout()->activate();
  const int needed = layout()->sizeHint().width();
  if (width() < needed) resize(needed, height());
}

void frmVentanaProceso::showStatus(const RunStatus& status) {
  // The lower bound is updated in every phase, before the phase branches.
  showLowerBound(status.lowerBound);
  if (status.phase == RunPhase::Optimising) {
    // the optimising pass: its own caption and the bet count falling
    if (!optimising_) {
      // The caption and the final cycle count are set only on the first optimising update; a cycle
      // of 0 shows as 1.
      optimising_ = true;
      showCaption(QStringLiteral("Optimizando el número de apuestas ..."));
      // the reduction has ended: the cycle label says how many cycles it ran, not "Analizando"
      cycles_->setText(Grouped(std::max<int64_t>(status.cycle, 1)));
    }
    if (status.betCount > 0) bets_->setText(Grouped(status.betCount));
    panel_->setPercent(status.percent);
    return;
  }
  // The best count found, together with the cycle that found it, takes priority over the current
  // count; if both are 0, the label keeps its text.
  if (status.bestCount > 0) {
    bets_->setText(Grouped(status.bestCount));
    bets_->setToolTip(QStringLiteral("Obtenida en el ciclo: ") + Grouped(status.bestCycle));
  } else if (status.betCount > 0) {
    bets_->setText(Grouped(status.betCount));
  }
  cycles_->setText(status.phase == RunPhase::InitialGains ? QStringLiteral("Analizando ...")
                                                          : Grouped(status.cycle));
  // Entered only once per run, because adjusting_ is cleared only by start.
  if (status.phase == RunPhase::Adjusting && !adjusting_) {
    // the adjustment cannot be stopped
    adjusting_ = true;
    panel_->setStopVisible(false);
    showCaption(LookupMessage(QStringLiteral("FPRINCIPAL0039"), QStringLiteral("Ajustando Apuestas ...")));
  }
  panel_->setPercent(status.percent);
}

void frmVentanaProceso::showCaption(const QString& text) {
  panel_->caption()->setText(text);
  panel_->caption()->show();
  // the window widens to the whole caption rather than cutting it at both ends
  const int needed = panel_->caption()->sizeHint().width() + 2 * layout()->contentsMargins().left() + 60;
  if (width() < needed) resize(needed, height());
}

// Sets finished_ so that later rejects close the window, and closes through done, which the reject
// override does not intercept.
void frmVentanaProceso::finish() {
  finished_ = true;
  DisableCloseBox(this, false);
  done(QDialog::Accepted);
}

void frmVentanaProceso::reject() {
  // Esc and the close box end nothing while the run goes on.
  if (finished_) QDialog::reject();
}

}  // namespace brontevaskil

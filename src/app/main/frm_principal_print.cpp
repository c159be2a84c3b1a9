// "Imprimir apuestas ...": the reduced bets with the header of the open base, handed to the
// print window (preview, printer, PDF). Without bets to print the command is disabled and
// says why.
#include <QAction>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>

#include "app/common/dialogs.h"
#include "app/main/frm_imprimir_apuestas.h"
#include "app/main/frm_principal.h"
#include "files/program_files.h"
#include "print/document_sheet.h"

namespace brontevaskil {

namespace {

// Shared by the menu entry and the button, so both always show the same tip for the same state.
const QString kPrintTip = QStringLiteral("Imprimir las apuestas reducidas o guardarlas en PDF");
const QString kNothingToPrint =
    QStringLiteral("Imprimir apuestas: no hay apuestas reducidas que imprimir; pulse «Calcular» primero.");

}  // namespace

// The button is kept in cmdImprimirApuestas_ so that showPrintCommands can enable it and set its
// tips later.
QPushButton* frmPrincipal::buildPrintButton(QWidget* parent) {
  cmdImprimirApuestas_ = new QPushButton(QStringLiteral("Imprimir apuestas ..."), parent);
  cmdImprimirApuestas_->setObjectName(QStringLiteral("cmdImprimirApuestas"));
  connect(cmdImprimirApuestas_, &QPushButton::clicked, this, &frmPrincipal::printBets);
  return cmdImprimirApuestas_;
}

// Both the menu entry and the button take their state from the reduced count alone: with zero bets
// both are disabled and carry kNothingToPrint instead of kPrintTip.
void frmPrincipal::showPrintCommands() {
  const bool any = doc_->reducedCount() > 0;
  const QString tip = any ? kPrintTip : kNothingToPrint;
  menuImprimirApuestas_->setEnabled(any);
  menuImprimirApuestas_->setStatusTip(tip);
  cmdImprimirApuestas_->setEnabled(any);
  cmdImprimirApuestas_->setToolTip(tip);
  cmdImprimirApuestas_->setStatusTip(tip);
}

void frmPrincipal::printBets() {
  if (doc_->isBusy()) return;
  // The count is checked again rather than relying on the disabled state; with no bets only the
  // status bar explains.
  if (doc_->reducedCount() == 0) {
    statusBar()->showMessage(kNothingToPrint);
    return;
  }
  QString refusal;
  // A non-empty refusal means the extras cannot be used, so printing stops with an error before
  // any sheet is built.
  const std::vector<uint8_t>* extras = extrasForOutput(&refusal);
  if (!refusal.isEmpty()) {
    showMessage(refusal, MessageIcon::Error);
    return;
  }
  QSettings settings;
  const BetSheet sheet = SheetFor(*doc_, doc_->reduced(), doc_->reducedCount(), extras, true, settings);
  frmImprimirApuestas window(sheet, dialogs_, ReportFolder(), this);
  dialogs_.runWindow(window);
  // The window's outcome text is echoed to the status bar only when it is non-empty.
  if (!window.outcome().isEmpty()) statusBar()->showMessage(window.outcome());
}

}  // namespace brontevaskil

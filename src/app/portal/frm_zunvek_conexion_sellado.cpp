/*
 * Shows the stamping figures and sends the system to the portal through a PortalSession. The
 * constructor builds the widgets, fills the receptor code from the stored portal settings, and
 * shows the figures and the configuration status; the signal connections are made only after that.
 * send runs its checks in a fixed order and, once all of them pass, creates a session whose
 * signals drive the status text, the messages, the coding counter and stopSend. setRunning locks
 * the send controls for the whole send, and stopSend unlocks them and emits sendFinished on every
 * path out of send.
 */
#include "app/portal/frm_zunvek_conexion_sellado.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/common/dialogs.h"
#include "app/common/disable_close_box.h"
#include "app/common/message_box.h"
#include "app/portal/frm_configurar_portal.h"
#include "files/opener.h"
#include "i18n/number_format.h"

namespace brontevaskil {

namespace {

const QString kCaption = QStringLiteral("Ventana de Estado");

QLabel* FigureLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  // The captions line up on their dots, as on a printed slip.
  label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Plain text, because the code label repeats whatever the user types in the receptor box.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Bonoloto costs 0.5 per bet; Primitiva and any other game name cost 1.0.
double PricePerBet(const QString& game) {
  return game == kGameBonoloto ? 0.5 : 1.0;
}

}  // namespace

// An empty game in the inputs opens the window as Primitiva, which also makes the game combo
// visible.
frmZUNVEKConexionSellado::frmZUNVEKConexionSellado(const StampingInputs& inputs, Dialogs& dialogs,
                                                   Opener& opener, QSettings& settings, QWidget* parent)
    : QDialog(parent),
      inputs_(inputs),
      dialogs_(dialogs),
      opener_(opener),
      settings_(settings),
      game_(inputs.game.isEmpty() ? kGamePrimitiva : inputs.game) {
  setObjectName(QStringLiteral("frmZUNVEKConexionSellado"));
  setWindowTitle(kCaption + QLatin1Char(' ') + kPortalVersion);
  setModal(true);
  buildLayout();

  const PortalSettings portal = LoadPortalSettings(settings_);
  txtCodigoRegistro_->setText(portal.receptorCode);
  // The combo already holds Primitiva at index 0 and nothing is connected yet, so this call does
  // not trigger chooseGame.
  cboTipoJuego_->setCurrentText(kGamePrimitiva);
  // The game can be chosen only when the window opens on Primitiva.
  cboTipoJuego_->setVisible(game_ == kGamePrimitiva);
  showCode();
  showFigures();
  setStatus(notConfiguredText(portal));

  // These connections are made only after the initial values are in place, which is why showCode
  // and showFigures are called directly above.
  connect(cboTipoJuego_, &QComboBox::currentTextChanged, this, &frmZUNVEKConexionSellado::chooseGame);
  connect(txtCodigoRegistro_, &QLineEdit::textChanged, this, &frmZUNVEKConexionSellado::showCode);
  connect(cmdSellar_, &QPushButton::clicked, this, &frmZUNVEKConexionSellado::send);
  connect(cmdSalir_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdConfigurar_, &QPushButton::clicked, this, &frmZUNVEKConexionSellado::configure);
  // With the close box off, the window is left through Salir, which setRunning disables while a
  // send runs.
  DisableCloseBox(this, true);
}

void frmZUNVEKConexionSellado::buildLayout() {
  auto* layout = new QVBoxLayout(this);
  auto* figures = new QGridLayout;
  lblCodigoRegistro_ = FigureLabel("lblCodigoRegistro", this);
  lblTipoJuego_ = FigureLabel("lblTipoJuego", this);
  lblApuestas_ = FigureLabel("lblApuestas", this);
  lblImporte_ = FigureLabel("lblImporte", this);
  cboTipoJuego_ = new QComboBox(this);
  cboTipoJuego_->setObjectName(QStringLiteral("cboTipoJuego"));
  cboTipoJuego_->addItems({kGamePrimitiva, kGameBonoloto});
  // Hidden until the constructor decides from game_ whether the game can be changed.
  cboTipoJuego_->hide();
  figures->addWidget(lblCodigoRegistro_, 0, 0);
  figures->addWidget(lblTipoJuego_, 1, 0);
  figures->addWidget(cboTipoJuego_, 1, 1);
  figures->addWidget(lblApuestas_, 2, 0);
  figures->addWidget(lblImporte_, 3, 0);
  figures->setColumnStretch(0, 1);
  layout->addLayout(figures);

  auto* codeRow = new QHBoxLayout;
  auto* codeLabel = new QLabel(QStringLiteral("Código del receptor:"), this);
  txtCodigoRegistro_ = new QLineEdit(this);
  txtCodigoRegistro_->setObjectName(QStringLiteral("txtCodigoRegistro"));
  txtCodigoRegistro_->setMaxLength(40);
  txtCodigoRegistro_->setToolTip(QStringLiteral("Código de registro de su agencia en el portal de sellado"));
  codeLabel->setBuddy(txtCodigoRegistro_);
  codeRow->addWidget(codeLabel);
  codeRow->addWidget(txtCodigoRegistro_, 1);
  layout->addLayout(codeRow);

  txtEstado_ = new QPlainTextEdit(this);
  txtEstado_->setObjectName(QStringLiteral("txtEstado"));
  txtEstado_->setReadOnly(true);
  txtEstado_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtEstado_->setMinimumSize(380, 140);
  layout->addWidget(txtEstado_, 1);

  lblContador_ = new QLabel(this);
  lblContador_->setObjectName(QStringLiteral("lblContador"));
  lblContador_->setTextFormat(Qt::PlainText);
  lblContador_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Keeps its room while hidden, so the buttons do not jump during coding.
  QSizePolicy keep = lblContador_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  lblContador_->setSizePolicy(keep);
  lblContador_->hide();
  layout->addWidget(lblContador_);

  auto* buttons = new QHBoxLayout;
  cmdSellar_ = new QPushButton(QStringLiteral("&Sellar en el portal"), this);
  cmdSellar_->setObjectName(QStringLiteral("cmdSellar"));
  cmdSalir_ = new QPushButton(QStringLiteral("S&alir"), this);
  cmdSalir_->setObjectName(QStringLiteral("cmdSalir"));
  cmdConfigurar_ = new QPushButton(QStringLiteral("&Configurar portal ..."), this);
  cmdConfigurar_->setObjectName(QStringLiteral("cmdConfigurar"));
  // No button becomes default when it takes the focus, so Enter in the receptor box does not press
  // Sellar or Salir.
  cmdSellar_->setAutoDefault(false);
  cmdSalir_->setAutoDefault(false);
  cmdConfigurar_->setAutoDefault(false);
  buttons->addWidget(cmdSellar_);
  buttons->addWidget(cmdConfigurar_);
  buttons->addStretch(1);
  buttons->addWidget(cmdSalir_);
  layout->addLayout(buttons);
}

// The bet count times the game's price: 1,200 bets give 1200.0 for Primitiva and 600.0 for
// Bonoloto.
double frmZUNVEKConexionSellado::amount() const {
  return inputs_.count() * PricePerBet(game_);
}

// Ignores the empty text the combo reports when it has no current item; any other choice
// recomputes the amount at the new price.
void frmZUNVEKConexionSellado::chooseGame(const QString& game) {
  if (game.isEmpty()) return;
  game_ = game;
  showFigures();
}

void frmZUNVEKConexionSellado::showFigures() {
  lblTipoJuego_->setText(QStringLiteral("Tipo de Juego ..: ") + game_);
  lblApuestas_->setText(QStringLiteral("Apuestas .......: ") + FormatCount(inputs_.count()));
  lblImporte_->setText(QStringLiteral("Importe ........: ") +
                       FormatDecimal(amount(), 2, false) /* "0.00": no grouping */ +
                       QStringLiteral(" Euros"));
}

// The settings are reloaded whether or not the dialog saved them; the stored receptor code
// replaces what was typed in the box, and setText refreshes the code label through showCode.
void frmZUNVEKConexionSellado::configure() {
  frmConfigurarPortal window(settings_, dialogs_, this);
  dialogs_.runWindow(window);
  const PortalSettings portal = LoadPortalSettings(settings_);
  txtCodigoRegistro_->setText(portal.receptorCode);
  const QString missing = notConfiguredText(portal);
  setStatus(missing.isEmpty() ? QStringLiteral("Portal configurado.") : missing);
}

void frmZUNVEKConexionSellado::showCode() {
  lblCodigoRegistro_->setText(QStringLiteral("Código Registro : ") + txtCodigoRegistro_->text().trimmed());
}

// The reason comes from CheckPortalConfiguration, where empty means configured, and is followed by
// the line that says where the portal is configured.
QString frmZUNVEKConexionSellado::notConfiguredText(const PortalSettings& settings) const {
  const QString why = CheckPortalConfiguration(settings);
  if (why.isEmpty()) return {};
  return QStringLiteral("El portal de sellado no está configurado (") + why +
         QStringLiteral("). No se enviará nada.\n") + PortalConfigurationPlace(settings_);
}

// CRLF becomes LF so those texts show single line breaks; the view then scrolls to the bottom so
// the latest line of a long status stays visible.
void frmZUNVEKConexionSellado::setStatus(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  txtEstado_->setPlainText(shown);
  txtEstado_->verticalScrollBar()->setValue(txtEstado_->verticalScrollBar()->maximum());
}

// Called with true at the start of every send, and with false only through stopSend.
void frmZUNVEKConexionSellado::setRunning(bool running) {
  cmdSellar_->setEnabled(!running);
  cmdSalir_->setEnabled(!running);
  // The request is built from these when the send starts; they stay as they were meanwhile.
  cboTipoJuego_->setEnabled(!running);
  txtCodigoRegistro_->setReadOnly(running);
}

// Every early return in send and the session's finished signal end up here, so sendFinished is
// emitted for each send, with false when a check stopped it.
void frmZUNVEKConexionSellado::stopSend(bool sent) {
  setRunning(false);
  // Disabling the buttons moved the focus (and a selection) to the code box; give it back.
  cmdSellar_->setFocus();
  emit sendFinished(sent);
}

void frmZUNVEKConexionSellado::showSessionMessage(const QString& text, MessageIcon icon) {
  dialogs_.showMessage(text, icon, kPortalMessageTitle);
}

void frmZUNVEKConexionSellado::send() {
  // A second click while a session is running is ignored; sending() is false once the session has
  // stopped or been deleted.
  if (sending()) return;
  setRunning(true);
  // Normally refused before the window opens (OpenStampingWindow); the coding relies on it.
  const Message refused = CheckStampingInputs(inputs_);
  if (!refused.empty()) {
    ShowMessage(dialogs_, refused);
    stopSend(false);
    return;
  }
  // Primitiva must carry the extras and Bonoloto must not; either mismatch stops the send before
  // any setting is read.
  const bool primitiva = game_ == kGamePrimitiva;
  if (primitiva && !inputs_.attachExtras) {
    dialogs_.showMessage(
        QStringLiteral("ERROR: Si elige el tipo de Juego PRIMITIVA es obligatorio elegir mínimo 1 reintegro"),
        MessageIcon::Error);
    stopSend(false);
    return;
  }
  if (!primitiva && inputs_.attachExtras) {
    dialogs_.showMessage(
        QStringLiteral("ERROR: Si elige el tipo de Juego BONOLOTO no se puede marcar la opción "
                       "reintegros en la pantalla principal"),
        MessageIcon::Error);
    stopSend(false);
    return;
  }
  // Read again at send time, so a change made through Configurar applies to this send.
  const PortalSettings portal = LoadPortalSettings(settings_);
  const QString notConfigured = notConfiguredText(portal);
  if (!notConfigured.isEmpty()) {
    setStatus(notConfigured);
    dialogs_.showMessage(notConfigured, MessageIcon::Error, kPortalMessageTitle);
    stopSend(false);
    return;
  }
  // The code is taken from the box rather than from the settings, so a code typed but never saved
  // is the one that gets sent.
  const QString code = txtCodigoRegistro_->text().trimmed();
  if (code.isEmpty()) {
    dialogs_.showMessage(QStringLiteral("ERROR: Escriba el código de registro de su agencia en "
                                        "\"Código del receptor\" antes de sellar."),
                         MessageIcon::Error, kPortalMessageTitle);
    stopSend(false);
    txtCodigoRegistro_->setFocus();
    return;
  }
  // A changed code is stored before the confirmation below, so it is kept even when the user
  // answers no.
  if (code != portal.receptorCode) SaveReceptorCode(settings_, code);
  // Asked only strictly above kBetsAskedAbove: 5,000 bets go ahead without the question, while
  // 5,001 ask it.
  if (inputs_.count() > kBetsAskedAbove &&
      !dialogs_.askYesNo(QStringLiteral("Se van a enviar a sellar al portal más de 5.000 apuestas, ¿ desea "
                                        "continuar de todas formas ?"),
                         MessageIcon::Question, false, kPortalMessageTitle)) {
    stopSend(false);
    return;
  }

  // Each send gets its own session; the old one is not running here, since sending() returned
  // false, and is released through deleteLater.
  if (session_) session_->deleteLater();
  session_ = new PortalSession(portal, opener_, this);
  // The test overrides from setTimeout and setCheckSource apply to each new session; an empty
  // CheckSource is not passed on.
  session_->setTimeout(timeoutMs_);
  if (checkSource_) session_->setCheckSource(checkSource_);
  connect(session_, &PortalSession::statusChanged, this, &frmZUNVEKConexionSellado::setStatus);
  connect(session_, &PortalSession::messageRequested, this, &frmZUNVEKConexionSellado::showSessionMessage);
  // The count passed with counterShown is not used; the counter restarts at 0 each time it is
  // shown.
  connect(session_, &PortalSession::counterShown, this, [this](int) {
    lblContador_->setText(FormatCount(0));
    lblContador_->show();
  });
  connect(session_, &PortalSession::counterChanged, this, [this](int coded) {
    // A negative count ends the counter display.
    if (coded < 0) {
      lblContador_->hide();
      return;
    }
    lblContador_->setText(FormatCount(coded));
    lblContador_->repaint();  // coding runs without returning to the event loop
  });
  connect(session_, &PortalSession::finished, this, &frmZUNVEKConexionSellado::stopSend);
  // Since setRunning froze the combo and the code box, these are the values checked above; the
  // extras table is passed only when attachExtras is set.
  session_->start(
      PortalSendRequest{code, game_, inputs_.bets, inputs_.attachExtras ? inputs_.extras : nullptr});
}

}  // namespace brontevaskil

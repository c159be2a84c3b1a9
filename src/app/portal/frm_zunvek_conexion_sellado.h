// "Ventana de Estado": sends the reduced system to the agency's portal for stamping. It
// shows the receptor code (which the user types here), the game, the bet count and the
// amount; "Sellar en el portal" checks the game and the settings, asks before more than
// 5000 bets, and runs the registry look-up and the send (PortalSession) without freezing the
// window; only "Salir" closes it.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QSettings>

#include "portal/portal_session.h"
#include "portal/stamping_inputs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace brontevaskil {

class Dialogs;
class Opener;

inline constexpr int32_t kBetsAskedAbove = 5000;

class frmZUNVEKConexionSellado : public QDialog {
  Q_OBJECT

 public:
  // `inputs` (and the tables it points to), `dialogs`, `opener` and `settings` must outlive
  // the window. `settings` is where the portal settings and the receptor code live.
  frmZUNVEKConexionSellado(const StampingInputs& inputs, Dialogs& dialogs, Opener& opener,
                           QSettings& settings, QWidget* parent = nullptr);

  QString game() const { return game_; }
  double amount() const;
  bool sending() const { return session_ && session_->running(); }
  // For tests: fixed check digits and a shorter time-out for the next sends.
  void setCheckSource(PortalSession::CheckSource source) { checkSource_ = std::move(source); }
  void setTimeout(int milliseconds) { timeoutMs_ = milliseconds; }

  // What "Sellar en el portal" runs.
  void send();

 signals:
  // A send has ended (also when it stopped at a check); `sent` when the portal accepted it.
  void sendFinished(bool sent);

 private:
  void buildLayout();
  void chooseGame(const QString& game);
  void showFigures();
  void showCode();
  // Opens "Configurar portal" and shows what changed.
  void configure();
  void setStatus(const QString& text);
  void setRunning(bool running);
  void stopSend(bool sent);
  void showSessionMessage(const QString& text, MessageIcon icon);
  // Empty when the portal is configured; otherwise the text that says it is not.
  QString notConfiguredText(const PortalSettings& settings) const;

  const StampingInputs& inputs_;
  Dialogs& dialogs_;
  Opener& opener_;
  QSettings& settings_;
  QString game_;
  QPointer<PortalSession> session_;
  PortalSession::CheckSource checkSource_;
  int timeoutMs_ = kPortalTimeoutMs;

  QComboBox* cboTipoJuego_ = nullptr;
  QLabel* lblCodigoRegistro_ = nullptr;
  QLabel* lblTipoJuego_ = nullptr;
  QLabel* lblApuestas_ = nullptr;
  QLabel* lblImporte_ = nullptr;
  QLabel* lblContador_ = nullptr;
  QLineEdit* txtCodigoRegistro_ = nullptr;
  QPlainTextEdit* txtEstado_ = nullptr;
  QPushButton* cmdSellar_ = nullptr;
  QPushButton* cmdConfigurar_ = nullptr;
  QPushButton* cmdSalir_ = nullptr;
};

}  // namespace brontevaskil

// One stamping run after the window's own checks: looks the agency up in the registry,
// checks the game, codes the bets, posts them to the agency's portal and, when the portal
// accepts them, opens its page in the browser. It keeps the status text the window shows and
// hands the message boxes to the window (all with the title "SELLADO").
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <vector>

#include "model/bet_table.h"
#include "model/message.h"
#include "portal/portal_encoding.h"
#include "portal/portal_http.h"
#include "portal/portal_settings.h"
#include "portal/portal_xml.h"

namespace brontevaskil {

class Opener;

inline const QString kPortalMessageTitle = QStringLiteral("SELLADO");

struct PortalSendRequest {
  QString receptorCode;
  QString game;                                  // "primitiva" or "bonoloto"
  const BetTable* bets = nullptr;                // number-coded, six numbers per bet
  const std::vector<uint8_t>* extras = nullptr;  // one per bet, or null without extras
};

// The browser address for an accepted send: the portal's address with juego, origen and
// nombre added as query items (each percent-encoded where needed).
QUrl PortalPageUrl(const QUrl& portal, const QString& game, const QString& fileName);

class PortalSession : public QObject {
  Q_OBJECT

 public:
  using CheckSource = std::function<PortalCheck()>;

  // `settings` must pass CheckPortalConfiguration; `opener` must outlive the session.
  PortalSession(const PortalSettings& settings, Opener& opener, QObject* parent = nullptr);

  // Draws the check digits; by default from the program's random source seeded by the clock.
  void setCheckSource(CheckSource source) { checkSource_ = std::move(source); }
  void setTimeout(int milliseconds) { http_->setTimeout(milliseconds); }

  // Starts a run; the answer comes through the signals. Ignored while a run is going on.
  void start(const PortalSendRequest& request);
  bool running() const { return running_; }
  const QString& status() const { return status_; }
  // What the last run sent (empty before the POST).
  const QByteArray& lastBody() const { return lastBody_; }

 signals:
  void statusChanged(const QString& text);  // lines end in CR LF
  void messageRequested(const QString& text, brontevaskil::MessageIcon icon);
  // Bets coded so far while coding; -1 when the count is hidden again.
  void counterChanged(int coded);
  void counterShown(int total);
  void finished(bool sent);

 private:
  void onRegistry(const HttpOutcome& outcome);
  void submit(const QString& portalAddress);
  void onReply(const QUrl& portal, const HttpOutcome& outcome);
  void submitFault(int number, const QString& description);
  void append(const QString& text);
  void appendLine(const QString& text) { append(text + QStringLiteral("\r\n")); }
  void finish(bool sent);

  PortalSettings settings_;
  Opener& opener_;
  PortalHttp* http_;
  CheckSource checkSource_;
  PortalSendRequest request_;
  QString status_;
  QByteArray lastBody_;
  bool running_ = false;
};

}  // namespace brontevaskil

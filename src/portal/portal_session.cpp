/*
 * Drives one stamping run as a chain of callbacks. start fetches the registry, and onRegistry
 * checks its status, XML, receptor and game. submit draws the check, codes the bets with the
 * chosen alphabet, checks the portal address and posts the body, and onReply reads the portal's
 * XML answer and opens the result page. Each step either hands control to the next through
 * PortalHttp or ends with finish, which clears running_ and emits finished. status_ accumulates
 * the lines the user sees, and lastBody_ keeps the bytes of the last POST.
 */
#include "portal/portal_session.h"

#include <QNetworkReply>
#include <QUrlQuery>

#include "files/opener.h"

namespace brontevaskil {

namespace {

// Shown in the status for every fault after the registry step, and when the portal refuses without
// a description.
const QString kUnknownUrl = QStringLiteral("URL desconocida");

}  // namespace

// Starts from the portal's own query, so items already in the address stay and these three are
// added after them.
QUrl PortalPageUrl(const QUrl& portal, const QString& game, const QString& fileName) {
  QUrl url = portal;
  QUrlQuery query(url);
  // Fully encoded values: "+", "&", "=", "#" and blanks in a name stay part of the name.
  const auto add = [&query](const QString& key, const QString& value) {
    // Each value is percent-encoded beforehand; for example "a&b" is added as "a%26b".
    query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
  };
  add(QStringLiteral("juego"), game);
  add(QStringLiteral("origen"), kPortalOrigin);
  add(QStringLiteral("nombre"), fileName);
  url.setQuery(query);
  return url;
}

PortalSession::PortalSession(const PortalSettings& settings, Opener& opener, QObject* parent)
    : QObject(parent),
      settings_(settings),
      opener_(opener),
      http_(new PortalHttp(settings.allowLocalHttp, this)),
      checkSource_([] { return DrawPortalCheck(RandomSource::instance()); }) {}

void PortalSession::start(const PortalSendRequest& request) {
  // A second start during a run emits nothing and leaves the running request alone.
  if (running_) return;
  running_ = true;
  request_ = request;
  // Clears the previous run's body and status text so neither shows through in this run.
  lastBody_.clear();
  status_.clear();
  appendLine(QStringLiteral("Conectando ..."));
  http_->get(settings_.registryUrl(), kRegistrySizeCap, [this](const HttpOutcome& o) { onRegistry(o); });
}

void PortalSession::onRegistry(const HttpOutcome& outcome) {
  if (!outcome.answered) {
    append(QStringLiteral("Fin conexión ... ") + outcome.faultText);
    // A network failure here is the only registry fault that also raises a message box; the other
    // faults only end the status text.
    emit messageRequested(QStringLiteral("ERROR %1: %2").arg(outcome.faultNumber).arg(outcome.faultText),
                          MessageIcon::Error);
    finish(false);
    return;
  }
  // An error page is no registry, even one that happens to be well-formed XML.
  const bool success = outcome.httpStatus >= 200 && outcome.httpStatus < 300;
  const PortalXmlDocument registry = ReadPortalXml(outcome.body, kRegistrySizeCap);
  if (!success || !registry.ok) {
    append(QStringLiteral("Fin conexión ... error en la conexión a Internet"));
    finish(false);
    return;
  }
  appendLine(QStringLiteral("Obteniendo datos ..."));
  // The receptor code comes from the request, not from settings_.receptorCode.
  const auto receptor = FindReceptor(registry, request_.receptorCode);
  if (!receptor) {
    append(QStringLiteral("Fin conexión ... Portal no activado"));
    finish(false);
    return;
  }
  if (!IsGameEnabled(*receptor, request_.game)) {
    append(QStringLiteral("Fin conexión ... El Juego no esta activado en el portal"));
    finish(false);
    return;
  }
  appendLine(QStringLiteral("Datos validados"));
  // The address posted to is the one the registry lists for this receptor.
  submit(receptor->url);
}

void PortalSession::submit(const QString& portalAddress) {
  appendLine(QStringLiteral("Generando ..."));
  const PortalCheck check = checkSource_();
  // Guards against a check source whose index has no configured alphabet; the same index picks the
  // alphabet here and travels in the check text to the portal.
  if (check.alphabet < 0 || check.alphabet >= settings_.alphabets.size()) {
    submitFault(QNetworkReply::UnknownContentError, QStringLiteral("alfabeto de sellado no válido"));
    return;
  }
  const int32_t count = request_.bets->count();
  // Coding runs synchronously: the counter is shown, advanced during coding, set to the full count
  // and then hidden with -1.
  emit counterShown(count);
  const QString encoded =
      EncodePortalBets(*request_.bets, request_.extras, settings_.alphabets.at(check.alphabet),
                       [this](int32_t coded) { emit counterChanged(coded); });
  emit counterChanged(count);
  emit counterChanged(-1);
  appendLine(QStringLiteral("Enviando Combinación ..."));

  // In strict mode a malformed address gives an invalid URL, which CheckPortalAddress refuses.
  const QUrl portal(portalAddress.trimmed(), QUrl::StrictMode);
  const QString refused = CheckPortalAddress(portal, settings_.allowLocalHttp);
  if (!refused.isEmpty()) {
    submitFault(QNetworkReply::ProtocolUnknownError,
                QStringLiteral("la dirección del portal no se puede usar: ") + refused);
    return;
  }
  bool ok = false;
  // check2 carries the number of bets in the table.
  lastBody_ = PortalBodyBytes(BuildPortalBody(request_.game, check, count, encoded), &ok);
  if (!ok) {  // the alphabets were checked, so this would be a fault of the program
    submitFault(QNetworkReply::UnknownContentError, QStringLiteral("texto de la petición no válido"));
    return;
  }
  // The portal is captured so that the result page is built on the same address that received the
  // bets.
  http_->post(portal, lastBody_, kReplySizeCap, [this, portal](const HttpOutcome& o) { onReply(portal, o); });
}

void PortalSession::onReply(const QUrl& portal, const HttpOutcome& outcome) {
  if (!outcome.answered) {
    submitFault(outcome.faultNumber, outcome.faultText);
    return;
  }
  const PortalXmlDocument doc = ReadPortalXml(outcome.body, kReplySizeCap);
  if (!doc.ok) {
    emit messageRequested(QStringLiteral("ERROR DE RESPUESTA DEL PORTAL (%1)").arg(doc.errorCode),
                          MessageIcon::Error);
    appendLine(QStringLiteral("ERROR: %1").arg(doc.errorCode));
    finish(false);
    return;
  }
  const PortalReply reply = ReadPortalReply(doc);
  appendLine(QStringLiteral("Abriendo portal ..."));
  if (!reply.accepted()) {
    // A blank description is replaced by kUnknownUrl.
    const QString description = reply.description.trimmed().isEmpty() ? kUnknownUrl : reply.description;
    append(QStringLiteral("ERROR: ") + description);
    emit messageRequested(QStringLiteral("ERROR: ") + description, MessageIcon::Error);
    finish(false);
    return;
  }
  // The file name comes from the portal's accepted reply.
  const QUrl page = PortalPageUrl(portal, request_.game, reply.fileName);
  const bool opened = opener_.openUrl(page);
  append(QStringLiteral("Envío finalizado correctamente"));
  if (opened) {
    emit messageRequested(QStringLiteral("Envío finalizado correctamente.\r\n"
                                         "Continue el proceso de sellado en el portal de su navegador."),
                          MessageIcon::Information);
  } else {
    // The bets are at the portal; the user can still reach the page by hand.
    emit messageRequested(QStringLiteral("Envío finalizado correctamente.\r\n"
                                         "No se ha podido abrir el navegador; abra esta dirección para "
                                         "continuar el proceso de sellado:\r\n") +
                              page.toString(QUrl::FullyEncoded),
                          MessageIcon::Warning);
  }
  finish(true);
}

void PortalSession::submitFault(int number, const QString& description) {
  // The status line always shows kUnknownUrl; the number and the specific description go only into
  // the message box.
  append(QStringLiteral("ERROR: ") + kUnknownUrl);
  emit messageRequested(QStringLiteral("ERROR %1: %2").arg(number).arg(description), MessageIcon::Error);
  finish(false);
}

void PortalSession::append(const QString& text) {
  status_ += text;
  // Emits the whole accumulated text, not just the new piece.
  emit statusChanged(status_);
}

void PortalSession::finish(bool sent) {
  // running_ is cleared before the signal, so a slot on finished may start the next run.
  running_ = false;
  emit finished(sent);
}

}  // namespace brontevaskil

/*
 * Runs one HTTP request at a time through a Qt network manager and reduces each reply to one
 * HttpOutcome handed to the caller's callback. get and post build the request and pass the reply
 * to watch. watch first cancels any running request, then attaches a single-shot timer, a redirect
 * check, a size-capped reader and a finish handler. These share the abort reason and the collected
 * body through shared pointers. reply_ marks the one request whose finish counts, and cancel
 * clears it so a late finish is ignored.
 */
#include "portal/portal_http.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>

#include "portal/portal_settings.h"

namespace brontevaskil {

namespace {

// Why the program itself aborted a reply.
enum class AbortReason { None, Timeout, TooLarge, Redirect };

// The body of a POST as a device that can be read once only. Qt's HTTP client sends a
// request again when the server closes the connection before answering; for the bets that
// would be a second stamping request, so the body is made impossible to rewind and the
// retry fails instead (QNetworkReply::ContentReSendError).
class OneShotBody : public QIODevice {
 public:
  // The device holds its own copy of the bytes and opens itself, so the manager can read it at
  // once.
  OneShotBody(const QByteArray& bytes, QObject* parent) : QIODevice(parent), bytes_(bytes) {
    open(QIODevice::ReadOnly);
  }
  // Reporting a sequential device tells Qt it cannot seek back to the start, which is what blocks
  // a resend.
  bool isSequential() const override { return true; }
  // Adds whatever the QIODevice base class has buffered to the bytes not yet handed out.
  qint64 bytesAvailable() const override { return bytes_.size() - position_ + QIODevice::bytesAvailable(); }
  bool atEnd() const override { return position_ >= bytes_.size() && QIODevice::bytesAvailable() == 0; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const qint64 n = std::min<qint64>(maxSize, bytes_.size() - position_);
    // Returning -1 once everything has been read signals the end of the data.
    if (n <= 0) return -1;
    std::memcpy(data, bytes_.constData() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
  }
  // The body is read-only; any write is refused.
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray bytes_;
  qint64 position_ = 0;
};

// Every request goes to the network and nothing is stored, so neither a cached registry nor a
// cached portal answer is ever used.
QNetworkRequest MakeRequest(const QUrl& url) {
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  return request;
}

}  // namespace

PortalHttp::PortalHttp(bool allowLocalHttp, QObject* parent)
    : QObject(parent), allowLocalHttp_(allowLocalHttp), manager_(new QNetworkAccessManager(this)) {
  // Replies are deleted by this class through deleteLater, in cancel and in the finish handler.
  manager_->setAutoDeleteReplies(false);
}

void PortalHttp::get(const QUrl& url, qsizetype sizeCap, Done done) {
  QNetworkRequest request = MakeRequest(url);
  // With this policy each redirect waits for redirectAllowed, which watch emits only after
  // CheckPortalAddress accepts the target.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  watch(manager_->get(request), sizeCap, std::move(done));
}

void PortalHttp::post(const QUrl& url, const QByteArray& body, qsizetype sizeCap, Done done) {
  QNetworkRequest request = MakeRequest(url);
  // A redirected POST would reach the new address as a GET without the bets.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setHeader(QNetworkRequest::ContentTypeHeader,
                    QByteArrayLiteral("application/x-www-form-urlencoded"));
  // The body device is sequential, so its length is given from the byte array.
  request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
  request.setRawHeader(QByteArrayLiteral("Connection"), QByteArrayLiteral("close"));
  // Qt keeps no copy of the upload, so it has no second source to resend from either.
  request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
  // The portal takes a plain HTTP/1.1 form post with the headers above.
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  // Parented to this until the reply exists, then moved to the reply so it is deleted along with
  // it.
  auto* device = new OneShotBody(body, this);
  QNetworkReply* reply = manager_->post(request, device);
  device->setParent(reply);
  watch(reply, sizeCap, std::move(done));
}

// reply_ is cleared and the connections to this are cut before abort, so the finish handler cannot
// run and done is never called.
void PortalHttp::cancel() {
  if (reply_ == nullptr) return;
  QNetworkReply* reply = reply_;
  reply_ = nullptr;
  reply->disconnect(this);
  reply->abort();
  reply->deleteLater();
}

void PortalHttp::watch(QNetworkReply* reply, qsizetype sizeCap, Done done) {
  // Starting a request drops the previous one silently; only one reply is watched at a time.
  cancel();
  reply_ = reply;
  // Shared by the lambdas below, so they stay alive as long as the connections that hold them.
  auto reason = std::make_shared<AbortReason>(AbortReason::None);
  auto body = std::make_shared<QByteArray>();
  // Parented to the reply, so the timer dies with it; it fires once, timeoutMs_ after the request
  // starts.
  auto* timer = new QTimer(reply);
  timer->setSingleShot(true);
  // The abort leads to finished, where the Timeout reason picks the outcome over the reply's own
  // error.
  connect(timer, &QTimer::timeout, this, [reply, reason] {
    *reason = AbortReason::Timeout;
    reply->abort();
  });
  timer->start(timeoutMs_);

  connect(reply, &QNetworkReply::redirected, this, [this, reply, reason](const QUrl& target) {
    // A redirect target must pass the same address rule as the program's own requests; otherwise
    // the reply is aborted.
    if (CheckPortalAddress(target, allowLocalHttp_).isEmpty()) {
      emit reply->redirectAllowed();
    } else {
      *reason = AbortReason::Redirect;
      reply->abort();
    }
  });
  connect(reply, &QNetworkReply::readyRead, this, [reply, reason, body, sizeCap] {
    // Reads at most cap + 1 - size bytes, so the body stops one byte past the cap; with cap 100
    // and 60 bytes held, up to 41 more are read, giving at most 101.
    if (body->size() > sizeCap) return;
    body->append(reply->read(sizeCap + 1 - body->size()));
    if (body->size() > sizeCap) {
      *reason = AbortReason::TooLarge;
      reply->abort();
    }
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, reason, body, sizeCap, done] {
    if (reply_ != reply) return;  // cancelled
    reply_ = nullptr;
    // Picks up bytes still buffered when finished arrives without a last readyRead; skipped once
    // over the cap or when the reply is closed.
    if (body->size() <= sizeCap && reply->isOpen()) body->append(reply->read(sizeCap + 1 - body->size()));
    HttpOutcome outcome;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The program's own reason wins over reply->error(), which would otherwise report the abort as
    // a cancellation.
    switch (*reason) {
      case AbortReason::Timeout:
        outcome.faultNumber = QNetworkReply::TimeoutError;
        outcome.faultText = DescribeNetworkFault(outcome.faultNumber, {});
        break;
      case AbortReason::Redirect:
        outcome.faultNumber = QNetworkReply::InsecureRedirectError;
        outcome.faultText = DescribeNetworkFault(outcome.faultNumber, {});
        break;
      // Counted as an answer, with cap + 1 bytes, so the reader refuses it for its size.
      case AbortReason::TooLarge:
        outcome.answered = true;
        outcome.httpStatus = status.toInt();
        outcome.body = *body;
        break;
      case AbortReason::None:
        // Any positive status, including 4xx and 5xx, counts as an answer.
        if (status.isValid() && status.toInt() > 0) {
          // An error page is an answer too: it is read like any other and fails as XML.
          outcome.answered = true;
          outcome.httpStatus = status.toInt();
          outcome.body = *body;
        } else {
          outcome.faultNumber = static_cast<int>(reply->error());
          // The one-shot body refused Qt's resend after a hang-up: report the hang-up.
          if (reply->error() == QNetworkReply::ContentReSendError)
            outcome.faultNumber = QNetworkReply::RemoteHostClosedError;
          // A reply that ends with neither a status nor an error is still reported as a fault.
          if (reply->error() == QNetworkReply::NoError)
            outcome.faultNumber = QNetworkReply::UnknownNetworkError;
          outcome.faultText = DescribeNetworkFault(outcome.faultNumber, reply->errorString());
        }
        break;
    }
    // The reply is only scheduled for deletion, so it outlives the callback, which may start
    // another request.
    reply->deleteLater();
    done(outcome);
  });
}

QString DescribeNetworkFault(int faultNumber, const QString& systemText) {
  switch (faultNumber) {
    case QNetworkReply::ConnectionRefusedError:
      return QStringLiteral("conexión rechazada por el servidor");
    case QNetworkReply::RemoteHostClosedError:
      return QStringLiteral("el servidor cerró la conexión sin responder");
    case QNetworkReply::HostNotFoundError:
      return QStringLiteral("servidor no encontrado");
    case QNetworkReply::TimeoutError:
    // A cancelled reply is described with the same time-out text.
    case QNetworkReply::OperationCanceledError:
      return QStringLiteral("tiempo de espera agotado sin respuesta del servidor");
    case QNetworkReply::SslHandshakeFailedError:
      return QStringLiteral("no se pudo establecer una conexión segura (certificado no válido)");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
      return QStringLiteral("red no disponible");
    case QNetworkReply::InsecureRedirectError:
      return QStringLiteral("el servidor redirige a una dirección no segura");
    case QNetworkReply::ProtocolUnknownError:
      return QStringLiteral("dirección no válida o no segura");
    // Fault numbers not listed fall back to Qt's own text, or to a generic text when that is
    // empty.
    default:
      return systemText.isEmpty() ? QStringLiteral("fallo de la conexión") : systemText;
  }
}

}  // namespace brontevaskil

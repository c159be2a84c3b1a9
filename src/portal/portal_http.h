// The two requests of a stamping (the registry GET and the bets POST), event-driven through
// QNetworkAccessManager: the caller gets one callback when the answer is in, when the
// connection failed, or when the time-out (30 s) passed. Certificates are always verified;
// redirects are followed only to addresses the program would have asked itself.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace brontevaskil {

inline constexpr int kPortalTimeoutMs = 30000;

struct HttpOutcome {
  // An HTTP answer came back (whatever its status); `body` holds at most cap + 1 bytes, so an
  // answer above the cap is refused by the reader.
  bool answered = false;
  int httpStatus = 0;
  QByteArray body;
  // When nothing usable came back: the fault's number and a description for the user.
  int faultNumber = 0;
  QString faultText;
};

class PortalHttp : public QObject {
 public:
  using Done = std::function<void(const HttpOutcome&)>;

  explicit PortalHttp(bool allowLocalHttp, QObject* parent = nullptr);

  void setTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
  int timeout() const { return timeoutMs_; }

  void get(const QUrl& url, qsizetype sizeCap, Done done);
  // Posts `body` as a form with "Connection: close".
  void post(const QUrl& url, const QByteArray& body, qsizetype sizeCap, Done done);
  // Drops the running request without calling its callback.
  void cancel();
  bool busy() const { return reply_ != nullptr; }

 private:
  void watch(QNetworkReply* reply, qsizetype sizeCap, Done done);

  bool allowLocalHttp_;
  int timeoutMs_ = kPortalTimeoutMs;
  QNetworkAccessManager* manager_;
  QNetworkReply* reply_ = nullptr;
};

// A Spanish description of a network fault number (QNetworkReply::NetworkError).
QString DescribeNetworkFault(int faultNumber, const QString& systemText);

}  // namespace brontevaskil

// A small HTTP responder on 127.0.0.1 for tests that need a registry or a portal: each path
// gets a scripted answer, every request is recorded (method, path, headers, body bytes).
// It listens on a free loopback port only; nothing leaves the machine.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <memory>

namespace brontevaskil::testing {

class LocalHttpServer {
 public:
  enum class Behaviour {
    Answer,    // status line, headers and body
    Silent,    // read the request, never answer, keep the connection open
    HangUp,    // read the request and close the connection without a word
    Redirect,  // 302 to `location`
  };

  struct Route {
    Behaviour behaviour = Behaviour::Answer;
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/xml; charset=utf-8";
    QByteArray location;  // Redirect only
  };

  struct Request {
    QByteArray method;
    QByteArray path;                        // with the query, as sent
    QHash<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
  };

  LocalHttpServer() {
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) accept(socket);
    });
  }
  ~LocalHttpServer() {
    for (const QPointer<QTcpSocket>& s : open_)
      if (s) s->abort();
  }

  bool listen() { return server_.listen(QHostAddress::LocalHost, 0); }
  quint16 port() const { return server_.serverPort(); }
  // "http://127.0.0.1:<port>" followed by `path`.
  QUrl url(const QString& path = QString()) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
  }

  void route(const QByteArray& path, const Route& route) { routes_[path] = route; }
  void answer(const QByteArray& path, const QByteArray& body, int status = 200) {
    Route r;
    r.status = status;
    r.body = body;
    routes_[path] = r;
  }

  QList<Request> requests;

 private:
  void accept(QTcpSocket* socket) {
    open_ << QPointer<QTcpSocket>(socket);
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
      buffer->append(socket->readAll());
      Request request;
      if (!parse(*buffer, &request)) return;
      buffer->clear();
      requests << request;
      respond(socket, request);
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }

  // A whole request (head and Content-Length bytes of body) or false to wait for more.
  static bool parse(const QByteArray& data, Request* out) {
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0) return false;
    const QList<QByteArray> lines = data.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    out->method = first.value(0);
    out->path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const qsizetype colon = lines[i].indexOf(':');
      if (colon > 0)
        out->headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = out->headers.value("content-length", "0").toLongLong();
    if (data.size() - (headEnd + 4) < length) return false;
    out->body = data.mid(headEnd + 4, length);
    return true;
  }

  void respond(QTcpSocket* socket, const Request& request) {
    const qsizetype q = request.path.indexOf('?');
    const QByteArray path = q < 0 ? request.path : request.path.left(q);
    Route route;
    if (routes_.contains(path)) {
      route = routes_.value(path);
    } else {
      route.status = 404;
      // well-formed on purpose: an error page is not a registry even when it parses
      route.body = "<html><body><p>No encontrado</p></body></html>";
      route.contentType = "text/html";
    }
    switch (route.behaviour) {
      case Behaviour::Silent:
        return;
      case Behaviour::HangUp:
        socket->disconnectFromHost();
        return;
      case Behaviour::Redirect:
        route.status = 302;
        break;
      case Behaviour::Answer:
        break;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + " X\r\n";
    head += "Content-Type: " + route.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    if (!route.location.isEmpty()) head += "Location: " + route.location + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + route.body);
    socket->disconnectFromHost();
  }

  QTcpServer server_;
  QHash<QByteArray, Route> routes_;
  QList<QPointer<QTcpSocket>> open_;
};

}  // namespace brontevaskil::testing

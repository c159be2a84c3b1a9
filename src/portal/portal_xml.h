// Reading the registry and the portal's replies. Both are small XML documents from outside
// the program: they are read with a size cap, and a document type declaration (and with it
// any entity, external or not) is refused outright.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace brontevaskil {

inline constexpr qsizetype kRegistrySizeCap = 4 * 1024 * 1024;
inline constexpr qsizetype kReplySizeCap = 256 * 1024;
// A registry lists one element per agency, with a handful of short attributes; a document
// beyond these is refused while it is read, so that what is kept stays a few times its size.
inline constexpr int kPortalXmlMaxElements = 50000;
inline constexpr int kPortalXmlMaxAttributes = 16;  // on one element
inline constexpr qsizetype kPortalXmlMaxValueLength = 4096;

// The attributes of one element, in document order. An element has a handful of them, so a
// list looked through costs a small fraction of a hash table per element of a long registry.
class PortalXmlAttributes {
 public:
  void append(QString name, QString value) { list_.append({std::move(name), std::move(value)}); }
  // The value of the attribute named exactly `name`; empty when there is none.
  QString value(QStringView name) const {
    for (const auto& [n, v] : list_)
      if (n == name) return v;
    return {};
  }

 private:
  QList<std::pair<QString, QString>> list_;
};

// An element three levels below the document (a child of a child of the root element).
struct PortalXmlElement {
  QString name;  // in capital letters
  PortalXmlAttributes attributes;
};

struct PortalXmlDocument {
  bool ok = false;
  int errorCode = 0;  // the parser's error number when !ok
  QString errorText;
  QList<PortalXmlElement> elements;  // in document order
};

PortalXmlDocument ReadPortalXml(const QByteArray& bytes, qsizetype sizeCap);

struct ReceptorRecord {
  QString numero;
  QString url;
  QString juegosActivados;
};

// The first RECEPTOR whose `numero` is exactly `receptorCode`.
std::optional<ReceptorRecord> FindReceptor(const PortalXmlDocument& registry, const QString& receptorCode);
// Whether `game` is one of the comma-separated games of `juegosActivados`, letter case aside.
bool IsGameEnabled(const ReceptorRecord& receptor, const QString& game);

struct PortalReply {
  QString code = QStringLiteral("KO");  // ESTADO/codigo; "KO" without an ESTADO element
  QString description;                  // ESTADO/descripcion
  QString fileName;                     // FICHERO/nombre
  bool accepted() const { return code == QLatin1String("OK"); }
};

// The first ESTADO and the first FICHERO of the reply.
PortalReply ReadPortalReply(const PortalXmlDocument& reply);

}  // namespace brontevaskil

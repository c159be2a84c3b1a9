// Reading the registry and the portal's replies. Both are small XML documents from outside
// the program: they are read with a size cap, and a document type declaration (and with it
// any entity, external or not) is refused outright.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace brontevaskil {

inline constexpr qsizetype kRegistrySizeCap = 4 * 1024 * 1024;
inline constexpr qsizetype kReplySizeCap = 256 * 1024;
// A registry lists one element per agency, with a handful of short attributes; a document
// beyond these is refused while it is read, so that what is kept stays a few times its size.
inline constexpr int kPortalXmlMaxElements = 50000;
inline constexpr int kPortalXmlMaxAttributes = 16;  // on one element
inline constexpr qsizetype kPortalXmlMaxValueLength = 4096;

// An element three levels below the document (a child of a child of the root element).
struct PortalXmlElement {
  QString name;  // in capital letters
  QHash<QString, QString> attributes;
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

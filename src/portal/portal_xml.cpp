/*
 * Parses a small XML document from outside the program into a flat list of the elements found at
 * depth three, each with its name in capitals and its attributes in document order. It then
 * answers registry and reply questions from that list. ReadPortalXml refuses a document that is
 * over the size cap or declares a document type, and stops as soon as streaming exceeds the
 * element, attribute or value limits. Any failure yields a document with ok false, an error code
 * and text, and no elements. FindReceptor and ReadPortalReply only look through that list, so on a
 * failed read they find nothing.
 */
#include "portal/portal_xml.h"

#include <QXmlStreamReader>

#include <algorithm>

#include "files/xml_guard.h"

namespace brontevaskil {

namespace {

// The root element is depth 1, its children depth 2 and theirs depth 3; only depth 3 elements are
// kept.
constexpr int kElementDepth = 3;  // root = 1

// Returns the first element of that name in document order, or nullptr. Names are stored
// upper-cased by ReadPortalXml, so callers must pass capitals.
const PortalXmlElement* FirstNamed(const PortalXmlDocument& doc, const QString& name) {
  for (const auto& e : doc.elements)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace

PortalXmlDocument ReadPortalXml(const QByteArray& bytes, qsizetype sizeCap) {
  PortalXmlDocument doc;
  // The cap is checked before any parsing; CustomError marks this reader's own refusals, as
  // distinct from errors the parser raises itself.
  if (bytes.size() > sizeCap) {
    doc.errorCode = QXmlStreamReader::CustomError;
    doc.errorText = QStringLiteral("documento demasiado grande");
    return doc;
  }
  // The bytes are screened before parsing; the DTD case in the loop also refuses any declaration
  // the parser reports.
  if (DeclaresDocumentType(bytes)) {
    doc.errorCode = QXmlStreamReader::CustomError;
    doc.errorText = QStringLiteral("declaración de tipo de documento no admitida");
    return doc;
  }
  QXmlStreamReader reader(bytes);
  // Entities are never expanded: nothing from outside is loaded and nothing can grow.
  reader.setEntityResolver(nullptr);
  int depth = 0;
  int elements = 0;
  bool sawRoot = false;
  // raiseError makes atEnd() true, so each break after a raised error ends the loop at its next
  // test.
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::DTD:
        reader.raiseError(QStringLiteral("declaración de tipo de documento no admitida"));
        break;
      case QXmlStreamReader::EntityReference:
        reader.raiseError(QStringLiteral("entidad no admitida"));
        break;
      case QXmlStreamReader::StartElement: {
        ++depth;
        sawRoot = true;
        // Elements at every depth count toward the limit, not just the kept ones.
        if (++elements > kPortalXmlMaxElements) {
          reader.raiseError(QStringLiteral("más de %1 elementos").arg(kPortalXmlMaxElements));
          break;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        if (attributes.size() > kPortalXmlMaxAttributes) {
          reader.raiseError(
              QStringLiteral("un elemento con más de %1 atributos").arg(kPortalXmlMaxAttributes));
          break;
        }
        if (std::any_of(attributes.begin(), attributes.end(), [](const QXmlStreamAttribute& a) {
              return a.value().size() > kPortalXmlMaxValueLength;
            })) {
          reader.raiseError(QStringLiteral("un valor de más de %1 caracteres").arg(kPortalXmlMaxValueLength));
          break;
        }
        // A grandchild of the root is kept; deeper elements are still checked against the limits
        // but are not kept.
        if (depth == kElementDepth) {
          PortalXmlElement element;
          // Element names are upper-cased, so "receptor" and "Receptor" both match "RECEPTOR".
          // Attribute names keep their case, so "numero" lookups are exact.
          element.name = reader.name().toString().toUpper();
          for (const QXmlStreamAttribute& a : attributes)
            element.attributes.append(a.qualifiedName().toString(), a.value().toString());
          doc.elements.append(std::move(element));
        }
        break;
      }
      case QXmlStreamReader::EndElement:
        --depth;
        break;
      default:
        break;
    }
  }
  // A stream with no start element is reported as a premature end, "documento vacío". The list is
  // cleared so that a failed read never offers partial results.
  if (reader.hasError() || !sawRoot) {
    doc.errorCode = reader.hasError() ? static_cast<int>(reader.error())
                                      : static_cast<int>(QXmlStreamReader::PrematureEndOfDocumentError);
    doc.errorText = reader.hasError() ? reader.errorString() : QStringLiteral("documento vacío");
    doc.elements.clear();
    return doc;
  }
  doc.ok = true;
  return doc;
}

std::optional<ReceptorRecord> FindReceptor(const PortalXmlDocument& registry, const QString& receptorCode) {
  for (const auto& e : registry.elements) {
    if (e.name != QLatin1String("RECEPTOR")) continue;
    // Only the first RECEPTOR with this numero is returned; later ones with the same numero are
    // ignored.
    if (e.attributes.value(QStringLiteral("numero")) != receptorCode) continue;
    return ReceptorRecord{e.attributes.value(QStringLiteral("numero")),
                          e.attributes.value(QStringLiteral("url")),
                          e.attributes.value(QStringLiteral("juegosactivados"))};
  }
  return std::nullopt;
}

bool IsGameEnabled(const ReceptorRecord& receptor, const QString& game) {
  // Each comma-separated entry is trimmed and compared without case, so "Primitiva, BONOLOTO"
  // enables both "primitiva" and "bonoloto".
  const QStringList games = receptor.juegosActivados.split(QLatin1Char(','));
  for (const QString& g : games)
    if (g.trimmed().compare(game, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// A reply without ESTADO keeps the default code, so accepted() is false. A missing attribute
// leaves its field empty.
PortalReply ReadPortalReply(const PortalXmlDocument& reply) {
  PortalReply out;
  if (const auto* estado = FirstNamed(reply, QStringLiteral("ESTADO"))) {
    out.code = estado->attributes.value(QStringLiteral("codigo"));
    out.description = estado->attributes.value(QStringLiteral("descripcion"));
  }
  if (const auto* fichero = FirstNamed(reply, QStringLiteral("FICHERO")))
    out.fileName = fichero->attributes.value(QStringLiteral("nombre"));
  return out;
}

}  // namespace brontevaskil

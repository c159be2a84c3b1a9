#include "files/xml_guard.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

namespace brontevaskil {

namespace {

QString AtLine(const QString& what, const QXmlStreamReader& reader) {
  return QStringLiteral("%1 (línea %2)").arg(what).arg(reader.lineNumber());
}

const char kDoctypeRefused[] = "el XML declara un tipo de documento (DOCTYPE), que no se admite";

// A DOCTYPE is refused before the stream reader sees it: the reader expands the parameter
// entities of a DTD while it parses it, before it reports the declaration, and a file of a
// few hundred kilobytes can ask for gigabytes that way. No file of the program holds the
// words, not even in a comment.
QString DeclarationFault(QStringView text) {
  const qsizetype at = text.indexOf(u"<!DOCTYPE");
  if (at < 0) return {};
  return QStringLiteral("%1 (línea %2)")
      .arg(QString::fromUtf8(kDoctypeRefused))
      .arg(text.left(at).count(u'\n') + 1);
}

// The bytes as the stream reader will read them where that matters here: UTF-16 or UTF-32
// when the first bytes say so, otherwise every byte as one character (UTF-8 and the 8-bit
// code pages spell the declaration alike).
QString TextForScan(const QByteArray& bytes) {
  const auto encoding = QStringConverter::encodingForData(bytes, u'<');
  if (encoding && *encoding != QStringConverter::Utf8 && *encoding != QStringConverter::Latin1)
    return QStringDecoder(*encoding).decode(bytes);
  return QString::fromLatin1(bytes);
}

QString ShapeFault(QXmlStreamReader& reader, const XmlLimits& limits) {
  // nothing is ever fetched or expanded, whatever the document says
  reader.setEntityResolver(nullptr);
  const QString tooLong =
      QStringLiteral("el XML tiene un valor de más de %1 caracteres").arg(limits.valueLength);
  int depth = 0;
  int elements = 0;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::DTD:
        // entities are declared only here; the document is refused before any is used
        return AtLine(QString::fromUtf8(kDoctypeRefused), reader);
      case QXmlStreamReader::EntityReference:
        return AtLine(QStringLiteral("el XML usa la entidad '%1', que no se admite")
                          .arg(Shortened(reader.name().toString(), 40)),
                      reader);
      case QXmlStreamReader::StartElement: {
        if (++depth > limits.depth)
          return AtLine(QStringLiteral("el XML anida más de %1 niveles").arg(limits.depth), reader);
        if (++elements > limits.elements)
          return AtLine(QStringLiteral("el XML tiene más de %1 elementos").arg(limits.elements), reader);
        const QXmlStreamAttributes attributes = reader.attributes();
        if (attributes.size() > limits.attributes)
          return AtLine(
              QStringLiteral("el XML tiene un elemento con más de %1 atributos").arg(limits.attributes),
              reader);
        for (const QXmlStreamAttribute& a : attributes)
          if (a.value().size() > limits.valueLength) return AtLine(tooLong, reader);
        break;
      }
      case QXmlStreamReader::EndElement:
        --depth;
        break;
      case QXmlStreamReader::Characters:
      case QXmlStreamReader::Comment:
        if (reader.text().size() > limits.valueLength) return AtLine(tooLong, reader);
        break;
      case QXmlStreamReader::ProcessingInstruction:
        if (reader.processingInstructionData().size() > limits.valueLength) return AtLine(tooLong, reader);
        break;
      default:
        break;
    }
  }
  return {};  // well-formed or not, the document builder has the last word
}

}  // namespace

bool DeclaresDocumentType(const QByteArray& bytes) {
  return !DeclarationFault(TextForScan(bytes)).isEmpty();
}

QString XmlShapeFault(const QByteArray& bytes, const XmlLimits& limits) {
  if (QString fault = DeclarationFault(TextForScan(bytes)); !fault.isEmpty()) return fault;
  QXmlStreamReader reader(bytes);
  return ShapeFault(reader, limits);
}

QString XmlShapeFault(const QString& text, const XmlLimits& limits) {
  if (QString fault = DeclarationFault(text); !fault.isEmpty()) return fault;
  QXmlStreamReader reader(text);
  return ShapeFault(reader, limits);
}

QString Shortened(const QString& text, qsizetype length) {
  if (text.size() <= length) return text;
  qsizetype cut = length;
  if (text.at(cut - 1).isHighSurrogate()) --cut;  // never leave half a character behind
  return text.left(cut) + QStringLiteral("...");
}

}  // namespace brontevaskil

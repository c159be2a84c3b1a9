#include "files/xml_guard.h"

#include <QXmlStreamReader>

namespace brontevaskil {

namespace {

QString DepthFault(QXmlStreamReader& reader, int maxDepth) {
  int depth = 0;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::StartElement) {
      if (++depth > maxDepth)
        return QStringLiteral("el XML anida más de %1 niveles (línea %2)")
            .arg(maxDepth)
            .arg(reader.lineNumber());
    } else if (token == QXmlStreamReader::EndElement) {
      --depth;
    }
  }
  return {};  // well-formed or not, the document builder has the last word
}

}  // namespace

QString XmlShapeFault(const QByteArray& bytes, int maxDepth) {
  QXmlStreamReader reader(bytes);
  return DepthFault(reader, maxDepth);
}

QString XmlShapeFault(const QString& text, int maxDepth) {
  QXmlStreamReader reader(text);
  return DepthFault(reader, maxDepth);
}

QString Shortened(const QString& text, qsizetype length) {
  if (text.size() <= length) return text;
  qsizetype cut = length;
  if (text.at(cut - 1).isHighSurrogate()) --cut;  // never leave half a character behind
  return text.left(cut) + QStringLiteral("...");
}

}  // namespace brontevaskil

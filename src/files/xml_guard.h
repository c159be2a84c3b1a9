// A quick streaming look at an XML document before it is built in memory. The program's XML
// files (base files, bet groups, the game catalogue) are a handful of levels deep; a hostile
// file of thousands of nested elements makes the document builder slow and its destruction
// overflow the stack, so such files are refused before the document is built.
#pragma once

#include <QByteArray>
#include <QString>

namespace brontevaskil {

// No file of the program nests deeper than this; 64 leaves room for hand-edited files.
inline constexpr int kMaxXmlDepth = 64;

// Empty when the document may be built; otherwise why it is refused. Only the nesting is
// judged: a document that is not well-formed is left to the builder, which reports it.
QString XmlShapeFault(const QByteArray& bytes, int maxDepth = kMaxXmlDepth);
QString XmlShapeFault(const QString& text, int maxDepth = kMaxXmlDepth);

// `text` cut to at most `length` characters, with "..." when cut: for messages that echo a
// value or a parser's words taken from a file.
QString Shortened(const QString& text, qsizetype length = 200);

}  // namespace brontevaskil

// A quick streaming look at an XML document before it is built in memory. The program's XML
// files (base files, bet groups, the game catalogue) are small, a handful of levels deep, and
// never declare a document type. The document builder costs many times a file's size, and
// a declared entity lets a few kilobytes expand into gigabytes; so a document that declares a
// DTD, nests too deep, or holds more elements or longer values than its kind of file ever
// does is refused before anything is built.
#pragma once

#include <QByteArray>
#include <QString>

namespace brontevaskil {

// No file of the program nests deeper than this; 64 leaves room for hand-edited files.
inline constexpr int kMaxXmlDepth = 64;

// What one kind of file may hold, each limit well above what the program ever writes.
struct XmlLimits {
  int depth = kMaxXmlDepth;
  int elements = 20000;               // in the whole document
  int attributes = 64;                // on one element
  qsizetype valueLength = 16 * 1024;  // characters of an attribute value, a text or a comment
};

// Empty when the document may be built; otherwise why it is refused (in Spanish, with the
// line). A document that is not well-formed is left to the builder, which reports it.
QString XmlShapeFault(const QByteArray& bytes, const XmlLimits& limits = {});
QString XmlShapeFault(const QString& text, const XmlLimits& limits = {});

// Whether the document declares a document type, looked for in its text before any XML
// reader parses it: the stream reader expands a DTD's parameter entities before it reports
// the declaration. Every reader of outside XML asks this first.
bool DeclaresDocumentType(const QByteArray& bytes);

// `text` cut to at most `length` characters, with "..." when cut: for messages that echo a
// value or a parser's words taken from a file.
QString Shortened(const QString& text, qsizetype length = 200);

}  // namespace brontevaskil

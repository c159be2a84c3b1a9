/*
 * Puts error texts from the C library, Qt's file and XML classes and SQLite into Spanish.
 * SpanishFileError first compares the trimmed text with each listed errno's strerror text in the
 * running locale, then runs it through the regular-expression phrases in table order. A text that
 * equals one entry, or matches one whole pattern, returns that entry's Spanish alone. Otherwise
 * each known piece is replaced where it appears and the rest is kept. FileErrorText applies this
 * to a file device's errorString().
 */
#include "files/file_error_text.h"

#include <QRegularExpression>
#include <cerrno>
#include <cstring>

namespace brontevaskil {

namespace {

// Only the errno is stored: its system text is looked up at run time with strerror, so the match
// works whatever language the C library speaks.
struct KnownError {
  int code;  // the errno whose system text Qt reports
  const char* spanish;
};

// Entries are also replaced inside longer texts, in this order, so each later entry sees the text
// with earlier replacements already made.
constexpr KnownError kSystemErrors[] = {
    {ENOENT, "no existe el fichero o la carpeta"},
    {EACCES, "permiso denegado"},
    {EPERM, "operación no permitida"},
    {ENOSPC, "no queda espacio en el disco"},
    {EDQUOT, "se ha superado la cuota de disco"},
    {EISDIR, "es una carpeta, no un fichero"},
    {ENOTDIR, "una parte de la ruta no es una carpeta"},
    {EROFS, "el disco es de sólo lectura"},
    {ENAMETOOLONG, "el nombre del fichero es demasiado largo"},
    {EFBIG, "el fichero es demasiado grande"},
    {EIO, "error de entrada/salida del disco"},
    {EMFILE, "hay demasiados ficheros abiertos"},
};

// Texts of Qt's file and XML classes and of SQLite, as patterns of the whole phrase (a
// capture is the file or the element they name, kept in the Spanish text as %1).
struct KnownPhrase {
  // A regular expression, not literal text: a dot or bracket meant literally needs escaping, as in
  // "\\.?" below.
  const char* pattern;
  const char* spanish;
};

// Order counts: the SQLite pattern that takes "Error opening database" as an optional tail is
// listed before the lone phrase, so "unable to open database file Error opening database" becomes
// a single Spanish text instead of two.
constexpr KnownPhrase kPhrases[] = {
    // Qt's files
    {"file to open is a directory", "es una carpeta, no un fichero"},
    {"Filename refers to a directory", "es una carpeta, no un fichero"},
    {"Existing file (.+) is not writable", "no se puede escribir en el fichero %1"},
    {"Writing canceled by application", "la escritura se canceló"},
    {"No file engine available or engine does not support UnMapExtension", "el fichero no se puede leer"},
    {"Unknown error", "el sistema no dio el motivo"},
    // Qt's XML reader
    {"Premature end of document\\.?", "el fichero se acaba antes de terminar el documento XML"},
    {"Extra content at end of document\\.?", "hay texto después del final del documento XML"},
    {"Opening and ending tag mismatch\\.?", "una etiqueta de cierre no corresponde a la de apertura"},
    {"Start tag expected\\.?", "se esperaba una etiqueta XML; el fichero no es XML"},
    {"Encountered incorrectly encoded content\\.?",
     "el texto tiene una codificación que no es la que declara"},
    {"Invalid XML character\\.?", "carácter no válido en XML"},
    {"Invalid XML name\\.?", "nombre no válido en XML"},
    {"Unexpected '(.*)'\\.?", "«%1» inesperado"},
    {"Expected '(.*)', but got '(.*)'\\.?", "se esperaba «%1» y hay «%2»"},
    {"Attribute '(.*)' redefined\\.?", "el atributo «%1» está repetido"},
    {"Unexpected character '(.*)' in public id literal\\.?", "carácter «%1» inesperado"},
    {"Invalid document\\.?", "documento XML no válido"},
    {"Invalid entity value\\.?", "valor de entidad no válido"},
    {"Reference to undeclared entity '(.*)'\\.?", "referencia a la entidad no declarada «%1»"},
    {"Sequence ']]>' not allowed in content\\.?", "la secuencia «]]>» no se admite en el texto"},
    {"Namespace prefix '(.*)' not declared", "el prefijo de espacio de nombres «%1» no está declarado"},
    // SQLite, through Qt Sql
    {"unable to open database file(?: Error opening database)?",
     "no se puede abrir el fichero de la base de datos"},
    {"file is not a database", "el fichero no es una base de datos"},
    {"database disk image is malformed", "la base de datos está dañada"},
    {"database is locked", "la base de datos está ocupada por otro programa"},
    {"attempt to write a readonly database", "la base de datos es de sólo lectura"},
    {"Driver not loaded", "falta el controlador SQLite de Qt (en Debian, el paquete libqt6sql6-sqlite)"},
    {"QSQLITE driver not loaded",
     "falta el controlador SQLite de Qt (en Debian, el paquete libqt6sql6-sqlite)"},
    {"Error opening database", "no se puede abrir la base de datos"},
    {"Unable to fetch row", "no se puede leer la fila"},
    {"No query", "no hay consulta"},
};

// The phrase `pattern` as a whole text, or the same phrase inside a longer one.
QString Replaced(const QString& text, const KnownPhrase& phrase, bool& whole) {
  const QString pattern = QString::fromUtf8(phrase.pattern);
  // anchoredPattern makes the expression match only the entire text, e.g. "Premature end of
  // document." matched as a whole.
  const QRegularExpression exact(QRegularExpression::anchoredPattern(pattern));
  const QString spanish = QString::fromUtf8(phrase.spanish);
  // Puts capture n where %n stands, e.g. "Expected 'a', but got 'b'" gives "se esperaba «a» y hay
  // «b»".
  const auto fill = [&](const QRegularExpressionMatch& m) {
    QString out = spanish;
    for (int i = 1; i <= m.lastCapturedIndex(); ++i)
      out.replace(QStringLiteral("%") + QString::number(i), m.captured(i));
    return out;
  };
  if (const QRegularExpressionMatch m = exact.match(text); m.hasMatch()) {
    // Tells the caller to stop: the whole text was this phrase, and no other phrase should touch
    // the Spanish result.
    whole = true;
    return fill(m);
  }
  // inside a longer text only the phrases without a capture, which cannot swallow the rest
  if (exact.captureCount() > 0) return text;
  QString out = text;
  // The \b is only at the start, so a phrase must begin on a word boundary; its end may fall
  // inside a word. Matching respects letter case.
  QRegularExpression inside(QStringLiteral("\\b") + pattern);
  return out.replace(inside, spanish);
}

}  // namespace

QString SpanishFileError(const QString& text) {
  const QString trimmed = text.trimmed();
  // A blank text gets the same Spanish that Qt's "Unknown error" gets.
  if (trimmed.isEmpty()) return QStringLiteral("el sistema no dio el motivo");
  QString out = trimmed;
  for (const KnownError& e : kSystemErrors) {
    // the text the C library gives for the code, in the language the program runs in
    const QString system = QString::fromLocal8Bit(std::strerror(e.code));
    if (out == system) return QString::fromUtf8(e.spanish);
    // A longer text keeps its other words, e.g. in an English locale "open: Permission denied"
    // becomes "open: permiso denegado".
    out.replace(system, QString::fromUtf8(e.spanish));
  }
  // System texts have already been replaced here; the loop stops at the first phrase that matches
  // the whole remaining text.
  for (const KnownPhrase& phrase : kPhrases) {
    bool whole = false;
    out = Replaced(out, phrase, whole);
    if (whole) return out;
  }
  return out;
}

QString FileErrorText(const QFileDevice& file) {
  return SpanishFileError(file.errorString());
}

}  // namespace brontevaskil

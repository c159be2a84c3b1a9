#include "files/file_error_text.h"

#include <cerrno>
#include <cstring>

namespace brontevaskil {

namespace {

struct KnownError {
  int code;  // the errno whose system text Qt reports
  const char* spanish;
};

constexpr KnownError kKnownErrors[] = {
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

}  // namespace

QString SpanishFileError(const QString& systemText) {
  for (const KnownError& e : kKnownErrors) {
    // the text the C library gives for the code, in the language the program runs in
    if (systemText == QString::fromLocal8Bit(std::strerror(e.code))) return QString::fromUtf8(e.spanish);
  }
  // Qt's own texts
  if (systemText == QStringLiteral("file to open is a directory"))
    return QString::fromUtf8(kKnownErrors[5].spanish);
  if (systemText.isEmpty() || systemText == QStringLiteral("Unknown error"))
    return QStringLiteral("el sistema no dio el motivo");
  return systemText;
}

QString FileErrorText(const QFileDevice& file) {
  return SpanishFileError(file.errorString());
}

}  // namespace brontevaskil

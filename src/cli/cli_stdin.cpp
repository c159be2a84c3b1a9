/*
 * Reads the tool's input files, treating "-" as standard input, which is read whole once and
 * shared as a static byte array. ReadInputFile caps and checks the bytes and words each refusal in
 * Spanish. ImportBetFile gives the bet importer either a file path or a buffer over a copy of
 * standard input, and names the file in the import's messages.
 */
#include "cli/cli_stdin.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "files/file_error_text.h"

namespace brontevaskil::cli {

const QByteArray& StandardInput() {
  static const QByteArray content = [] {
    QFile in;
    // If standard input cannot be opened, the content stays empty for every later call.
    if (!in.open(stdin, QIODevice::ReadOnly)) return QByteArray();
    return in.readAll();
  }();
  return content;
}

QString UnreadableReason(const QString& path) {
  if (QFileInfo(path).isDir()) return SpanishFileError(QStringLiteral("file to open is a directory"));
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString() : FileErrorText(file);
}

bool ReadInputFile(const QString& path, qint64 largest, QByteArray& bytes, QString& error) {
  const QString shown = IsStandardInput(path) ? kStandardInputShown : path;
  const auto refuse = [&](const QString& why) {
    error = QStringLiteral("ERROR: No se puede leer el fichero %1: %2").arg(shown, why);
    return false;
  };
  if (IsStandardInput(path)) {
    // Takes one byte more than the limit so that an oversized input can be detected: with 1 MB
    // allowed, 1 MB + 1 bytes means too large.
    bytes = StandardInput().left(largest + 1);
  } else {
    QFile file(path);
    if (const QString why = UnreadableReason(path); !why.isEmpty()) return refuse(why);
    if (!file.open(QIODevice::ReadOnly)) return refuse(FileErrorText(file));
    bytes = file.read(largest + 1);
    if (file.error() != QFileDevice::NoError) return refuse(FileErrorText(file));
  }
  // largest >> 20 shows the limit in whole MB: 8388608 gives 8.
  if (bytes.size() > largest) return refuse(QStringLiteral("ocupa más de %1 MB").arg(largest >> 20));
  // Input holding only whitespace counts as empty.
  if (bytes.trimmed().isEmpty()) return refuse(QStringLiteral("el fichero está vacío"));
  return true;
}

BetImportResult ImportBetFile(const QString& path, const BetImportOptions& options,
                              ProgressReporter& progress) {
  if (!IsStandardInput(path)) {
    BetImportResult result = ImportBetsFromText(path, options, progress);
    NameTheFile(result, path.toStdString());
    return result;
  }
  QByteArray copy = StandardInput();
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  BetImportResult result = ImportBetsFromDevice(buffer, options, progress);
  NameTheFile(result, kStandardInputShown.toStdString());
  return result;
}

}  // namespace brontevaskil::cli

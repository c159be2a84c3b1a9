// Bets piped into the tool: the file name "-" stands for standard input, which is read once,
// whole, and kept, since an import reads its file twice (to count, then to keep).
#pragma once

#include <QByteArray>
#include <QString>

#include "files/bet_import.h"

namespace brontevaskil::cli {

inline const QString kStandardInputName = QStringLiteral("-");
// How messages name standard input.
inline const QString kStandardInputShown = QStringLiteral("(entrada estándar)");

inline bool IsStandardInput(const QString& path) {
  return path == kStandardInputName;
}

// Everything standard input holds, read on the first call.
const QByteArray& StandardInput();

// The bytes of `path` or, for "-", of standard input, at most `largest`; false with a Spanish
// message that names the file as given (folder, missing, unreadable, too large, empty).
bool ReadInputFile(const QString& path, qint64 largest, QByteArray& bytes, QString& error);

// Why `path` cannot be read as a file ("no existe el fichero o la carpeta", "es una carpeta, no
// un fichero"), in Spanish; empty when it can be opened.
QString UnreadableReason(const QString& path);

// The bets of `path` or, for "-", of standard input.
BetImportResult ImportBetFile(const QString& path, const BetImportOptions& options,
                              ProgressReporter& progress);

}  // namespace brontevaskil::cli

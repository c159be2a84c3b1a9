// The text file of one library entry. The header says what the system is and how it was
// found; the bets follow, one a line; a count line and a SHA-256 of the bets' lines make a
// cut or changed file show, and the file ends with "fin".
//
//   BRONTEVASKIL sistema 1
//   numeros 20
//   k 6
//   sorteo 6
//   aciertos 4
//   apuestas 84
//   publicado 66            ("-" when not known)
//   cota 40                 (our lower bound, "-" when not known)
//   orden brontevaskil-cli systems find 20 6 n-2 --seconds 20 --seed 1
//   semilla 1
//   sha256 <64 hex digits of the bets' lines, each ended by "\n">
//   ---
//   1 2 3 4 5 6
//   ...
//   fin
//
// Reading is bounded (the file's size, the line lengths, the bets) and every value is range
// checked before it is kept; a refused file is named with the reason.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "library/system_entry.h"

namespace brontevaskil {

inline constexpr qint64 kLibraryMaxFileBytes = 8 * 1024 * 1024;

struct SystemFileRead {
  std::optional<SystemEntry> entry;  // set when the file was read and its bets match
  QString error;                     // why not, in Spanish, without the file's name
};

// The SHA-256 (hex) of the bets as the file writes them.
QByteArray SystemBetsChecksum(const SystemEntry& entry);
// The whole text of the file.
QByteArray SystemFileText(const SystemEntry& entry);
// Reads the text of a file named `name` (the entry's name). Checks the shape, the ranges, the
// count and the checksum; not the guarantee (system_check.h).
SystemFileRead ParseSystemFile(const QByteArray& text, const QString& name);
SystemFileRead ReadSystemFile(const QString& path);
// Writes through a temporary file that replaces `path` only once written; false with `error`.
bool WriteSystemFile(const QString& path, const SystemEntry& entry, QString* error);

}  // namespace brontevaskil

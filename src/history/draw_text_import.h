// Reading draws from the text files lotteries and result sites publish: CSV or plain text,
// with a header or without, fields separated by ',' ';' tab or blanks, dates as dd/mm/yyyy
// or yyyy-mm-dd. The columns are guessed from the text; the player may correct the guess.
// A column the file does not have (the complementario, an extra) leaves that value unknown.
// The reader keeps no copy of a line: its memory grows with the draws it keeps and a fixed
// number of refused lines, never with the length of a line or the number of bad lines.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "evaluation/past_draw.h"

namespace brontevaskil {

enum class ColumnRole { Ignore, Date, Number, Complementary, Extra };

// A line with more fields than this is refused without looking at them.
inline constexpr int kMaxFieldsPerLine = 64;
// Refused lines listed with their reason; the rest are only counted.
inline constexpr int kMaxRefusedListed = 100;

struct ColumnMapping {
  QChar separator;  // ',' ';' '\t', or a blank for "one or more blanks"
  bool header = false;
  std::vector<ColumnRole> roles;  // one per column

  bool operator==(const ColumnMapping&) const = default;
};

struct RefusedLine {
  int64_t line = 0;  // 1-based, as an editor numbers it
  QString reason;
};

struct ParsedDraws {
  std::vector<PastDraw> draws;       // in the file's order
  std::vector<RefusedLine> refused;  // the first kMaxRefusedListed refused lines
  int64_t refusedCount = 0;          // every refused line
  int32_t unknownComplementary = 0;  // draws kept without their complementario
  int32_t unknownExtras = 0;         // draws kept without one of their extras or more
};

// Splits one line as `separator` says (quotes and blanks around fields removed); at most
// kMaxFieldsPerLine + 1 fields, so that a line with too many shows it.
QStringList SplitDrawLine(const QString& line, QChar separator);

// The first `count` lines of `text` that are not blank, without splitting the whole text.
QStringList FirstLines(const QString& text, int count);

// The separator, header and column roles that fit the first lines of `text` best; with a
// `separator` given, the header and roles for that one. A line that gives no draw (a bad
// date, a stray note) does not decide the roles when a later one does.
ColumnMapping DetectColumns(const QString& text, const DrawShape& shape, QChar separator = QChar());

// Whether the mapping names what every draw needs: one date and K numbers, at most one
// complementario and no more extras than the game draws. Empty when it does, else why not.
QString CheckMapping(const ColumnMapping& mapping, const DrawShape& shape);

// What the mapping leaves unknown, for the player ("El fichero no trae el reintegro: ..."),
// empty when the file gives everything the game draws. `extraName` names one extra
// ("reintegro", "estrella", "número clave"...).
QString MissingColumnsText(const ColumnMapping& mapping, const DrawShape& shape, const QString& extraName);

// The draws of `text` read with `mapping`; lines that do not give a draw of the game are
// refused with their number and reason, blank lines are skipped. A complementario or an
// extra without a column, or with an empty field, is kUnknownNumber.
ParsedDraws ParseDraws(const QString& text, const DrawShape& shape, const ColumnMapping& mapping);

// yyyymmdd of "dd/mm/yyyy", "yyyy-mm-dd" (or '-' '/' '.' for either), 0 when it is no date.
int32_t ParseDrawDate(QStringView text);
QString DrawDateText(int32_t date);  // dd/mm/yyyy

// The draws as CSV that ParseDraws reads back: "Fecha;N1..NK[;C][;E1..]" then one line per
// draw; an unknown value is an empty field.
QString DrawsCsvText(const std::vector<PastDraw>& draws, const DrawShape& shape);

// One draw as shown in lists: "01 05 12 23 34 45  C 07  R 3", "?" for what is unknown.
QString DrawNumbersText(const PastDraw& draw, const DrawShape& shape);

// One extra of the game in words and as a column title: "reintegro" / "Reintegro",
// "estrella" / "Estrella", "número clave" / "Número clave"...
QString ExtraName(const GameType& game);
QString ExtraColumnTitle(const GameType& game);

// The text of a draw file (UTF-8, UTF-16 or Windows-1252, as the program reads bet files);
// false with `error` when it cannot be read or is larger than any history (64 MB).
bool ReadDrawFile(const QString& path, QString& text, QString& error);

}  // namespace brontevaskil

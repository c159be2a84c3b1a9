// Reading draws from the text files lotteries and result sites publish: CSV or plain text,
// with a header or without, fields separated by ',' ';' tab or blanks, dates as dd/mm/yyyy
// or yyyy-mm-dd. The columns are guessed from the text; the player may correct the guess.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "evaluation/past_draw.h"

namespace brontevaskil {

enum class ColumnRole { Ignore, Date, Number, Complementary, Extra };

struct ColumnMapping {
  QChar separator;  // ',' ';' '\t', or a blank for "one or more blanks"
  bool header = false;
  std::vector<ColumnRole> roles;  // one per column

  bool operator==(const ColumnMapping&) const = default;
};

struct RefusedLine {
  int line = 0;  // 1-based, as an editor numbers it
  QString reason;
};

struct ParsedDraws {
  std::vector<PastDraw> draws;  // in the file's order
  std::vector<RefusedLine> refused;
};

// Splits one line as `separator` says (quotes and blanks around fields removed).
QStringList SplitDrawLine(const QString& line, QChar separator);

// The separator, header and column roles that fit the first lines of `text` best; with a
// `separator` given, the header and roles for that one.
ColumnMapping DetectColumns(const QString& text, const DrawShape& shape, QChar separator = QChar());

// Whether the mapping names what the game needs: one date, K numbers, the complementario
// and the extras the game draws. Empty when it does, else why not.
QString CheckMapping(const ColumnMapping& mapping, const DrawShape& shape);

// The draws of `text` read with `mapping`; lines that do not give a draw of the game are
// refused with their number and reason, blank lines are skipped.
ParsedDraws ParseDraws(const QString& text, const DrawShape& shape, const ColumnMapping& mapping);

// yyyymmdd of "dd/mm/yyyy", "yyyy-mm-dd" (or '-' '/' '.' for either), 0 when it is no date.
int32_t ParseDrawDate(const QString& text);
QString DrawDateText(int32_t date);  // dd/mm/yyyy

// The draws as CSV that ParseDraws reads back: "Fecha;N1..NK[;C][;E1..]" then one line per draw.
QString DrawsCsvText(const std::vector<PastDraw>& draws, const DrawShape& shape);

// One draw as shown in lists: "01 05 12 23 34 45  C 07  R 3".
QString DrawNumbersText(const PastDraw& draw, const DrawShape& shape);

}  // namespace brontevaskil

namespace brontevaskil {

// The text of a draw file (UTF-8, UTF-16 or Windows-1252, as the program reads bet files);
// false with `error` when it cannot be read or is larger than any history (64 MB).
bool ReadDrawFile(const QString& path, QString& text, QString& error);

}  // namespace brontevaskil

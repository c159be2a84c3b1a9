// A prize table in a plain-text file, for the command-line tool: one line per category,
// its name as the scrutiny names it and the amount paid to each winning bet ("5+C 60000"),
// and "precio" with the price of a bet. Blank lines and lines starting with '#' are skipped.
#pragma once

#include <QString>

#include "evaluation/prize_table.h"
#include "model/message.h"

namespace brontevaskil {

// Reads `path` over `table` (categories the file does not name keep their amounts). Returns
// an error message for a file that cannot be read, an unknown category or a bad amount.
Message ReadPrizeFile(const QString& path, PrizeTable& table);

}  // namespace brontevaskil

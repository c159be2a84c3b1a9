// A prize table as a small text file the tool reads ("--prizes"): one "name=amount" (or
// "name amount") per line,
// "precio" for the price of a bet and the category names of the game ("6", "5+C", ..., "R");
// categories the file leaves out keep the amounts they had; '#' starts a comment.
#pragma once

#include <QString>

#include "evaluation/prize_table.h"

namespace brontevaskil {

// Reads `path` over `table`; false with `error` (line number and reason) on a bad line.
bool ReadPrizeFile(const QString& path, const PrizeShape& shape, PrizeTable& table, QString& error);

// The table in the format ReadPrizeFile reads.
QString PrizeFileText(const PrizeTable& table);

}  // namespace brontevaskil

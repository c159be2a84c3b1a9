// The player's prize table per game type, kept in the program's settings (group
// "premios/juegoNN", NN the game list's 0-based index). Missing or unreadable values fall
// back to the game's example amounts.
#pragma once

#include <QSettings>

#include "evaluation/prize_table.h"

namespace brontevaskil {

PrizeTable LoadPrizeTable(const QSettings& settings, int gameListIndex, const PrizeShape& shape);
void SavePrizeTable(QSettings& settings, int gameListIndex, const PrizeTable& table);

}  // namespace brontevaskil

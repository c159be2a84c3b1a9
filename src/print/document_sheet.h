// What a print of the open base shows, decided once for the windows and the command-line
// tool: the header's texts, the game's shape and extras, and the cost at the player's price.
#pragma once

#include <QSettings>

#include "document/base_document.h"
#include "print/bet_sheet.h"

namespace brontevaskil {

// A sheet of bets 1..count of `bets` (number-coded) with `extras` (one per bet, or nullptr). The guarantee is
// the base's level when the bets are the reduced system of the base (`reduced`), unknown for
// bets from elsewhere; the price is the one the player keeps for the game type in `settings`.
BetSheet SheetFor(const BaseDocument& doc, const BetTable& bets, int32_t count,
                  const std::vector<uint8_t>* extras, bool reduced, const QSettings& settings);

}  // namespace brontevaskil

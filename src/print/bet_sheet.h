// The bets a print shows and what the page header says about them.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "model/bet_table.h"
#include "print/print_header.h"

namespace brontevaskil {

struct BetSheet {
  const BetTable* bets = nullptr;  // number-coded
  int32_t count = 0;               // bets 1..count are printed
  // One extra number per bet (entry j-1 for bet j), or nullptr when the bets carry none.
  const std::vector<uint8_t>* extras = nullptr;
  QString extrasCaption;  // "Reintegros", "Estrellas", ...
  int highestNumber = 49;
  int extraFirst = 0;  // the extras the game offers; a slip shows them all in its box
  int extraLast = -1;
  PrintHeader header;

  bool hasExtras() const { return extras != nullptr && static_cast<int32_t>(extras->size()) >= count; }
  int k() const { return bets != nullptr ? bets->width() : 0; }
};

// "03 07 12 18 23 27", and " + 5" after it for a bet with an extra number.
QString BetText(const BetSheet& sheet, int32_t bet);

}  // namespace brontevaskil

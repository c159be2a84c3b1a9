// A system checked against the base before it is checked for holes, mended or compared: its
// bets as positions of the base's number list (index-coded), refused with the bet import's
// messages when a bet has the wrong size, numbers out of order or numbers the base does not
// mark. Repeated bets are not refused (a system may hold a bet twice); they are counted and
// named in a warning, and removing redundant bets takes them out.
#pragma once

#include <cstdint>
#include <vector>

#include "model/bet_table.h"
#include "model/message.h"

namespace brontevaskil {

struct SystemPositions {
  BetTable positions{6, BetCoding::Index};  // bet b of the system: positions 1..V
  int32_t repeated = 0;                     // bets equal to an earlier one
  Message error;                            // set when the system was refused
  Message warning;                          // the repeated bets, when there are some
  bool ok() const { return error.empty(); }
};

// `bets` number-coded; `numberList` the marked numbers in ascending order.
SystemPositions ToSystemPositions(const BetTable& bets, int k, const std::vector<uint8_t>& numberList);

// The refusal of the bet import with `detail` ("Apuestas ... (Apuesta n)").
Message SystemRefusal(const std::string& detail);

}  // namespace brontevaskil

// The per-bet extra numbers (reintegro, star, key number) as the scrutiny and the analysis
// read them: one entry per bet of the reduced table, entry j-1 for bet j.
#pragma once

#include <cstdint>
#include <vector>

#include "model/message.h"

namespace brontevaskil {

// An empty message when every one of `bets` bets has its extra number; otherwise the error
// to show instead of reading past the table.
Message CheckExtrasCoverBets(const std::vector<uint8_t>* extras, int32_t bets);

}  // namespace brontevaskil

// What an import changes in the base: the numbers and extra numbers that the imported bets use
// become the marked ones.
#pragma once

#include <optional>

#include "files/bet_import.h"
#include "model/base_combination.h"
#include "model/message.h"

namespace brontevaskil {

// Marks every number 1..highest number that occurs in at least one imported bet (clearing the
// other marks) and, when extras were read, every extra number 0..9 that occurs. Returns the
// warning to show when the bets carry more than one different extra number.
std::optional<Message> ApplyImportToBase(const BetImportResult& imported, bool extrasRead,
                                         BaseCombination& base);

}  // namespace brontevaskil

/*
 * Checks that the per-bet extras table has an entry for every bet, and otherwise builds an error
 * stating both counts.
 */
#include "evaluation/extra_numbers.h"

#include <string>

namespace brontevaskil {

Message CheckExtrasCoverBets(const std::vector<uint8_t>* extras, int32_t bets) {
  const auto have = extras ? static_cast<int64_t>(extras->size()) : 0;
  // A null table counts as zero entries. Zero or negative bets, and tables longer than needed,
  // give no error.
  if (bets <= 0 || have >= bets) return {};
  return Message::fixed(MessageIcon::Error, "ERROR: Hay " + std::to_string(bets) + " apuestas y solo " +
                                                std::to_string(have) +
                                                " números adicionales; vuelva a calcular la combinación");
}

}  // namespace brontevaskil

/*
 * Checks the bets and extras the stamping window would send, in a fixed order, and returns the
 * first failing check's message, or an empty Message when all pass.
 */
#include "portal/stamping_inputs.h"

namespace brontevaskil {

Message CheckStampingInputs(const StampingInputs& inputs) {
  const BetTable* bets = inputs.bets;
  // A count of zero or less covers an empty table.
  if (bets == nullptr || bets->count() <= 0)
    return Message::catalog(MessageIcon::Error, "FPRINCIPAL0004", "ERROR: No hay apuestas generadas");
  if (bets->width() != kPortalBetWidth || bets->coding() != BetCoding::Number)
    return Message::fixed(MessageIcon::Error,
                          "ERROR: Solo se pueden enviar a sellar apuestas de 6 números (K=6).");
  const int32_t count = bets->count();
  // Bets are addressed from 1 here, while extras are 0-based (entry b-1 for bet b), hence the two
  // loops' different ranges.
  for (int32_t b = 1; b <= count; ++b) {
    const uint8_t* bet = bets->bet(b);
    for (int p = 0; p < kPortalBetWidth; ++p)
      if (bet[p] < 1 || bet[p] > kPortalMaxNumber)
        return Message::fixed(MessageIcon::Error,
                              "ERROR: Solo se pueden enviar a sellar apuestas con números del 1 al 49.");
  }
  if (inputs.attachExtras) {
    const std::vector<uint8_t>* extras = inputs.extras;
    // A longer vector is allowed; only its first count entries are checked. The values are
    // unsigned, so only the upper bound needs a test.
    if (extras == nullptr || extras->size() < static_cast<size_t>(count))
      return Message::fixed(MessageIcon::Error,
                            "ERROR: Hay apuestas sin reintegro; vuelva a calcular la combinación.");
    for (int32_t b = 0; b < count; ++b)
      if ((*extras)[static_cast<size_t>(b)] > kPortalMaxExtra)
        return Message::fixed(MessageIcon::Error,
                              "ERROR: Solo se pueden enviar a sellar reintegros del 0 al 9.");
  }
  return {};
}

}  // namespace brontevaskil

// Extra numbers (stars, key numbers, horse numbers, reintegros) attached to the bets of the
// reduced system: the check made before the scrutiny, analysis and stamping windows open,
// and the three ways of attaching them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/base_combination.h"
#include "model/message.h"
#include "model/random_source.h"

namespace brontevaskil {

struct ExtraCheckResult {
  bool ok = false;
  Message message;  // the error to show when !ok (error icon, fixed text); empty when ok
  // Set when the extras were attached: one extra per bet, entry j-1 for bet j.
  bool attached = false;
  std::vector<uint8_t> extras;
};

// Checks the marked extras of `base` against its mode and game type; when they pass and the
// base is from scratch, attaches them to `count` bets. `caption` is the title of the extra
// panel ("Reintegros", "Estrellas", ...). Shows nothing.
ExtraCheckResult CheckExtraNumbers(const BaseCombination& base, int32_t count, const std::string& caption,
                                   RandomSource& random);

// One extra per bet j = 1..count (entry j-1) from the marked extras e1 < ... < en:
// "Al directo" e1; "Secuenciales" e1, e2, ..., en, e1, ...; "Aleatorios" a draw that depends
// only on j: the generator is reset and seeded with j, r = floor(u·n), e_r for r ≥ 1, e_n for
// r = 0. Empty when no extra is marked.
std::vector<uint8_t> AttachExtraNumbers(const std::vector<uint8_t>& markedExtras, ExtraNumberMode mode,
                                        int32_t count, RandomSource& random);

}  // namespace brontevaskil

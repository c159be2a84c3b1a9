// Operations on one bet group of GRUPOSDEAPUESTAS that need no file: reset, setting the
// hit range of a run of its bets, and reading one bet written as "010203040506".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "filters/filter_settings.h"
#include "model/message.h"

namespace brontevaskil {

// Name empty, no bets, matches 0..0, every slot's hit range 0..6 (the numbers stay).
void ResetBetGroup(BetGroup& group);

// Gives bets first..last (1-based) of group `groupNumber` (1..5) the hit range
// minimum..maximum and switches GRUPOSDEAPUESTAS on. Returns the message to show when it
// refuses: no bets loaded, maximum below minimum, last before first. Bet numbers are kept
// within the loaded bets and hits within 0..6.
std::optional<Message> SetGroupBetHits(FilterSettings& settings, int groupNumber, int32_t first, int32_t last,
                                       int minimumHits, int maximumHits);

// Reads six two-character numbers from the start of `text` (blank-padded when shorter);
// each pair may hold blanks around one or two digits. Returns false when a pair holds no
// number. Values are not range-checked: "00" or "95" are kept, and simply never match.
bool ParseGroupBet(std::string_view text, std::array<uint8_t, 6>& numbers);

}  // namespace brontevaskil

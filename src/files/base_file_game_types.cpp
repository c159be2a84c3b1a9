/*
 * Wraps a game catalogue in the two callbacks a base file reader uses. One applies a game type by
 * index; the other gives the extra-number range of the base's current type, or nothing if it has
 * no extras.
 */
#include "files/base_file_game_types.h"

#include "model/apply_game_type.h"

namespace brontevaskil {

BaseFileGameTypes GameTypesOf(const GameCatalogue& catalogue) {
  BaseFileGameTypes types;
  types.apply = [&catalogue](int16_t index, BaseCombination& base, WinningDraw& draw) {
    if (!catalogue.find(index)) return false;
    return ApplyGameType(catalogue, index, base, draw).found;
  };
  types.extras = [&catalogue](const BaseCombination& base) -> std::optional<std::pair<int, int>> {
    const auto type = catalogue.find(base.gameType);
    if (!type || !type->hasExtras) return std::nullopt;
    return std::make_pair(static_cast<int>(type->extrasFirst), static_cast<int>(type->extrasLast));
  };
  return types;
}

}  // namespace brontevaskil

/*
 * Builds the game list from two sources: a fixed array of eight built-in game types, created once,
 * and custom types made on demand from catalogue entries. GameCatalogue stores only the custom
 * entries. find() and listTexts() place those entries after the built-ins, so each custom type's
 * list index and the number in its text both follow from its 1-based ordinal. BuiltIn and
 * WithExtras compose each fixed row, and MakeBuiltIns then sets two flags on particular types.
 */
#include "model/game_type.h"

#include <cstdio>

namespace brontevaskil {

namespace {

GameType BuiltIn(int16_t index, const char* text, int16_t highest, int16_t k, int16_t columns) {
  GameType t;
  t.listIndex = index;
  t.listText = text;
  t.highestNumber = highest;
  t.k = k;
  t.gridColumns = columns;
  return t;
}

// Takes the type by value and returns the changed copy, so it can wrap a BuiltIn(...) call
// directly inside the table.
GameType WithExtras(GameType t, int16_t first, int16_t last, const char* caption) {
  t.hasExtras = true;
  t.extrasFirst = first;
  t.extrasLast = last;
  t.extrasCaption = caption;
  return t;
}

std::array<GameType, game::kBuiltInCount> MakeBuiltIns() {
  std::array<GameType, game::kBuiltInCount> types = {
      WithExtras(BuiltIn(0, "01: Juego Libre/Free Game", 90, 6, 9), 0, 19, "Números Extras"),
      WithExtras(BuiltIn(1, "02: 5/50 + 2/12", 50, 5, 5), 1, 12, "Estrellas"),
      WithExtras(BuiltIn(2, "03: 5/54 + 1/10", 54, 5, 6), 0, 9, "Número Clave"),
      BuiltIn(3, "04: 6/49", 49, 6, 5),
      BuiltIn(4, "05: 7/39", 39, 7, 4),
      BuiltIn(5, "06: Bonoloto", 49, 6, 5),
      WithExtras(BuiltIn(6, "07: 6/31 + 1/12", 31, 6, 4), 1, 12, "Número de Caballo"),
      WithExtras(BuiltIn(7, "08: Primitiva con Reintegro", 49, 6, 5), 0, 9, "Reintegros"),
  };
  types[game::kFreeGame].vkEditable = true;
  types[game::kPrimitiva].attachPreset = true;
  return types;
}

}  // namespace

const std::array<GameType, game::kBuiltInCount>& BuiltInGameTypes() {
  // A function-local static is built on the first call only, and C++ makes that initialisation
  // thread-safe.
  static const auto types = MakeBuiltIns();
  return types;
}

std::string CustomListText(int ordinal, const std::string& description) {
  char number[16];
  // Ordinal 1 gives "09". "%02d" pads only to two digits, so ordinal 92 gives "100".
  std::snprintf(number, sizeof number, "%02d", ordinal + 8);
  return std::string(number) + ": " + description;
}

GameType CustomGameType(int ordinal, const CatalogueEntry& entry) {
  GameType t;
  // Ordinal 1 maps to list index 8 (8 - 1 + 1), right after the last built-in at index 7.
  t.listIndex = static_cast<int16_t>(game::kBuiltInCount - 1 + ordinal);
  t.listText = CustomListText(ordinal, entry.description);
  t.highestNumber = entry.highestNumber;
  t.k = entry.k;
  t.hasExtras = entry.extraCount > 0;
  t.extrasFirst = 0;
  // An extraCount of 10 offers extras 0..9. With no extras, the range stays 0..0 and hasExtras is
  // false.
  t.extrasLast = t.hasExtras ? static_cast<int16_t>(entry.extraCount - 1) : 0;
  t.extrasCaption = kDefaultExtrasCaption;
  t.gridColumns = game::kGridColumns;
  return t;
}

void GameCatalogue::setCustomEntries(std::vector<CatalogueEntry> entries) {
  // Truncation keeps the first 99 entries in their given order.
  if (entries.size() > static_cast<size_t>(game::kMaxCustomEntries)) entries.resize(game::kMaxCustomEntries);
  custom_ = std::move(entries);
}

std::optional<GameType> GameCatalogue::find(int listIndex) const {
  if (listIndex < 0) return std::nullopt;
  if (listIndex < game::kBuiltInCount) return BuiltInGameTypes()[static_cast<size_t>(listIndex)];
  // List index 8 gives ordinal 1, which reads custom_[0]. An index past the last custom row gives
  // an ordinal above the size, so the lookup answers nullopt.
  const int ordinal = listIndex - (game::kBuiltInCount - 1);
  if (ordinal > static_cast<int>(custom_.size())) return std::nullopt;
  return CustomGameType(ordinal, custom_[static_cast<size_t>(ordinal - 1)]);
}

std::vector<std::string> GameCatalogue::listTexts() const {
  std::vector<std::string> texts;
  texts.reserve(static_cast<size_t>(size()));
  for (const GameType& t : BuiltInGameTypes()) texts.push_back(t.listText);
  // Uses i + 1 as the ordinal, so each text matches the one find() builds for the same row.
  for (size_t i = 0; i < custom_.size(); ++i)
    texts.push_back(CustomListText(static_cast<int>(i) + 1, custom_[i].description));
  return texts;
}

}  // namespace brontevaskil

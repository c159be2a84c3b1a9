// Game types: the shape of a lottery (highest number, K, extra numbers) as the game list
// offers it. Eight are built in; up to 99 more come from the catalogue file beside the
// program. Also the build-time edition, which decides whether a game type can be chosen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brontevaskil {

// List indexes of the built-in game types.
namespace game {
inline constexpr int16_t kFreeGame = 0;    // "01: Juego Libre/Free Game"
inline constexpr int16_t k5of50Plus2 = 1;  // "02: 5/50 + 2/12"
inline constexpr int16_t k5of54Plus1 = 2;  // "03: 5/54 + 1/10"
inline constexpr int16_t k6of49 = 3;       // "04: 6/49"
inline constexpr int16_t k7of39 = 4;       // "05: 7/39"
inline constexpr int16_t kBonoloto = 5;    // "06: Bonoloto"
inline constexpr int16_t k6of31Plus1 = 6;  // "07: 6/31 + 1/12"
inline constexpr int16_t kPrimitiva = 7;   // "08: Primitiva con Reintegro"
inline constexpr int kBuiltInCount = 8;
inline constexpr int kMaxCustomEntries = 99;
inline constexpr int kGridColumns = 9;
}  // namespace game

inline const std::string kDefaultExtrasCaption = "Números Extras";

struct GameType {
  int16_t listIndex = 0;
  std::string listText;
  int16_t highestNumber = 90;  // 2..90
  int16_t k = 6;               // 2..12
  bool hasExtras = false;
  int16_t extrasFirst = 0;  // 0..19, meaningful when hasExtras
  int16_t extrasLast = 0;
  std::string extrasCaption = kDefaultExtrasCaption;
  int16_t gridColumns = game::kGridColumns;  // column toggles kept, 1..9
  bool vkEditable = false;                   // cboV and cboK stay enabled
  bool attachPreset = false;                 // attach switch ticked when applied

  // The attach switch is offered exactly when the type has extras.
  bool attachShown() const { return hasExtras; }
};

// One custom game type of the catalogue file, values already corrected.
struct CatalogueEntry {
  std::string description;  // at most 22 characters
  int16_t highestNumber = 90;
  int16_t k = 6;
  int16_t extraCount = 0;  // offers extras 0..extraCount-1
};

const std::array<GameType, game::kBuiltInCount>& BuiltInGameTypes();

// "09: Description" for the first catalogue entry (ordinal 1) .. "100: ..." for the 92nd.
std::string CustomListText(int ordinal, const std::string& description);
// The game type of catalogue entry `ordinal` (1-based).
GameType CustomGameType(int ordinal, const CatalogueEntry& entry);

// The game list: the built-ins followed by the custom types. Looking up an index that has
// no row answers "nothing" instead of failing.
class GameCatalogue {
 public:
  GameCatalogue() = default;

  // Replaces the custom types; entries beyond the 99th are ignored.
  void setCustomEntries(std::vector<CatalogueEntry> entries);
  const std::vector<CatalogueEntry>& customEntries() const { return custom_; }

  int size() const { return game::kBuiltInCount + static_cast<int>(custom_.size()); }
  std::optional<GameType> find(int listIndex) const;
  std::vector<std::string> listTexts() const;

 private:
  std::vector<CatalogueEntry> custom_;
};

// The build-time edition: the full edition, or the fixed Primitiva/Bonoloto edition
// (labelled "7.0Z Mini").
struct Edition {
  std::string versionLabel = "7.0Z";
  bool fixed = false;

  static Edition full(std::string label = "7.0Z") { return Edition{std::move(label), false}; }
  static Edition fixedPrimitiva(std::string label = "7.0Z Mini") { return Edition{std::move(label), true}; }

  // cboTipoJuego, cboK and cboT are offered (the fixed edition hides them).
  bool gameListsVisible() const { return !fixed; }
  // lblTipoJuegoFIJO and the logo panel picFondoPrimitiva.
  bool fixedGameLabelVisible() const { return fixed; }
  bool notationTextsVisible() const { return !fixed; }
  bool readsCatalogue() const { return !fixed; }
  // cboV offers "2".."highestNumberLimit()" with the last selected.
  int16_t highestNumberLimit() const { return fixed ? 49 : 90; }
  // cboNumeros offers "1".."randomCountLimit()".
  int16_t randomCountLimit() const { return fixed ? 49 : 90; }
  // A base file's game type (with V and K) is taken when it is opened.
  bool takesGameTypeFromBaseFile() const { return !fixed; }
  int16_t startGameType() const { return game::kPrimitiva; }
};

inline const std::string kFixedGameLabel = " Tipo de Juego: PRIMITIVA/BONOLOTO ";

}  // namespace brontevaskil

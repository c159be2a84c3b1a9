// The game list as the main window shows it: the built-in game types followed by the
// custom ones of the catalogue file (full edition), each with what applying it shows.
#pragma once

#include <QString>
#include <vector>

namespace brontevaskil {

struct GameListEntry {
  QString listText;
  int highest = 49;
  int k = 6;
  int extrasFirst = -1;  // -1: the game has no extra numbers
  int extrasLast = -1;
  QString extrasCaption = QStringLiteral("Números Extras");
  int columns = 9;          // column toggles kept
  bool vkEditable = false;  // cboV and cboK stay enabled
  bool attachTicked = false;
  bool hasExtras() const { return extrasFirst >= 0 && extrasLast >= extrasFirst; }
};

class GameCatalogue;
// The list for an edition: the fixed edition reads no catalogue. `catalogue` receives the
// game types behind the list.
std::vector<GameListEntry> LoadGameList(bool fixedEdition, GameCatalogue& catalogue);

// Game types named by their list index.
inline constexpr int kFreeGame = 0;
inline constexpr int kPrimitiva = 7;

}  // namespace brontevaskil

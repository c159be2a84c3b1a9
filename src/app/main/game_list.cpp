#include "app/main/game_list.h"

#include "files/game_catalogue.h"
#include "model/game_type.h"

namespace brontevaskil {

namespace {

GameListEntry FromGameType(const GameType& type) {
  GameListEntry e;
  e.listText = QString::fromStdString(type.listText);
  e.highest = type.highestNumber;
  e.k = type.k;
  if (type.hasExtras) {
    e.extrasFirst = type.extrasFirst;
    e.extrasLast = type.extrasLast;
  }
  e.extrasCaption = QString::fromStdString(type.extrasCaption);
  e.columns = type.gridColumns;
  e.vkEditable = type.vkEditable;
  e.attachTicked = type.attachPreset;
  return e;
}

}  // namespace

std::vector<GameListEntry> LoadGameList(bool fixedEdition, GameCatalogue& catalogue) {
  // The full edition reads the custom types beside the program; a missing or broken file
  // leaves the built-in ones.
  LoadCatalogue(catalogue, fixedEdition ? Edition::fixedPrimitiva() : Edition::full());
  std::vector<GameListEntry> list;
  for (int i = 0; i < catalogue.size(); ++i)
    if (auto type = catalogue.find(i)) list.push_back(FromGameType(*type));
  return list;
}

}  // namespace brontevaskil

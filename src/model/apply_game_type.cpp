/*
 * Sets the base to a chosen game type and returns a GameTypeView of what the window must show. The
 * catalogue row supplies V, K and the extras layout, and a base from a file is also wiped back to
 * an unsaved, clean state.
 */
#include "model/apply_game_type.h"

namespace brontevaskil {

GameTypeView ApplyGameType(const GameCatalogue& catalogue, int16_t listIndex, BaseCombination& base,
                           WinningDraw& draw) {
  GameTypeView view;
  base.gameType = listIndex;

  // Every extra back to unmarked, panel hidden, switch unticked, V and K locked.
  base.markedExtras.fill(false);
  base.attachExtras = false;

  const std::optional<GameType> type = catalogue.find(listIndex);
  if (type) {
    view.found = true;
    base.highestNumber = type->highestNumber;
    base.k = type->k;
    view.extrasPanelVisible = type->hasExtras;
    if (type->hasExtras) {
      view.extrasFirst = type->extrasFirst;
      view.extrasLast = type->extrasLast;
    }
    view.extrasCaption = type->extrasCaption;
    view.gridColumnsKept = type->gridColumns;
    view.vkEnabled = type->vkEditable;
    base.attachExtras = type->attachPreset;
  }
  // When the lookup fails, these report the base's unchanged V and K.
  view.highestNumber = base.highestNumber;
  view.k = base.k;

  // Drops marks the new range no longer shows: going from 49 to 39 unmarks 40..49.
  for (int n = base.highestNumber + 1; n <= kMaxNumber; ++n) base.marked[n] = false;
  draw.reset(base.k);

  if (base.origin == BaseOrigin::FromFile) {
    base.clearMarks();
    // Overrides the type's preset tick set above, so a base from a file always starts with the
    // switch off.
    base.attachExtras = false;
    base.baseFileName = "Sin guardar.xml";
    base.baseFilePath.clear();
    base.betFileName.clear();
    base.betFilePath.clear();
    base.SavedFlag = true;
    base.guaranteeLevel = 0;
    view.baseFromFileReset = true;
    view.loadExtrasCaption = "Cargar " + view.extrasCaption + " :";
  }
  view.attachTicked = base.attachExtras;
  return view;
}

}  // namespace brontevaskil

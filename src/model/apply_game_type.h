// The model side of choosing a game type: how the base changes and what the main window
// shows afterwards. The window asks its confirmation first (imported bets), then calls this
// and applies the returned view to its controls.
#pragma once

#include <optional>
#include <string>

#include "model/base_combination.h"
#include "model/game_type.h"

namespace brontevaskil {

struct GameTypeView {
  bool found = false;  // false: the list index had no row; V and K stayed as they were
  int16_t highestNumber = 49;
  int16_t k = 6;
  // The extra-number panel (cboTipoReintegros, lblTitReintegros, chkGuardarREINTEGROS).
  bool extrasPanelVisible = false;
  int16_t extrasFirst = 0;  // extra labels extrasFirst..extrasLast are shown when the panel is
  int16_t extrasLast = -1;
  std::string extrasCaption = kDefaultExtrasCaption;  // lblTitReintegros
  int16_t gridColumnsKept = game::kGridColumns;       // column toggles 1..n stay visible
  bool vkEnabled = false;                             // cboV and cboK
  bool attachTicked = false;                          // chkGuardarREINTEGROS
  // Set when the base came from a file: the window also resets the filter settings and the
  // reduction options, selects guarantee level n and clears its file boxes.
  bool baseFromFileReset = false;
  std::string loadExtrasCaption;  // lblTitCargarReintegros, when baseFromFileReset

  bool numberVisible(int n) const { return n >= 1 && n <= highestNumber; }
  bool extraVisible(int e) const { return extrasPanelVisible && e >= extrasFirst && e <= extrasLast; }
  // cboNumeros offers 1..highestNumber with K selected.
};

// Sets the base to game type `listIndex` of the catalogue: V and K, no extras marked, the
// attach switch as the type presets it, numbers above the highest unmarked, the winning draw
// reset; for a base from a file also every mark cleared and the base unsaved-but-clean.
GameTypeView ApplyGameType(const GameCatalogue& catalogue, int16_t listIndex, BaseCombination& base,
                           WinningDraw& draw);

}  // namespace brontevaskil

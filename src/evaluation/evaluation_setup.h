// What evaluating a system against draws needs to know about its game, decided here once for
// every window and every command: what a draw holds, which extras the bets carry and which
// of them count, and the prize categories. The scrutiny, the backtest and the odds take it as
// it is; none of them decides again whether the reintegro or the stars count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "evaluation/past_draw.h"
#include "evaluation/prize_table.h"
#include "model/base_combination.h"
#include "model/game_type.h"

namespace brontevaskil {

enum class ExtraKind { None, Reintegro, Stars, KeyNumber, Horse, Other };

struct EvaluationSetup {
  DrawShape draw;
  PrizeShape prizes;
  ExtraKind extraKind = ExtraKind::None;
  std::string extrasCaption;  // "Estrellas", "Número Clave", ...
  // The attach switch is ticked and the bets get extras (marked ones, or the bet file's).
  bool betsCarryExtras = false;
  // What every bet carries besides its own extra of the per-bet table: in the 5/50 + 2/12
  // game played "Al directo" with two stars marked, each bet is played with both, while the
  // table keeps one extra per bet (the first marked) as bet files and bases expect.
  uint8_t sharedExtra = kUnknownNumber;

  // The extras count against a draw (stars, key number, horse, reintegro).
  bool extrasCount() const { return prizes.extraHitsMax() > 0 || prizes.withReintegro; }
  // The extras of bet j (1-based) given its entry in the per-bet table: one or two values.
  std::vector<uint8_t> betExtras(uint8_t ownExtra) const;
};

// The set-up of `base` in `game`. The reintegro and the other extras count exactly when the
// bets carry extras (BaseCombination::extrasInUse): a ticked switch with nothing marked plays
// the bets without extras, as every window and command accepts it.
EvaluationSetup MakeEvaluationSetup(const GameType& game, const BaseCombination& base);
// The same with the bets' extras given apart (a bet file's, or a window's own table):
// `betsCarryExtras` says whether every bet has one.
EvaluationSetup MakeEvaluationSetup(const GameType& game, const BaseCombination& base, bool betsCarryExtras);

// What the player reads about the extras of this set-up, in one line: which extras the bets
// carry and count, or why they are left out. Empty for games without extras.
std::string ExtrasNote(const EvaluationSetup& setup);

// The categories of bets played without extras (systems read from bet files): the numbers
// and the complementario alone.
PrizeShape WithoutExtras(PrizeShape shape);

}  // namespace brontevaskil

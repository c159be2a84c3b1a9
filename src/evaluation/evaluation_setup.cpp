/*
 * Derives from a game and a base combination the draw shape and the prize shape that every
 * evaluation uses. The base's K and highest number replace the game's. Whether the reintegro or
 * the other extras count depends on the kind of extra and on whether the bets carry extras.
 * betExtras and ExtrasNote then only read the finished set-up.
 */
#include "evaluation/evaluation_setup.h"

#include <algorithm>

namespace brontevaskil {

namespace {

// A game without extras is None whatever its list index; a game with extras that is not one of the
// listed ones is Other.
ExtraKind KindOf(const GameType& game) {
  if (!game.hasExtras) return ExtraKind::None;
  switch (game.listIndex) {
    case game::kPrimitiva:
      return ExtraKind::Reintegro;
    case game::k5of50Plus2:
      return ExtraKind::Stars;
    case game::k5of54Plus1:
      return ExtraKind::KeyNumber;
    case game::k6of31Plus1:
      return ExtraKind::Horse;
    default:
      return ExtraKind::Other;
  }
}

}  // namespace

// The result is empty when the bets carry no extras. Unknown values are skipped, a shared extra
// equal to the bet's own is kept once, and the result is ascending: own 7 with shared 3 gives {3,
// 7}, own 3 with shared 3 gives {3}.
std::vector<uint8_t> EvaluationSetup::betExtras(uint8_t ownExtra) const {
  std::vector<uint8_t> extras;
  if (!betsCarryExtras) return extras;
  if (ownExtra != kUnknownNumber) extras.push_back(ownExtra);
  if (sharedExtra != kUnknownNumber && sharedExtra != ownExtra) extras.push_back(sharedExtra);
  std::sort(extras.begin(), extras.end());
  return extras;
}

EvaluationSetup MakeEvaluationSetup(const GameType& game, const BaseCombination& base) {
  return MakeEvaluationSetup(game, base, base.extrasInUse());
}

EvaluationSetup MakeEvaluationSetup(const GameType& game, const BaseCombination& base, bool betsCarryExtras) {
  EvaluationSetup setup;
  setup.draw = DrawShapeOf(game);
  // the free game's V and K are the player's
  setup.draw.k = std::clamp<int>(base.k, 1, kMaxK);
  setup.draw.highest = std::clamp<int>(base.highestNumber, 1, kMaxNumber);
  setup.extraKind = KindOf(game);
  setup.extrasCaption = game.extrasCaption;
  // Extras are carried only when the game has them and the caller says the bets carry them.
  setup.betsCarryExtras = game.hasExtras && betsCarryExtras;
  PrizeShape& prizes = setup.prizes;
  prizes.k = setup.draw.k;
  prizes.highest = setup.draw.highest;
  prizes.complementaryMode = setup.draw.complementary;
  // The reintegro counts only when the bets carry extras.
  prizes.withReintegro = setup.draw.reintegro && setup.betsCarryExtras;
  // Stars, key number or horse become prize categories only in a game with neither reintegro nor
  // complementario. The pool is the inclusive range, so 1..12 gives 12.
  if (setup.betsCarryExtras && !setup.draw.reintegro && !setup.draw.complementary &&
      setup.draw.extraCount > 0) {
    prizes.extraDrawn = setup.draw.extraCount;
    prizes.extraPool = setup.draw.extraLast - setup.draw.extraFirst + 1;
    prizes.extrasPerBet = 1;
    const std::vector<uint8_t> marked = base.extraList();
    // With two stars marked "Al directo" on a base built from scratch, the second marked star is
    // shared by every bet, so each bet plays two stars.
    if (setup.extraKind == ExtraKind::Stars && base.origin == BaseOrigin::FromScratch &&
        base.extraMode == ExtraNumberMode::Direct && marked.size() == 2) {
      setup.sharedExtra = marked[1];
      prizes.extrasPerBet = 2;
    }
  }
  return setup;
}

// Only the extras are cleared; complementaryMode is kept.
PrizeShape WithoutExtras(PrizeShape shape) {
  shape.withReintegro = false;
  shape.extraDrawn = shape.extraPool = shape.extrasPerBet = 0;
  return shape;
}

std::string ExtrasNote(const EvaluationSetup& setup) {
  const std::string& caption = setup.extrasCaption;
  if (setup.extraKind == ExtraKind::None) return {};
  if (!setup.betsCarryExtras)
    return "Las apuestas no llevan " + caption +
           ": no se cuentan (marque la casilla \"Activar generar "
           "números\" y al menos un número del panel " +
           caption + ").";
  if (setup.extraKind == ExtraKind::Reintegro) return "Se cuenta el reintegro de cada apuesta.";
  // With a complementario, or when no extra categories can be reached, there is nothing to say
  // about the extras.
  if (setup.prizes.complementaryMode || setup.prizes.extraHitsMax() == 0) return {};
  if (setup.extraKind == ExtraKind::Stars)
    return setup.prizes.extrasPerBet == 2
               ? "Cada apuesta se juega con las dos Estrellas marcadas: se cuentan las categorías 5+2, 5+1, "
                 "5 ..."
               : "Cada apuesta lleva una sola Estrella (la que le toca): sólo puede acertar 1 de las 2 "
                 "Estrellas del sorteo, y las categorías +2 no se alcanzan.";
  return "Se cuenta " + caption + " de cada apuesta: categorías con y sin " + caption + ".";
}

}  // namespace brontevaskil

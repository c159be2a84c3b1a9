/*
 * Turns a game type into the shape of its draws, checks a past draw against that shape and hands
 * the draw to the scrutiny as a WinningDraw.
 */
#include "evaluation/past_draw.h"

#include <algorithm>

namespace brontevaskil {

DrawShape DrawShapeOf(const GameType& game) {
  DrawShape shape;
  shape.k = std::clamp<int>(game.k, 1, kMaxK);
  shape.highest = std::clamp<int>(game.highestNumber, 1, kMaxNumber);
  // Both Primitiva and Bonoloto draw a complementario, but only Primitiva's reintegro counts, and
  // AsWinningDraw reads it from the first extra.
  shape.complementary = game.listIndex == game::kPrimitiva || game.listIndex == game::kBonoloto;
  shape.reintegro = game.listIndex == game::kPrimitiva;
  if (game.hasExtras) {
    // Two stars in the 5/50 game; one extra number in every other game that draws extras.
    shape.extraCount = game.listIndex == game::k5of50Plus2 ? 2 : 1;
    shape.extraFirst = game.extrasFirst;
    shape.extraLast = game.extrasLast;
  }
  return shape;
}

WinningDraw AsWinningDraw(const PastDraw& draw, const DrawShape& shape) {
  WinningDraw w;
  w.k = static_cast<int16_t>(shape.k);
  w.numbers = draw.numbers;
  w.complementary = shape.complementary ? draw.complementary : 0;
  w.reintegro = shape.reintegro ? draw.extras[0] : 0;
  return w;
}

const char* CheckDraw(PastDraw& draw, const DrawShape& shape) {
  const int k = shape.k;
  // Sorting first puts duplicates side by side for the check below, and it leaves the draw sorted
  // even when the draw is rejected.
  std::sort(draw.numbers.begin(), draw.numbers.begin() + k);
  for (int p = k; p < kMaxK; ++p)
    if (draw.numbers[p] != 0) return "más números de los que tiene el juego";
  for (int p = 0; p < k; ++p) {
    if (draw.numbers[p] < 1 || draw.numbers[p] > shape.highest) return "número fuera del juego";
    if (p > 0 && draw.numbers[p] == draw.numbers[p - 1]) return "número repetido";
  }
  // An unknown complementario is let through. A game without a complementario needs 0 there, so
  // kUnknownNumber is refused in that case.
  if (shape.complementary && draw.complementary != kUnknownNumber) {
    if (draw.complementary < 1 || draw.complementary > shape.highest) return "complementario fuera del juego";
    if (std::find(draw.numbers.begin(), draw.numbers.begin() + k, draw.complementary) !=
        draw.numbers.begin() + k)
      return "complementario entre los números";
  } else if (!shape.complementary && draw.complementary != 0) {
    return "el juego no tiene complementario";
  }
  for (int e = 0; e < kMaxDrawExtras; ++e) {
    if (e >= shape.extraCount) {
      if (draw.extras[e] != 0) return "extra que el juego no tiene";
      continue;
    }
    // Unknown extras pass; extras past the game's count must be 0.
    if (draw.extras[e] == kUnknownNumber) continue;
    if (draw.extras[e] < shape.extraFirst || draw.extras[e] > shape.extraLast) return "extra fuera del juego";
  }
  // The date is read as yyyymmdd, and the day is only checked against 1..31, whatever the month.
  const int32_t year = draw.date / 10000, month = draw.date / 100 % 100, day = draw.date % 100;
  if (year < 1900 || year > 2999 || month < 1 || month > 12 || day < 1 || day > 31) return "fecha no válida";
  return nullptr;
}

}  // namespace brontevaskil

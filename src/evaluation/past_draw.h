// A draw that really took place, as the history keeps it: its date, the K drawn numbers and
// the extras the game draws beside them (complementario, reintegro, stars, key number).
#pragma once

#include <array>
#include <cstdint>

#include "model/base_combination.h"
#include "model/game_type.h"

namespace brontevaskil {

inline constexpr int kMaxDrawExtras = 2;
// A complementario or an extra the draw's source did not give: unknown, never 0 (a reintegro
// of 0 is a real one).
inline constexpr uint8_t kUnknownNumber = 0xFF;

// What one draw of a game holds.
struct DrawShape {
  int k = 6;
  int highest = 49;
  bool complementary = false;  // Primitiva and Bonoloto draw a complementario
  int extraCount = 0;          // extra numbers drawn apart (reintegro, stars, key, horse)
  int extraFirst = 0;
  int extraLast = 0;
  bool reintegro = false;  // the first extra is the reintegro the scrutiny counts
};

DrawShape DrawShapeOf(const GameType& game);

struct PastDraw {
  int32_t date = 0;                      // yyyymmdd
  std::array<uint8_t, kMaxK> numbers{};  // ascending, K of them, the rest 0
  uint8_t complementary = 0;             // 0 = none
  std::array<uint8_t, kMaxDrawExtras> extras{};

  bool operator==(const PastDraw&) const = default;
};

// The draw as the scrutiny takes it: the reintegro is the first extra when the game has one.
WinningDraw AsWinningDraw(const PastDraw& draw, const DrawShape& shape);

// Why a draw cannot belong to the game (numbers out of range, repeated, too few...), or
// nullptr when it can. Sorts the numbers.
const char* CheckDraw(PastDraw& draw, const DrawShape& shape);

}  // namespace brontevaskil

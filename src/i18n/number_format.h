// Counts for display: whole numbers grouped by threes with a dot ("4.937", "13.983.816"), the
// same text in every window and report whatever the system's language. Display text is never
// parsed back; keep the numbers.
#pragma once

#include <QString>

#include <concepts>
#include <cstdint>

#include "model/number_text.h"

namespace brontevaskil {

QString FormatWholeCount(int64_t count);

template <std::integral T>
QString FormatCount(T count) {
  return FormatWholeCount(static_cast<int64_t>(count));
}
// Combination counts are 64-bit floats; they are shown rounded to a whole number.
QString FormatCount(double count);

// A decimal number with `decimals` digits after the program's decimal comma, grouped like a
// count: 1234.5 with 2 -> "1.234,50".
QString FormatDecimal(double value, int decimals, bool grouped = true);

// A count of bets with its noun: "1 apuesta", "2 apuestas", "1.000 apuestas".
QString FormatBets(int64_t count);

}  // namespace brontevaskil

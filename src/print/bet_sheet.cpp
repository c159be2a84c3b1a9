/*
 * Formats one bet for print: each number as two digits separated by spaces, then its extra number
 * when the sheet carries extras.
 */
#include "print/bet_sheet.h"

namespace brontevaskil {

QString BetText(const BetSheet& sheet, int32_t bet) {
  const int k = sheet.k();
  const uint8_t* numbers = sheet.bets->bet(bet);
  QString text;
  text.reserve(k * 3 + 6);
  for (int p = 0; p < k; ++p) {
    if (p > 0) text += QLatin1Char(' ');
    // Tens then units, so 7 prints as "07" and 23 as "23".
    text += QLatin1Char(static_cast<char>('0' + numbers[p] / 10));
    text += QLatin1Char(static_cast<char>('0' + numbers[p] % 10));
  }
  if (sheet.hasExtras())
    text += QStringLiteral(" + %1").arg(static_cast<int>((*sheet.extras)[static_cast<size_t>(bet - 1)]));
  return text;
}

}  // namespace brontevaskil

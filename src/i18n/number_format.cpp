/*
 * Turns counts and decimals into display text grouped by dots. Every whole number goes through
 * GroupedNumber. Values too large for int64_t fall back to the digits printed by snprintf, grouped
 * with GroupDigits.
 */
#include "i18n/number_format.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace brontevaskil {

QString FormatWholeCount(int64_t count) {
  return QString::fromStdString(GroupedNumber(count));
}

QString FormatCount(double count) {
  // NaN and the infinities are shown as "0".
  if (!std::isfinite(count)) return FormatWholeCount(0);
  const double rounded = std::round(count);
  // 9.0e18 is below the int64_t maximum of about 9.22e18, so the cast cannot overflow.
  if (std::fabs(rounded) < 9.0e18) return FormatWholeCount(static_cast<int64_t>(rounded));
  // Beyond 64 bits: the digits of the double, grouped by hand.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(rounded));
  const std::string out = GroupDigits(buffer);
  return QString::fromStdString(rounded < 0 ? "-" + out : out);
}

QString FormatDecimal(double value, int decimals, bool grouped) {
  if (!std::isfinite(value)) value = 0;
  // Clamping decimals to 0..9 keeps 10^decimals, and the scaled value below, within int64_t.
  decimals = decimals < 0 ? 0 : (decimals > 9 ? 9 : decimals);
  const double scale = std::pow(10.0, decimals);
  // The absolute value is scaled and rounded. Example: 1234.5 with 2 decimals gives 123450, so
  // whole/unit is 1234 and whole%unit is 50, zero-padded to two digits, which gives "1.234,50".
  const double scaled = std::round(std::fabs(value) * scale);
  if (scaled >= 9.0e18) return grouped ? FormatCount(value) : QString::number(value, 'f', 0);
  const auto whole = static_cast<int64_t>(scaled);
  const int64_t unit = static_cast<int64_t>(scale);
  QString text = grouped ? FormatWholeCount(whole / unit) : QString::number(whole / unit);
  if (decimals > 0)
    text += QString::fromLatin1(kDecimalSeparator) +
            QStringLiteral("%1").arg(whole % unit, decimals, 10, QLatin1Char('0'));
  // A negative value that rounds to zero gets no sign: -0.001 with 2 decimals shows as "0,00".
  return (value < 0 && whole != 0) ? QStringLiteral("-") + text : text;
}

QString FormatBets(int64_t count) {
  return FormatWholeCount(count) + (count == 1 ? QStringLiteral(" apuesta") : QStringLiteral(" apuestas"));
}

}  // namespace brontevaskil

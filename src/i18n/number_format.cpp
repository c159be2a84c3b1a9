#include "i18n/number_format.h"

#include <cmath>

namespace brontevaskil {

namespace {

// The "C" locale omits group separators by default; counts are always grouped.
QLocale Grouping(QLocale locale) {
  locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
  return locale;
}

}  // namespace

QString FormatWholeCount(int64_t count, const QLocale& locale) {
  return Grouping(locale).toString(static_cast<qlonglong>(count));
}

QString FormatCount(double count, const QLocale& locale) {
  if (!std::isfinite(count)) return Grouping(locale).toString(0);
  const double rounded = std::round(count);
  if (std::fabs(rounded) < 9.0e18) return FormatWholeCount(static_cast<int64_t>(rounded), locale);
  return Grouping(locale).toString(rounded, 'f', 0);
}

}  // namespace brontevaskil

// Counts for display: whole numbers with digit grouping in the user's locale ("13.983.816"
// in Spain, "13,983,816" in English). Display text is never parsed back; keep the numbers.
#pragma once

#include <QLocale>
#include <QString>

#include <concepts>
#include <cstdint>

namespace brontevaskil {

QString FormatWholeCount(int64_t count, const QLocale& locale);

template <std::integral T>
QString FormatCount(T count, const QLocale& locale = QLocale()) {
  return FormatWholeCount(static_cast<int64_t>(count), locale);
}
// Combination counts are 64-bit floats; they are shown rounded to a whole number.
QString FormatCount(double count, const QLocale& locale = QLocale());

}  // namespace brontevaskil

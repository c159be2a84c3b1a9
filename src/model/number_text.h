// The program's own number texts, the same in every window, report and line of the tool's
// output whatever the system's language says: counts grouped by threes with a dot from 1.000
// up ("4.937", "13.983.816") and decimals after a comma. Qt's Spanish locale leaves four-digit
// counts ungrouped and, in some versions, groups large ones only once, so the program does not
// ask the locale.
#pragma once

#include <cstdint>
#include <string>

namespace brontevaskil {

inline constexpr const char* kThousandsSeparator = ".";
inline constexpr const char* kDecimalSeparator = ",";

// Digits grouped by threes: 1234567 -> "1.234.567", -4937 -> "-4.937".
std::string GroupedNumber(int64_t value, const std::string& thousandsSeparator = kThousandsSeparator);
// A run of plain digits grouped the same way: "13983816" -> "13.983.816".
std::string GroupDigits(const std::string& digits,
                        const std::string& thousandsSeparator = kThousandsSeparator);

}  // namespace brontevaskil

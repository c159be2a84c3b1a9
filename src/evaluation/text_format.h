// Number formats shared by the evaluation texts: digit grouping ("#,#,0"), the fixed
// "000.000" percentage, two-digit categories ("00") and the CR LF line end of reports.
// Separators come from the caller, which knows the user's locale.
#pragma once

#include <cstdint>
#include <string>

#include "model/number_text.h"

namespace brontevaskil {

inline constexpr const char* kCrLf = "\r\n";

// Plain decimal digits: 1234567 -> "1234567".
std::string PlainNumber(int64_t value);
// At least two digits: 5 -> "05", 12 -> "12".
std::string TwoDigits(int value);
// At least three integer digits and exactly three decimals: 14.2857 -> "014.286".
std::string Percent000(double value, const std::string& decimalSeparator);
// The number of characters (UTF-8 code points) of a text, for column padding.
int CharacterCount(const std::string& text);

}  // namespace brontevaskil

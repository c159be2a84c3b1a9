#include "model/number_text.h"

namespace brontevaskil {

std::string GroupedNumber(int64_t value, const std::string& thousandsSeparator) {
  const bool negative = value < 0;
  // Work on the magnitude as unsigned so that the smallest 64-bit value has one too.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const std::string out = GroupDigits(std::to_string(magnitude), thousandsSeparator);
  return negative ? "-" + out : out;
}

std::string GroupDigits(const std::string& digits, const std::string& thousandsSeparator) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += thousandsSeparator;
    out += digits[i];
  }
  return out;
}

}  // namespace brontevaskil

#include "evaluation/text_format.h"

#include <cstdio>

namespace brontevaskil {

std::string PlainNumber(int64_t value) {
  return std::to_string(value);
}

std::string GroupedNumber(int64_t value, const std::string& thousandsSeparator) {
  const bool negative = value < 0;
  // Work on the magnitude as unsigned so that the smallest 64-bit value has one too.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += thousandsSeparator;
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::string TwoDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

std::string Percent000(double value, const std::string& decimalSeparator) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%07.3f", value);
  std::string text = buffer;
  const auto dot = text.find('.');
  if (dot != std::string::npos) text.replace(dot, 1, decimalSeparator);
  return text;
}

int CharacterCount(const std::string& text) {
  int count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace brontevaskil

/*
 * Number formatting for the evaluation texts, using std::to_string and snprintf, plus a UTF-8
 * character count used to pad columns.
 */
#include "evaluation/text_format.h"

#include <cstdio>

namespace brontevaskil {

std::string PlainNumber(int64_t value) {
  return std::to_string(value);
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
  // Only the first '.' is replaced. A value of 14.2857 with separator "," gives "014,286".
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

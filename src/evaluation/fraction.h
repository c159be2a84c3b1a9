// An exact probability as a fraction of two 64-bit counts, in lowest terms: the odds over a
// whole game are counts of draws out of every draw, and they are shown to the last digit.
#pragma once

#include <cstdint>
#include <numeric>
#include <string>

namespace brontevaskil {

struct Fraction {
  uint64_t numerator = 0;
  uint64_t denominator = 1;

  double value() const { return static_cast<double>(static_cast<long double>(numerator) / denominator); }
  // "numerator/denominator"
  std::string text() const { return std::to_string(numerator) + "/" + std::to_string(denominator); }
  bool operator==(const Fraction&) const = default;
};

// count/total in lowest terms; 0/1 when count is 0. total must not be 0.
inline Fraction MakeFraction(uint64_t count, uint64_t total) {
  if (count == 0) return {0, 1};
  const uint64_t g = std::gcd(count, total);
  return {count / g, total / g};
}

}  // namespace brontevaskil

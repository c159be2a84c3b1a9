// Answers, for one winning draw, how many numbers of a bet were drawn: a 256-entry lookup
// so that any byte of a bet can be looked up without a range check.
#pragma once

#include <array>
#include <cstdint>

#include "model/base_combination.h"

namespace brontevaskil {

class DrawMatcher {
 public:
  DrawMatcher(const WinningDraw& draw, int k) {
    for (int p = 0; p < k && p < kMaxK; ++p)
      if (draw.numbers[p] != 0) drawn_[draw.numbers[p]] = 1;
    if (draw.complementary != 0) complementary_[draw.complementary] = 1;
  }
  // Hits of a bet of `width` numbers: each bet number that was drawn counts once.
  int hits(const uint8_t* bet, int width) const {
    int h = 0;
    for (int p = 0; p < width; ++p) h += drawn_[bet[p]];
    return h;
  }
  bool holdsComplementary(const uint8_t* bet, int width) const {
    for (int p = 0; p < width; ++p)
      if (complementary_[bet[p]]) return true;
    return false;
  }

 private:
  std::array<uint8_t, 256> drawn_{};
  std::array<uint8_t, 256> complementary_{};
};

}  // namespace brontevaskil

// The moving star field of the About box: 151 stars drift from left to right, larger ones
// faster, and come back at a random height to the left when they leave on the right.
#pragma once

#include <array>

#include "model/random_source.h"

namespace brontevaskil {

struct Star {
  float x = 0;
  float y = 0;
  float size = 0;  // radius in pixels, 0..3
};

class StarField {
 public:
  static constexpr int kStars = 151;
  static constexpr int kSpeedDivisor = 5;

  // Places every star to the left of the visible area.
  void scatter(int width, int height, RandomSource& random);
  // One frame of movement.
  void step(int width, int height, RandomSource& random);

  const std::array<Star, kStars>& stars() const { return stars_; }
  std::array<Star, kStars>& stars() { return stars_; }

 private:
  void respawn(Star& star, int width, int height, RandomSource& random);
  std::array<Star, kStars> stars_{};
};

}  // namespace brontevaskil

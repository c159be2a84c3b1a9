#include "app/about/star_field.h"

namespace brontevaskil {

void StarField::respawn(Star& star, int width, int height, RandomSource& random) {
  star.x = static_cast<float>(-random.draw() * width);
  star.y = static_cast<float>(random.draw() * height);
  star.size = static_cast<float>(random.draw() * 3);
}

void StarField::scatter(int width, int height, RandomSource& random) {
  for (Star& star : stars_) respawn(star, width, height, random);
}

void StarField::step(int width, int height, RandomSource& random) {
  for (Star& star : stars_) {
    // Far-away stars catch up quickly until they are near the left edge.
    if (star.x < -5) star.x += 10;
    star.x += star.size / kSpeedDivisor;
    if (star.x > static_cast<float>(width)) respawn(star, width, height, random);
  }
}

}  // namespace brontevaskil

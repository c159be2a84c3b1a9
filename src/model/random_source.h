// The process-wide pseudo-random generator. Only its seeding rules matter to callers:
// after reset() the same seed always gives the same sequence of draws.
#pragma once

#include <cstdint>
#include <random>

namespace brontevaskil {

class RandomSource {
 public:
  RandomSource() { reset(); }

  // Back to the fixed start state.
  void reset();
  void seed(uint64_t value);
  void seedFromClock();
  // Uniform u with 0 <= u < 1, built from the integer output so that 1.0 never appears.
  double draw();

  // The one generator of the program; code that needs it should receive it by reference.
  static RandomSource& instance();

 private:
  std::mt19937_64 engine_;
};

}  // namespace brontevaskil

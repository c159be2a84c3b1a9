/*
 * Wraps one 64-bit Mersenne Twister engine, with a fixed-seed reset, explicit or clock-based
 * seeding, and uniform draws in [0, 1).
 */
#include "model/random_source.h"

#include <chrono>

namespace brontevaskil {

namespace {
// 5489 is the default seed of the standard Mersenne Twister engines, so reset() matches a
// default-constructed engine.
constexpr uint64_t kStartSeed = 5489u;
}

void RandomSource::reset() {
  engine_.seed(kStartSeed);
}

void RandomSource::seed(uint64_t value) {
  engine_.seed(value);
}

void RandomSource::seedFromClock() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  // Steady-clock ticks differ between runs, so draws made after this call cannot be repeated.
  engine_.seed(static_cast<uint64_t>(ticks) ^ 0x9E3779B97F4A7C15ull);
}

double RandomSource::draw() {
  // 53 random bits scaled by 2^-53: at most (2^53 - 1) / 2^53 < 1.
  const uint64_t bits = engine_() >> 11;
  // The top 53 bits fit a double's mantissa exactly, so every value is representable without
  // rounding.
  return static_cast<double>(bits) * 0x1.0p-53;
}

RandomSource& RandomSource::instance() {
  static RandomSource source;
  return source;
}

}  // namespace brontevaskil

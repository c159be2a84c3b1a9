// Timing helpers shared by the reduction benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

#include "model/bet_table.h"

namespace brontevaskil::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// A memset and a byte sum over the table: what any pass over these bets costs at least.
inline double BaselineSeconds(const BetTable& table) {
  const auto start = Clock::now();
  std::vector<uint8_t> copy(table.byteSize());
  std::memset(copy.data(), 1, copy.size());
  uint64_t sum = std::accumulate(table.data(), table.data() + table.byteSize(), uint64_t{0});
  benchmark::DoNotOptimize(sum);
  benchmark::DoNotOptimize(copy.data());
  return Seconds(start);
}

}  // namespace brontevaskil::bench

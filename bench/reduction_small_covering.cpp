// The annealer of the small pieces on its own: blocks found for a number of moves, CPU time,
// and an independent count of the required subsets left uncovered (must be 0).
// Arguments: points v, points per block k, points shared t, points per subset p, moves.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "reduction/small_covering.h"
#include "reduction_timing.h"

namespace brontevaskil {
namespace {

// Required subsets of p of the v points that share fewer than t points with every block.
int64_t Uncovered(int v, int t, int p, const std::vector<uint32_t>& blocks) {
  int64_t uncovered = 0;
  for (uint32_t s = (uint32_t{1} << p) - 1; s < (uint64_t{1} << v);) {
    bool met = false;
    for (size_t b = 0; b < blocks.size() && !met; ++b) met = std::popcount(blocks[b] & s) >= t;
    uncovered += met ? 0 : 1;
    const uint32_t low = s & (~s + 1);
    const uint32_t ripple = s + low;
    if (ripple == 0) break;
    s = ripple | (((s ^ ripple) >> 2) / low);
  }
  return uncovered;
}

void BM_SmallCovering(benchmark::State& state) {
  reduction_detail::SmallCoveringRequest request;
  request.v = static_cast<int>(state.range(0));
  request.k = static_cast<int>(state.range(1));
  request.t = static_cast<int>(state.range(2));
  request.p = static_cast<int>(state.range(3));
  request.moves = state.range(4);
  reduction_detail::SmallCovering found;
  bench::Timing run;
  for (auto _ : state) {
    run = bench::Time([&] { found = reduction_detail::FindSmallCovering(request, [] { return false; }); });
    state.SetIterationTime(run.wall);
  }
  state.counters["blocks"] = static_cast<double>(found.blocks.size());
  state.counters["moves"] = static_cast<double>(found.moves);
  state.counters["cpu_s"] = run.cpu;
  state.counters["uncovered"] = static_cast<double>(Uncovered(request.v, request.t, request.p, found.blocks));
}

// The piece B of 49 numbers at n-3 (every four of 27 meet a bet in three; 86 known), and the
// pieces of 24 and 30 numbers.
BENCHMARK(BM_SmallCovering)
    ->Args({27, 6, 3, 4, 20'000'000})
    ->Args({27, 6, 3, 4, 5'000'000})
    ->Args({12, 6, 3, 4, 1'000'000})
    ->Args({18, 6, 3, 4, 2'000'000})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brontevaskil

// Generating the full 6/49 system (13,983,816 bets, about 84 MB) against the cheapest way
// of touching the same bytes: a memset of a table of the same size, in the same run.
#include <benchmark/benchmark.h>

#include <cstring>

#include "model/bet_table.h"
#include "model/generation.h"

namespace {

using namespace brontevaskil;

constexpr int kV = 49;
constexpr int kK = 6;

void BM_GenerateFullSystem_49_6(benchmark::State& state) {
  NullProgress progress;
  for (auto _ : state) {
    BetTable table;
    const GenerationResult r = GenerateFullSystem(kV, kK, table, progress);
    if (!r.ok() || r.count != 13983816) state.SkipWithError("generation failed");
    benchmark::DoNotOptimize(table.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{13983816} * kK);
}

// The baseline: allocate a table of the same size and write every byte once.
void BM_MemsetSameSize(benchmark::State& state) {
  const auto bets = static_cast<int32_t>(CombinationCount(kV, kK));
  for (auto _ : state) {
    BetTable table;
    if (!table.allocate(bets, kK)) state.SkipWithError("allocation failed");
    std::memset(table.data(), 1, table.byteSize());
    benchmark::DoNotOptimize(table.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{bets} * kK);
}

BENCHMARK(BM_MemsetSameSize)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_GenerateFullSystem_49_6)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

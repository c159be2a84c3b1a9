// Scrutiny of the full 6/49 system (13,983,816 bets) against one draw, next to a plain scan
// that only sums every byte of the same table, measured in the same run.
#include <benchmark/benchmark.h>

#include <numeric>

#include "evaluation/analysis.h"
#include "evaluation/scrutiny.h"
#include "model/generation.h"

namespace brontevaskil {
namespace {

const BetTable& FullSystem649() {
  static const BetTable table = [] {
    BetTable t;
    NullProgress progress;
    GenerateFullSystem(49, 6, t, progress);
    t.setCoding(BetCoding::Number);  // numbers 1..49 are their own positions
    return t;
  }();
  return table;
}

void BM_Scrutiny_649FullSystem(benchmark::State& state) {
  ScrutinyInput in;
  in.bets = &FullSystem649();
  in.k = 6;
  in.draw.reset(6);
  const uint8_t drawn[6] = {3, 11, 19, 27, 35, 43};
  std::copy(drawn, drawn + 6, in.draw.numbers.begin());
  in.draw.complementary = 49;
  in.complementaryMode = true;
  ScrutinyCounts counts;
  for (auto _ : state) {
    counts = ScrutinizeBets(in).counts;
    benchmark::DoNotOptimize(counts);
  }
  state.counters["six"] = counts.hits[6];
  state.counters["fivePlusC"] = counts.fivePlusComplementary;
  state.counters["five"] = counts.hits[5];
  state.counters["three"] = counts.hits[3];
}
BENCHMARK(BM_Scrutiny_649FullSystem)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Baseline_SumEveryByte(benchmark::State& state) {
  const BetTable& t = FullSystem649();
  for (auto _ : state) {
    uint64_t sum = std::accumulate(t.data(), t.data() + t.byteSize(), uint64_t{0});
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Baseline_SumEveryByte)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Analysis_649FullSystem(benchmark::State& state) {
  AnalysisCounts counts;
  for (auto _ : state) {
    counts = CountNumbers(FullSystem649(), 6, nullptr).counts;
    benchmark::DoNotOptimize(counts);
  }
  state.counters["number1"] = counts.numbers[1];
}
BENCHMARK(BM_Analysis_649FullSystem)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace brontevaskil

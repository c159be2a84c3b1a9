// The filter engine over the full 6/49 system (13,983,816 bets, index-coded as the pipeline
// gives it), each run beside a plain scan of the same table that sums every bet's numbers.
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>

#include "filters/apply_filters.h"
#include "model/generation.h"

namespace brontevaskil {
namespace {

struct FullSystem649 {
  BetTable table;
  std::vector<uint8_t> numbers;
  FullSystem649() {
    NullProgress progress;
    GenerateFullSystem(49, 6, table, progress);
    for (int n = 1; n <= 49; ++n) numbers.push_back(static_cast<uint8_t>(n));
  }
};

const FullSystem649& System() {
  static const FullSystem649 system;
  return system;
}

void RunFilters(benchmark::State& state, void (*setup)(FilterSettings&)) {
  const FullSystem649& sys = System();
  auto settings = std::make_unique<FilterSettings>();
  setup(*settings);
  NullProgress progress;
  int32_t eliminated = 0;
  for (auto _ : state) {
    const ApplyFiltersResult r =
        ApplyFilters({sys.table, sys.table.count(), 6, sys.numbers, *settings, progress});
    eliminated = r.eliminated;
    benchmark::DoNotOptimize(r.marks.data());
  }
  state.counters["bets"] = sys.table.count();
  state.counters["eliminated"] = eliminated;
}

// Baseline: one pass over the table summing each bet's numbers through the number list.
void BM_PlainScanSum(benchmark::State& state) {
  const FullSystem649& sys = System();
  const uint8_t* data = sys.table.data();
  const uint8_t* numbers = sys.numbers.data() - 1;  // positions are 1-based
  for (auto _ : state) {
    uint64_t total = 0;
    const size_t size = sys.table.byteSize();
    for (size_t i = 0; i < size; i += 6) {
      total += numbers[data[i]] + numbers[data[i + 1]] + numbers[data[i + 2]] + numbers[data[i + 3]] +
               numbers[data[i + 4]] + numbers[data[i + 5]];
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["bets"] = sys.table.count();
}

void SixTypicalFilters(FilterSettings& s) {
  for (FilterId id : {FilterId::ALTOSBAJOS, FilterId::DECENAS, FilterId::PARESIMPARES, FilterId::SEGUIDOS,
                      FilterId::SUMAS, FilterId::TERMINACIONES})
    SetEnabled(s, id, true);
  for (int c : {2, 3, 4}) s.altosBajos.Bajos.flags[c] = s.altosBajos.Altos.flags[c] = 1;
  for (int d = 0; d < 5; ++d)
    for (int c : {0, 1, 2}) s.decenas.decade(d).flags[c] = 1;
  for (int f : {3, 6, 7, 9, 10}) s.decenas.FigurasDecenas.set(f, true);
  for (int c : {2, 3, 4}) s.ParesActivos.flags[c] = 1;
  s.seguidos.NumerosSeguidos.flags[1] = s.seguidos.NumerosSeguidos.flags[2] = 1;
  s.sumas[0] = {100, 200};
  for (int digit = 0; digit < 10; ++digit)
    for (int c : {0, 1, 2}) s.terminaciones.TerminadosEn[digit].flags[c] = 1;
}

void TwentyGroups(FilterSettings& s) {
  SetEnabled(s, FilterId::GRUPOS, true);
  for (int g = 0; g < 20; ++g) {
    // groups of five numbers spread over the pool
    for (int i = 0; i < 5; ++i) s.grupos[g].members[1 + (g * 7 + i * 10) % 49] = 1;
    for (int c = 0; c <= 3; ++c) s.grupos[g].aciertos.flags[c] = 1;
  }
}

void FiveRelatedBlocks(FilterSettings& s) {
  SetEnabled(s, FilterId::GRUPOSRELACIONADOS, true);
  for (int b = 0; b < 5; ++b) {
    RelatedBlock& block = s.gruposRelacionados[b];
    for (int r = 0; r < 6; ++r) {
      for (int i = 0; i < 8; ++i) block.rows[r].members[1 + (b * 3 + r * 8 + i) % 49] = 1;
    }
    block.rows[0].condition.flags[0] = 1;
    for (int c : {1, 2}) block.rows[1].condition.flags[c] = 1;
    for (int c : {0, 1, 2, 3}) block.rows[2].condition.flags[c] = 1;
  }
}

void OneBetGroupOfThousand(FilterSettings& s) {
  SetEnabled(s, FilterId::GRUPOSDEAPUESTAS, true);
  BetGroup& g = s.gruposDeApuestas[0];
  g.nombreFicheroGRUPOSdeAPUESTAS = "bench.txt";
  g.betCount = 1000;
  g.aciertosMinimoGRUPOSdeAPUESTAS = 1;
  g.aciertosMaximoGRUPOSdeAPUESTAS = 1000;  // never stops early: the full cost
  uint32_t x = 12345;
  for (int i = 0; i < 1000; ++i) {
    // six distinct numbers of 1..49 from a small fixed generator
    uint64_t used = 0;
    for (int p = 0; p < 6;) {
      x = x * 1103515245u + 12345u;
      const int n = 1 + static_cast<int>((x >> 16) % 49);
      if (used >> n & 1) continue;
      used |= uint64_t{1} << n;
      g.bets[i].numbers[p++] = static_cast<uint8_t>(n);
    }
    g.bets[i].minimumHits = 3;
    g.bets[i].maximumHits = 6;
  }
}

BENCHMARK(BM_PlainScanSum)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(RunFilters, SixTypicalFilters, SixTypicalFilters)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(RunFilters, TwentyGroups, TwentyGroups)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(RunFilters, FiveRelatedBlocks, FiveRelatedBlocks)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(RunFilters, OneBetGroupOfThousand, OneBetGroupOfThousand)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace brontevaskil

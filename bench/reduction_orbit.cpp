// The optimising pass on full systems with the orbit search against the same pass without it
// (the baseline, measured in the same run): bets of each, their ratio (below 1: the orbit
// search pays) and the time ratio, for a number of moves per search or for a time, with an
// independent count of every draw of the result. Arguments: V, K, level, seconds (0: moves),
// moves per search.
#include <benchmark/benchmark.h>

#include <numeric>

#include "model/generation.h"
#include "reduction/optimise_reduction.h"
#include "reduction/search/orbit_search.h"
#include "reduction_timing.h"

namespace brontevaskil {
namespace {

void BM_OrbitSearchAgainstThePass(benchmark::State& state) {
  const int v = static_cast<int>(state.range(0));
  const int k = static_cast<int>(state.range(1));
  const auto level = static_cast<GuaranteeLevel>(state.range(2));
  const auto seconds = static_cast<double>(state.range(3));
  const int64_t moves = state.range(4);
  BetTable table;
  NullProgress quiet;
  GenerateFullSystem(v, k, table, quiet);
  std::vector<uint8_t> numbers(static_cast<size_t>(v));
  std::iota(numbers.begin(), numbers.end(), 1);
  EffectiveReductionOptions options;
  options.level = level;
  options.cycles = false;
  // the whole system as the reduced table: both passes start from the same place
  BetTable whole(k, BetCoding::Number);
  for (int32_t b = 1; b <= table.count(); ++b) whole.append(table.bet(b));
  const auto pass = [&](bool orbits, OptimiseResult& result) {
    reduction_detail::SwitchOrbitSearchOffForBaseline(!orbits);
    const bench::Timing t = bench::Time([&] {
      result = OptimiseReduction(
          {table, table.count(), numbers, v, k, level, options, whole, seconds, moves, 1, quiet});
    });
    reduction_detail::SwitchOrbitSearchOffForBaseline(false);
    return t;
  };
  OptimiseResult baseline;
  OptimiseResult withOrbits;
  bench::Timing baseTime;
  bench::Timing orbitTime;
  for (auto _ : state) {
    baseTime = pass(false, baseline);
    orbitTime = pass(true, withOrbits);
    state.SetIterationTime(orbitTime.wall);
  }
  state.counters["baseline_bets"] = baseline.count;
  state.counters["orbit_bets"] = withOrbits.count;
  state.counters["bets_ratio"] = static_cast<double>(withOrbits.count) / baseline.count;
  state.counters["time_ratio"] = orbitTime.wall / baseTime.wall;
  state.counters["baseline_s"] = baseTime.wall;
  state.counters["orbit_moves"] = static_cast<double>(withOrbits.moves);
  state.counters["uncovered"] =
      static_cast<double>(bench::UncoveredOfFullSystem(withOrbits.optimised, v, k, level) +
                          bench::UncoveredOfFullSystem(baseline.optimised, v, k, level));
}

// 14 numbers at n-1, 18 and 20 at n-2: for 1 M moves per search, then for 60 s
BENCHMARK(BM_OrbitSearchAgainstThePass)
    ->Args({14, 6, 1, 0, 1'000'000})
    ->Args({18, 6, 2, 0, 1'000'000})
    ->Args({20, 6, 2, 0, 1'000'000})
    ->Args({14, 6, 1, 60, 0})
    ->Args({18, 6, 2, 60, 0})
    ->Args({20, 6, 2, 60, 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// The pass with the orbit search alone on the other full systems whose published best it
// is measured against: bets and an independent count of every draw. Arguments as above.
void BM_OrbitPass(benchmark::State& state) {
  const int v = static_cast<int>(state.range(0));
  const int k = static_cast<int>(state.range(1));
  const auto level = static_cast<GuaranteeLevel>(state.range(2));
  BetTable table;
  NullProgress quiet;
  GenerateFullSystem(v, k, table, quiet);
  std::vector<uint8_t> numbers(static_cast<size_t>(v));
  std::iota(numbers.begin(), numbers.end(), 1);
  EffectiveReductionOptions options;
  options.level = level;
  options.cycles = false;
  BetTable whole(k, BetCoding::Number);
  for (int32_t b = 1; b <= table.count(); ++b) whole.append(table.bet(b));
  OptimiseResult result;
  for (auto _ : state) {
    const bench::Timing t = bench::Time([&] {
      result = OptimiseReduction({table, table.count(), numbers, v, k, level, options, whole,
                                  static_cast<double>(state.range(3)), state.range(4), 1, quiet});
    });
    state.SetIterationTime(t.wall);
  }
  state.counters["bets"] = result.count;
  state.counters["uncovered"] =
      static_cast<double>(bench::UncoveredOfFullSystem(result.optimised, v, k, level));
}

// 16 numbers at n-2, 18 and 20 at n-3, for 60 s
BENCHMARK(BM_OrbitPass)
    ->Args({16, 6, 2, 60, 0})
    ->Args({18, 6, 3, 60, 0})
    ->Args({20, 6, 3, 60, 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace brontevaskil

// The step-by-step rendering of the reduction that the tests check the engine against, timed
// on growing full systems next to the engine on the same input (the engine's time is the
// baseline here), to show where the literal structures stop scaling.
#include <benchmark/benchmark.h>

#include <chrono>
#include <numeric>

#include "model/generation.h"
#include "reduction/cover/cover_run.h"
#include "support/literal_reduction.h"

namespace brontevaskil {
namespace {

void RunLiteralAgainstEngine(benchmark::State& state, ReductionStrategy strategy) {
  const int v = static_cast<int>(state.range(0));
  const int k = 6;
  const GuaranteeLevel level = 1;
  BetTable table;
  NullProgress quiet;
  GenerateFullSystem(v, k, table, quiet);
  std::vector<uint8_t> numbers(v);
  std::iota(numbers.begin(), numbers.end(), 1);
  EffectiveReductionOptions options;
  options.level = level;
  options.cycles = false;
  RandomSource random;
  const ReductionInputs inputs{table, table.count(), numbers, v, k, level, options, true, random, quiet};
  ReductionResult literal;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    literal = testing_literal::LiteralReduction(inputs, strategy);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
  }
  const auto start = std::chrono::steady_clock::now();
  const ReductionResult fast = reduction_detail::ReduceSystemUsing(inputs, strategy, {});
  const double engine = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["bets"] = literal.count;
  state.counters["same_result"] = fast.reduced == literal.reduced;
  state.counters["engine_s"] = engine;
  state.counters["ratio"] = seconds / engine;
}

void BM_LiteralGreedy_6ofV_n1(benchmark::State& state) {
  RunLiteralAgainstEngine(state, ReductionStrategy::Greedy);
}
void BM_LiteralSequential_6ofV_n1(benchmark::State& state) {
  RunLiteralAgainstEngine(state, ReductionStrategy::Sequential);
}

BENCHMARK(BM_LiteralGreedy_6ofV_n1)
    ->DenseRange(12, 24, 2)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralSequential_6ofV_n1)
    ->DenseRange(12, 30, 2)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brontevaskil

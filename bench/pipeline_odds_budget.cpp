// "Apuestas y probabilidades" for the full system of 30 numbers of 6/49: five reductions
// and the odds of each result, against the baseline of the same run without the odds (the
// five reductions alone), so the share of the odds can be quoted.
#include <benchmark/benchmark.h>

#include "model/generation.h"
#include "pipeline/odds_budget.h"
#include "reduction/reduce_system.h"

namespace brontevaskil {
namespace {

struct Thirty {
  BetTable conditioned{6, BetCoding::Index};
  RandomSource random;
  OddsBudgetInputs in;
  Thirty() {
    NullProgress quiet;
    GenerateFullSystem(30, 6, conditioned, quiet);
    in.conditioned = &conditioned;
    in.count = conditioned.count();
    for (int n = 1; n <= 30; ++n) in.numberList.push_back(static_cast<uint8_t>(n));
    in.highest = 49;
    in.allPresent = true;
    in.random = &random;
  }
};

void BM_OddsBudget_30Numbers(benchmark::State& state) {
  Thirty t;
  NullProgress quiet;
  OddsBudget budget;
  for (auto _ : state) budget = CalculateOddsBudget(t.in, quiet);
  // Signature: bets per level.
  for (const OddsBudgetPoint& p : budget.points) state.counters["bets_n" + std::to_string(p.level)] = p.bets;
}
BENCHMARK(BM_OddsBudget_30Numbers)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_Baseline_ReductionsAlone_30Numbers(benchmark::State& state) {
  Thirty t;
  NullProgress quiet;
  for (auto _ : state) {
    for (GuaranteeLevel level = 1; level <= 4; ++level) {
      EffectiveReductionOptions options;
      options.level = level;
      options.cycles = false;
      ReductionResult r = ReduceSystem({.conditioned = t.conditioned,
                                        .count = t.in.count,
                                        .numberList = t.in.numberList,
                                        .v = 30,
                                        .k = 6,
                                        .level = level,
                                        .options = options,
                                        .allPresent = true,
                                        .random = t.random,
                                        .progress = quiet});
      benchmark::DoNotOptimize(r.count);
    }
  }
}
BENCHMARK(BM_Baseline_ReductionsAlone_30Numbers)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace brontevaskil

// Mending a 30-number system at n-2 (four right when six are drawn among the 30) that lost a
// tenth of its bets: the sequential reduction of the full system with its redundant bets
// taken out (so that every bet is needed), then every tenth bet removed. The goal: back to
// every draw within 5 s, adding at most 1.2 times the bets removed. Baseline of the same run:
// the sequential reduction that built the system. Also the redundant bets of a system with a
// fifth more bets, repeated or dominated, all found.
#include <benchmark/benchmark.h>

#include <numeric>

#include "model/generation.h"
#include "reduction/reduce_system.h"
#include "reduction/repair/redundant_bets.h"
#include "reduction/repair/repair_system.h"
#include "reduction_timing.h"

namespace brontevaskil {
namespace {

using bench::Time;

struct Prepared {
  BetTable draws;
  BetTable cover{6, BetCoding::Index};  // every bet needed
  double reductionSeconds = 0;
};

const Prepared& ThirtyNumbersAtN2() {
  static const Prepared prepared = [] {
    Prepared p;
    NullProgress quiet;
    GenerateFullSystem(30, 6, p.draws, quiet);
    std::vector<uint8_t> numbers(30);
    std::iota(numbers.begin(), numbers.end(), 1);
    EffectiveReductionOptions options;
    options.level = 2;
    options.cycles = false;
    RandomSource random;
    ReductionResult reduced;
    p.reductionSeconds =
        Time([&] {
          reduced = ReduceSystem({p.draws, p.draws.count(), numbers, 30, 6, 2, options, true, random, quiet});
        }).wall;
    // number-coded 1..30 is index-coded too
    BetTable system = reduced.reduced;
    system.setCoding(BetCoding::Index);
    const RedundantResult r = FindRedundantBets({p.draws, p.draws.count(), system, 30, 6, 2, quiet});
    for (const int32_t b : r.kept) p.cover.append(system.bet(b));
    return p;
  }();
  return prepared;
}

void BM_Repair_30Numbers_n2_TenthRemoved(benchmark::State& state) {
  const Prepared& p = ThirtyNumbersAtN2();
  const BetTable& system = p.cover;
  BetTable damaged(6, BetCoding::Index);
  int32_t removed = 0;
  for (int32_t b = 1; b <= system.count(); ++b) {
    if (b % 10 == 0)
      ++removed;
    else
      damaged.append(system.bet(b));
  }
  NullProgress quiet;
  RepairResult r;
  bench::Timing t;
  for (auto _ : state) {
    t = Time([&] { r = RepairSystem({p.draws, p.draws.count(), damaged, 30, 6, 2, 1, 0, quiet}); });
    state.SetIterationTime(t.wall);
  }
  state.counters["system"] = system.count();
  state.counters["removed"] = removed;
  state.counters["holes"] = static_cast<double>(r.holesBefore);
  state.counters["greedy"] = r.greedyCount;
  state.counters["added"] = r.addedCount;
  state.counters["added_per_removed"] = static_cast<double>(r.addedCount) / removed;
  state.counters["cpu_s"] = t.cpu;
  state.counters["baseline_reduction_s"] = p.reductionSeconds;
  state.counters["ratio"] = t.wall / p.reductionSeconds;
}
BENCHMARK(BM_Repair_30Numbers_n2_TenthRemoved)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();

void BM_Redundant_30Numbers_n2_FifthAdded(benchmark::State& state) {
  const Prepared& p = ThirtyNumbersAtN2();
  BetTable padded = p.cover;
  const int32_t extra = p.cover.count() / 5;
  for (int32_t i = 0; i < extra; ++i) {
    if (i % 2 == 0) {
      padded.append(p.cover.bet(1 + (i * 7) % p.cover.count()));  // a repeat
    } else {
      padded.append(
          p.draws.bet(1 + (i * 7919) % p.draws.count()));  // dominated: the cover reaches all its draws
    }
  }
  NullProgress quiet;
  RedundantResult r;
  bench::Timing t;
  for (auto _ : state) {
    t = Time([&] { r = FindRedundantBets({p.draws, p.draws.count(), padded, 30, 6, 2, quiet}); });
    state.SetIterationTime(t.wall);
  }
  int32_t foundExtra = 0;
  for (const int32_t b : r.removed) foundExtra += b > p.cover.count() ? 1 : 0;
  state.counters["added"] = extra;
  state.counters["removed"] = static_cast<double>(r.removed.size());
  state.counters["removed_of_added"] = foundExtra;
  state.counters["baseline_reduction_s"] = p.reductionSeconds;
  state.counters["ratio"] = t.wall / p.reductionSeconds;
}
BENCHMARK(BM_Redundant_30Numbers_n2_FifthAdded)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();

}  // namespace
}  // namespace brontevaskil

// Loading a library system of 49 numbers as a player does: the file read and checked, every
// draw counted, then the guarantees table of the loaded system over the full 6/49 system. The
// baseline is the same run's generation of the 13,983,816 candidate draws.
#include <benchmark/benchmark.h>

#include <QDir>

#include "evaluation/candidate_draws.h"
#include "evaluation/guarantee_engine.h"
#include "library/system_check.h"
#include "library/system_file.h"

namespace brontevaskil {
namespace {

GuaranteeBasis FullBasis(int v) {
  GuaranteeBasis basis;
  for (int n = 1; n <= v; ++n) basis.numberList.push_back(static_cast<uint8_t>(n));
  return basis;
}

void BM_Library_Load49(benchmark::State& state) {
  const QString name = state.range(0) == 3 ? QStringLiteral("k6-v49-n3") : QStringLiteral("k6-v49-n4");
  const QString path = QDir(QStringLiteral(SYSTEMS_DIR)).filePath(name + QStringLiteral(".txt"));
  NullProgress progress;
  GuaranteeOptions options;
  options.threads = 1;
  int64_t uncovered = -1;
  int32_t bets = 0;
  for (auto _ : state) {
    const SystemFileRead read = ReadSystemFile(path);
    if (!read.entry) {
      state.SkipWithError("no entry");
      return;
    }
    const SystemEntry& e = *read.entry;
    uncovered = CountUncoveredDraws(e.v, e.k, e.draw, e.match, e.bets, e.count);
    BetTable table(e.k, BetCoding::Number);
    for (int32_t b = 0; b < e.count; ++b) table.append(e.bet(b));
    const GuaranteeResult result = CalculateGuarantees(FullBasis(49), table, 6, progress, options);
    benchmark::DoNotOptimize(result);
    bets = e.count;
  }
  state.counters["bets"] = bets;
  state.counters["uncovered"] = static_cast<double>(uncovered);
}
BENCHMARK(BM_Library_Load49)->Arg(3)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_Baseline_Generate649Draws(benchmark::State& state) {
  NullProgress progress;
  for (auto _ : state) {
    CandidateDraws draws = BuildCandidateDraws(FullBasis(49), 6, progress);
    benchmark::DoNotOptimize(draws.draws.data());
  }
}
BENCHMARK(BM_Baseline_Generate649Draws)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace brontevaskil

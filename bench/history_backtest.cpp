// The draw history and the backtests on their goal sizes: importing 10,000 draws from CSV,
// a system of 10,000 and of 1,000,000 bets against 5,000 draws, and six filters against the
// whole 6/49 game. Each has a baseline of the same size measured in the same run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <numeric>

#include "evaluation/backtest.h"
#include "history/draw_history.h"
#include "history/draw_text_import.h"
#include "model/game_type.h"
#include "pipeline/filter_backtest.h"
#include "pipeline/stream_system.h"
#include "support/history_fixtures.h"
#include "support/reduction_fixtures.h"

namespace brontevaskil {
namespace {

using testing_support::GenerateHistory;

// Built anew from the built-in game types on each call, so every benchmark here draws its history
// and backtest on the same Primitiva shape.
DrawShape Primitiva() {
  return DrawShapeOf(BuiltInGameTypes()[game::kPrimitiva]);
}

// Reading the CSV and importing its 10,000 draws into a new history, in one transaction.
void BM_ImportCsv10k(benchmark::State& state) {
  const DrawShape shape = Primitiva();
  // The CSV text is built once, before the timed loop, so each iteration times only parsing,
  // column detection and the import.
  const QString csv = DrawsCsvText(GenerateHistory(shape, 10000, 1), shape);
  QTemporaryDir dir;
  int round = 0;
  for (auto _ : state) {
    DrawHistory history;
    // The counter gives every iteration its own file (h0.sqlite, h1.sqlite, ...), so each import
    // starts on an empty history instead of one already holding the last round's draws.
    history.open(dir.filePath(QStringLiteral("h%1.sqlite").arg(round++)), HistoryAccess::ReadWrite);
    const ParsedDraws parsed = ParseDraws(csv, shape, DetectColumns(csv, shape));
    NullProgress progress;
    const HistoryImportOutcome outcome = history.importDraws(game::kPrimitiva, parsed.draws, progress);
    // All 10,000 draws must be added; fewer marks the run as an error rather than timing a partial
    // import.
    if (outcome.added != 10000) state.SkipWithError("import failed");
  }
}
BENCHMARK(BM_ImportCsv10k)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the same bytes written to a file and read back.
void BM_Baseline_WriteReadCsv10k(benchmark::State& state) {
  const DrawShape shape = Primitiva();
  const QByteArray bytes = DrawsCsvText(GenerateHistory(shape, 10000, 1), shape).toUtf8();
  QTemporaryDir dir;
  for (auto _ : state) {
    QFile f(dir.filePath(QStringLiteral("b.csv")));
    // WriteOnly truncates the file, so each iteration rewrites the full text before reading it
    // back.
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    f.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(f.readAll().size());
  }
}
BENCHMARK(BM_Baseline_WriteReadCsv10k)->Unit(benchmark::kMillisecond)->UseRealTime();

// A system of `range(0)` bets against 5,000 draws.
void BM_Backtest(benchmark::State& state) {
  RandomSource random;
  // range(0) is the bet count, 10,000 or 1,000,000, built once outside the timed loop.
  const BetTable bets = testing_support::RandomBets(random, 49, 6, static_cast<int>(state.range(0)));
  const std::vector<PastDraw> draws = GenerateHistory(Primitiva(), 5000, 2);
  BacktestInput in;
  in.bets = &bets;
  in.draws = &draws;
  in.drawShape = Primitiva();
  in.prizeShape = {6, true, false};
  in.prizes = DefaultPrizeTable(game::kPrimitiva, in.prizeShape);
  // Declared outside the loop so the last run's totals are still there for the counter below.
  BacktestResult r;
  for (auto _ : state) {
    NullProgress progress;
    r = RunBacktest(in, progress);
    benchmark::DoNotOptimize(r.winnings);
  }
  // The number of three-hit results from the last run, shown beside the time so runs of the same
  // size can be checked against each other.
  state.counters["threes"] = static_cast<double>(r.totals.hits[3]);
}
// A single iteration per size: a million bets against 5,000 draws runs long enough to time once.
BENCHMARK(BM_Backtest)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Baseline: every byte of the same table summed once per draw.
void BM_Baseline_SumTablePerDraw(benchmark::State& state) {
  RandomSource random;
  const BetTable bets = testing_support::RandomBets(random, 49, 6, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    uint64_t sum = 0;
    for (int d = 0; d < 5000; ++d) {
      sum += std::accumulate(bets.data(), bets.data() + bets.byteSize(), uint64_t{0});
      // Without the clobber, the 5,000 identical sums over an unchanged table could collapse into
      // one pass; it forces the table to be read once per draw, as the backtest visits each draw.
      benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Baseline_SumTablePerDraw)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Enables six filters and sets flags at indices 2 to 4 for high/low and even/odd, 0 to 3 for each
// of the five decades, 0 to 2 for consecutive numbers and for each final digit, and a sum range of
// 100 to 200.
FilterSettings SixCommonFilters() {
  FilterSettings f;
  ResetFilterSettings(f);
  for (FilterId id : {FilterId::ALTOSBAJOS, FilterId::DECENAS, FilterId::PARESIMPARES, FilterId::SEGUIDOS,
                      FilterId::SUMAS, FilterId::TERMINACIONES})
    SetEnabled(f, id, true);
  for (int c = 2; c <= 4; ++c)
    f.altosBajos.Bajos.flags[c] = f.altosBajos.Altos.flags[c] = f.ParesActivos.flags[c] = 1;
  for (int d = 0; d < 5; ++d)
    for (int c = 0; c <= 3; ++c) f.decenas.decade(d).flags[c] = 1;
  for (int c = 0; c <= 2; ++c) f.seguidos.NumerosSeguidos.flags[c] = 1;
  f.sumas[0] = {100, 200};
  for (auto& digit : f.terminaciones.TerminadosEn)
    for (int c = 0; c <= 2; ++c) digit.flags[c] = 1;
  return f;
}

void BM_FilterBacktest_649SixFilters(benchmark::State& state) {
  const std::vector<PastDraw> draws = GenerateHistory(Primitiva(), 5000, 3);
  const FilterSettings filters = SixCommonFilters();
  for (auto _ : state) {
    NullProgress progress;
    const FilterBacktestResult r = RunFilterBacktest({&draws, Primitiva(), &filters}, progress);
    // Both ok and exactly 7 shares are required; either failing marks the run as an error instead
    // of a time.
    if (!r.ok || r.shares.size() != 7) state.SkipWithError("filter backtest failed");
  }
}
BENCHMARK(BM_FilterBacktest_649SixFilters)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Baseline: the whole game streamed once through no filter.
class NoSink final : public BetSink {
 public:
  // Accepts and drops every block, so the baseline times generation and a pass through no filter
  // without storing any bet.
  bool write(const uint8_t*, int32_t, int) override { return true; }
};
void BM_Baseline_Stream649NoFilter(benchmark::State& state) {
  BaseCombination whole;
  whole.highestNumber = 49;
  whole.k = 6;
  // All 49 numbers marked with K = 6 makes the stream the whole game, 13,983,816 bets.
  for (int n = 1; n <= 49; ++n) whole.marked[n] = true;
  FilterSettings none;
  ResetFilterSettings(none);
  for (auto _ : state) {
    NoSink sink;
    NullProgress progress;
    benchmark::DoNotOptimize(
        StreamFilteredSystem({.base = whole, .filters = none, .sink = sink, .progress = progress}).generated);
  }
}
BENCHMARK(BM_Baseline_Stream649NoFilter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace brontevaskil

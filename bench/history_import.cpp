// The draw reader on hostile files at the 64 MB cap, against a scan of the same text for its
// line ends, and how soon a stop ends an import of 10,000,000 draws (the time from the stop
// request until the import has rolled back), against importing the 500 draws between two
// checkpoints.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <thread>

#include "history/draw_history.h"
#include "history/draw_text_import.h"
#include "model/game_type.h"
#include "support/history_fixtures.h"

namespace brontevaskil {
namespace {

constexpr qsizetype kCap = 64LL << 20;  // characters, as many as the file's bytes

DrawShape Primitiva() {
  return DrawShapeOf(BuiltInGameTypes()[game::kPrimitiva]);
}

// 0: one line without a separator; 1: short lines that give no draw; 2: one line of 1-digit
// fields; 3: draw lines, all on one date with other numbers.
QString Hostile(int kind) {
  switch (kind) {
    case 0:
      return QString(kCap, QLatin1Char('7'));
    case 1:
      return QStringLiteral("x\n").repeated(kCap / 2);
    case 2:
      return QStringLiteral("01/01/2020") + QStringLiteral(";1").repeated(kCap / 2 - 6);
    default:
      return QStringLiteral("Fecha;N1;N2;N3;N4;N5;N6;C;R\n") +
             QStringLiteral("01/01/2020;1;2;3;4;5;6;7;0\n").repeated(kCap / 27);
  }
}

void BM_ReadHostile(benchmark::State& state) {
  const QString text = Hostile(static_cast<int>(state.range(0)));
  const DrawShape shape = Primitiva();
  size_t kept = 0;
  for (auto _ : state) {
    const ParsedDraws parsed = ParseDraws(text, shape, DetectColumns(text, shape));
    kept = parsed.draws.size() + parsed.refused.size();
    benchmark::DoNotOptimize(kept);
  }
  state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_ReadHostile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the line ends of the same text counted.
void BM_Baseline_CountLines(benchmark::State& state) {
  const QString text = Hostile(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(text.count(QLatin1Char('\n')));
}
BENCHMARK(BM_Baseline_CountLines)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

class StopAfter final : public ProgressReporter {
 public:
  explicit StopAfter(std::atomic<bool>& stop) : stop_(stop) {}
  void setProgress(int) override {}
  bool checkpoint() override { return stop_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool>& stop_;
};

// 10,000,000 draws: 20,000 dates, each 500 times with other numbers (an import is as slow
// on a conflict as on a new draw), stopped after a second.
void BM_StopImport10M(benchmark::State& state) {
  const std::vector<PastDraw> dates = testing_support::GenerateHistory(Primitiva(), 20000, 3, 19000101);
  std::vector<PastDraw> draws;
  draws.reserve(10'000'000);
  for (int round = 0; round < 500; ++round)
    for (PastDraw d : dates) {
      d.numbers[5] = static_cast<uint8_t>(std::max<int>(d.numbers[4] + 1, 49 - round % 3));
      draws.push_back(d);
    }
  QTemporaryDir dir;
  for (auto _ : state) {
    DrawHistory history;
    history.open(dir.filePath(QStringLiteral("h.sqlite")), HistoryAccess::ReadWrite);
    std::atomic<bool> stop{false};
    std::chrono::steady_clock::time_point asked;
    std::thread stopper([&] {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      asked = std::chrono::steady_clock::now();
      stop = true;
    });
    StopAfter progress(stop);
    const HistoryImportOutcome outcome = history.importDraws(game::kPrimitiva, draws, progress);
    const auto ended = std::chrono::steady_clock::now();
    stopper.join();
    if (!outcome.stopped || history.count(game::kPrimitiva) != 0)
      state.SkipWithError("the stop was not taken");
    state.SetIterationTime(std::chrono::duration<double>(ended - asked).count());
  }
}
BENCHMARK(BM_StopImport10M)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Baseline: importing the 500 draws between two checkpoints.
void BM_Baseline_Import500(benchmark::State& state) {
  const std::vector<PastDraw> draws = testing_support::GenerateHistory(Primitiva(), 500, 4);
  QTemporaryDir dir;
  int round = 0;
  for (auto _ : state) {
    DrawHistory history;
    history.open(dir.filePath(QStringLiteral("b%1.sqlite").arg(round++)), HistoryAccess::ReadWrite);
    NullProgress progress;
    benchmark::DoNotOptimize(history.importDraws(game::kPrimitiva, draws, progress).added);
  }
}
BENCHMARK(BM_Baseline_Import500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace brontevaskil

// 10,000 six-number bets with their reintegro to a PDF in the list layout (and in the slip
// layout), against writing the same bets as a text bet file, in the same run: compare the
// ratio. The peak resident memory of the process is reported beside each.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <numeric>
#include <random>

#include "files/bet_file_writer.h"
#include "model/progress_reporter.h"
#include "print/list_layout.h"
#include "print/pdf_file.h"
#include "print/slip_layout.h"

namespace {

using namespace brontevaskil;

constexpr int32_t kBets = 10000;

struct TenThousandBets {
  TenThousandBets() {
    // bets drawn at random over the whole grid, from a fixed seed
    std::mt19937 random(42);
    while (bets.count() < kBets) {
      std::array<uint8_t, 49> pool{};
      std::iota(pool.begin(), pool.end(), uint8_t{1});
      std::shuffle(pool.begin(), pool.end(), random);
      std::sort(pool.begin(), pool.begin() + 6);
      bets.append(pool.data());
    }
    for (int32_t j = 0; j < kBets; ++j) extras.push_back(static_cast<uint8_t>(j % 10));
    sheet.bets = &bets;
    sheet.count = kBets;
    sheet.extras = &extras;
    sheet.extrasCaption = QStringLiteral("Reintegros");
    sheet.highestNumber = 49;
    sheet.extraLast = 9;
    sheet.header = {QStringLiteral("mibase.xml"), QStringLiteral("08: Primitiva con Reintegro"),
                    QStringLiteral("14/12/2026"), kBets,
                    QStringLiteral("5 (n-1)"),    1.0};
  }
  static TenThousandBets& instance() {
    static TenThousandBets b;
    return b;
  }
  QTemporaryDir dir;
  BetTable bets{6, BetCoding::Number};
  std::vector<uint8_t> extras;
  BetSheet sheet;
};

void PeakMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ListLayoutPdf(benchmark::State& state) {
  TenThousandBets& b = TenThousandBets::instance();
  const QString path = b.dir.filePath(QStringLiteral("lista.pdf"));
  for (auto _ : state) {
    const ListLayout layout(b.sheet, PrintableArea(PdfPageLayout()));
    if (!WriteSheetPdf(path, layout, QStringLiteral("Apuestas")).ok) state.SkipWithError("write failed");
    state.counters["pages"] = layout.pageCount();
  }
  PeakMemory(state);
}
BENCHMARK(BM_ListLayoutPdf)->Unit(benchmark::kMillisecond);

void BM_SlipLayoutPdf(benchmark::State& state) {
  TenThousandBets& b = TenThousandBets::instance();
  const QString path = b.dir.filePath(QStringLiteral("boletos.pdf"));
  for (auto _ : state) {
    const SlipLayout layout(b.sheet, PrintableArea(PdfPageLayout()));
    if (!WriteSheetPdf(path, layout, QStringLiteral("Apuestas")).ok) state.SkipWithError("write failed");
    state.counters["pages"] = layout.pageCount();
  }
  PeakMemory(state);
}
BENCHMARK(BM_SlipLayoutPdf)->Unit(benchmark::kMillisecond);

// The baseline: the same bets and reintegros as a text bet file.
void BM_BetFileSameBets(benchmark::State& state) {
  TenThousandBets& b = TenThousandBets::instance();
  const QString path = b.dir.filePath(QStringLiteral("apuestas.txt"));
  NullProgress progress;
  for (auto _ : state)
    if (!WriteBetFile(path, b.bets, kBets, &b.extras, progress).ok) state.SkipWithError("write failed");
  PeakMemory(state);
}
BENCHMARK(BM_BetFileSameBets)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

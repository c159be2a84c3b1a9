// Opening the bet-group window and paging through its bet list: 12,000 bets against the same
// window with no bets, measured in the same run (the ratio is what to watch).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QScrollBar>

#include "app/filters/frm_filtro_gruposapuestas.h"
#include "support/fake_dialogs.h"
#include "support/fake_opener.h"

namespace brontevaskil {
namespace {

FilterSettings SettingsWithBets(int count) {
  FilterSettings settings;
  ResetFilterSettings(settings);
  BetGroup& group = settings.gruposDeApuestas[0];
  group.nombreFicheroGRUPOSdeAPUESTAS = count > 0 ? "apuestas.txt" : "";
  group.betCount = count;
  group.aciertosMaximoGRUPOSdeAPUESTAS = count;
  for (int i = 0; i < count; ++i)
    for (int p = 0; p < 6; ++p)
      group.bets[static_cast<size_t>(i)].numbers[static_cast<size_t>(p)] =
          static_cast<uint8_t>((i + 8 * p) % 49 + 1);
  return settings;
}

// Opens the window on the group and paints it once.
void BM_OpenBetGroupWindow(benchmark::State& state) {
  FilterSettings settings = SettingsWithBets(static_cast<int>(state.range(0)));
  FilterWindowInputs inputs;
  testing::FakeDialogs dialogs;
  testing::FakeOpener opener;
  FilterWindowServices services{dialogs, opener};
  for (auto _ : state) {
    frmFiltroGRUPOSApuestas window(settings, inputs, services);
    window.show();
    benchmark::DoNotOptimize(window.grab());
  }
}
BENCHMARK(BM_OpenBetGroupWindow)->Arg(0)->Arg(12000)->Unit(benchmark::kMillisecond);

// Pages through the whole list, painting each page (with no bets: the same number of paints).
void BM_PageThroughBetList(benchmark::State& state) {
  FilterSettings settings = SettingsWithBets(static_cast<int>(state.range(0)));
  FilterWindowInputs inputs;
  testing::FakeDialogs dialogs;
  testing::FakeOpener opener;
  FilterWindowServices services{dialogs, opener};
  frmFiltroGRUPOSApuestas window(settings, inputs, services);
  window.show();
  QListView* list = window.betList();
  constexpr int kPages = 50;
  for (auto _ : state) {
    QScrollBar* bar = list->verticalScrollBar();
    for (int page = 0; page <= kPages; ++page) {
      bar->setValue(bar->maximum() * page / kPages);
      benchmark::DoNotOptimize(list->viewport()->grab());
    }
  }
}
BENCHMARK(BM_PageThroughBetList)->Arg(0)->Arg(12000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brontevaskil

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

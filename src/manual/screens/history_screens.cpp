/*
 * Builds the history and backtest windows for the manual's pictures over one shared example
 * history. On first use, a process-wide ExampleHistory fills a file named historico.sqlite with
 * generated draws and opens a premios.ini settings file, both inside a temporary folder. Each Show
 * function builds its window on that history, hands it to the ScreenContext through keep, shows it
 * and waits for events to settle. ShowBacktest first computes a system in a fresh main window,
 * then runs both backtests to completion before returning.
 */
#include "manual/screens/history_screens.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>

#include "app/history/frm_comprobar_sorteos.h"
#include "app/history/frm_estadisticas.h"
#include "app/history/frm_historico.h"
#include "app/history/frm_importar_sorteos.h"
#include "app/main/frm_principal.h"
#include "history/draw_history.h"
#include "history/draw_text_import.h"
#include "model/random_source.h"

namespace brontevaskil::screens {
namespace {

const GameType& Primitiva() {
  return BuiltInGameTypes()[game::kPrimitiva];
}

// 1,000 Primitiva draws, two a week from 2016 on, drawn from a seeded generator.
std::vector<PastDraw> ExampleDraws() {
  // The fixed seed makes every run produce the same draws.
  RandomSource random;
  random.seed(2016);
  std::vector<PastDraw> draws;
  QDate date(2016, 1, 4);
  for (int i = 0; i < 1000; ++i) {
    std::vector<uint8_t> pool(49);
    for (int n = 0; n < 49; ++n) pool[n] = static_cast<uint8_t>(n + 1);
    // A partial shuffle: each of the first seven positions of 1..49 swaps with a position at or
    // after itself, so these seven numbers are distinct. Six of them, sorted, become the main
    // numbers and the seventh the complementary.
    for (int t = 0; t < 7; ++t) std::swap(pool[t], pool[t + static_cast<int>(random.draw() * (49 - t))]);
    PastDraw d;
    // Encoded as yyyymmdd. For example, 4 January 2016 gives 20160104. Steps then alternate
    // between +3 and +4 days.
    d.date = date.year() * 10000 + date.month() * 100 + date.day();
    std::copy(pool.begin(), pool.begin() + 6, d.numbers.begin());
    std::sort(d.numbers.begin(), d.numbers.begin() + 6);
    d.complementary = pool[6];
    d.extras[0] = static_cast<uint8_t>(random.draw() * 10);
    draws.push_back(d);
    date = date.addDays(i % 2 == 0 ? 3 : 4);
  }
  return draws;
}

struct ExampleHistory {
  QTemporaryDir dir;
  DrawHistory history;
  std::unique_ptr<QSettings> settings;
  // `dir` is declared first, so the folder exists before `history` opens a file in it and is
  // removed only after both other members are destroyed.
  ExampleHistory() {
    history.open(dir.filePath(QStringLiteral("historico.sqlite")));
    NullProgress progress;
    history.importDraws(game::kPrimitiva, ExampleDraws(), progress);
    settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("premios.ini")), QSettings::IniFormat);
  }
};

// A function-local static, built once on first call and shared by all four screens.
ExampleHistory& Example() {
  static ExampleHistory example;
  return example;
}

}  // namespace

QWidget* ShowHistory(ScreenContext& c) {
  auto* w = c.keep(std::make_unique<frmHistorico>(Example().history, Primitiva(), c.dialogs));
  w->show();
  ScreenContext::settle();
  return w;
}

QWidget* ShowImportPreview(ScreenContext& c) {
  const DrawShape shape = DrawShapeOf(Primitiva());
  std::vector<PastDraw> draws = ExampleDraws();
  // The preview only shows the first 30 draws.
  draws.resize(30);
  auto* w = c.keep(std::make_unique<frmImportarSorteos>(
      DrawsCsvText(draws, shape), shape, ExtraColumnTitle(Primitiva()), ExtraName(Primitiva())));
  w->show();
  ScreenContext::settle();
  return w;
}

// A 20-number system at n-2 with two filters, against the whole history.
QWidget* ShowBacktest(ScreenContext& c) {
  frmPrincipal& main = c.newMainWindow(false);
  for (int n : {2, 5, 9, 11, 14, 17, 20, 23, 25, 28, 31, 33, 36, 38, 40, 42, 44, 46, 47, 49})
    main.markNumber(n);
  ReductionOptions options = main.document().reductionOptions();
  options.Tipo = 2;
  options.ActivarCiclos = 0;
  main.document().setReductionOptions(options);
  // `filters` and `inputs` are static so that the objects passed to the window stay alive after
  // this function returns.
  static FilterSettings filters;
  filters = main.document().filters();
  SetEnabled(filters, FilterId::PARESIMPARES, true);
  for (int p = 2; p <= 4; ++p) filters.ParesActivos.flags[p] = 1;
  SetEnabled(filters, FilterId::SUMAS, true);
  filters.sumas[0] = {100, 200};
  main.document().setFilters(filters);
  main.computeSystem();
  ScreenContext::settle();
  static EvaluationInputs inputs;
  inputs = main.evaluationInputs();
  auto* w = c.keep(std::make_unique<frmComprobarSorteos>(inputs, Primitiva(), filters, Example().history,
                                                         *Example().settings, c.dialogs));
  w->show();
  // Each run is waited on before the next starts, so the picture shows both results finished.
  w->runBacktest();
  w->waitForRun();
  w->runFilterBacktest();
  w->waitForRun();
  ScreenContext::settle();
  return w;
}

QWidget* ShowHistoryStatistics(ScreenContext& c) {
  auto* w = c.keep(std::make_unique<frmEstadisticas>(Example().history.draws(game::kPrimitiva),
                                                     DrawShapeOf(Primitiva()),
                                                     QString::fromStdString(Primitiva().listText)));
  w->show();
  ScreenContext::settle();
  return w;
}

}  // namespace brontevaskil::screens

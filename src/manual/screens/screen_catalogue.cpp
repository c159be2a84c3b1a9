/*
 * Registers every picture of the manual. ScreenCatalogue pairs a file name and a caption with a
 * function that builds the window in the state the text describes and returns the widget. Each
 * builder creates its windows through keep or newMainWindow, so the ScreenContext owns them, fills
 * in the example data, and calls settle so pending events and any busy main window finish first.
 * ComputedExample is the shared recipe for the evaluation windows. Objects passed to windows are
 * function-local statics so that they outlive the builder.
 */
#include "manual/screens/screen_catalogue.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include "app/about/frm_acerca_de.h"
#include "app/common/app_settings.h"
#include "app/common/background_run.h"
#include "app/evaluation/frm_analisis.h"
#include "app/evaluation/frm_escrutar_simple.h"
#include "app/evaluation/frm_garantias_total.h"
#include "app/evaluation/game_odds_panel.h"
#include "app/filters/frm_filtros.h"
#include "app/main/frm_principal.h"
#include "app/reduction/frm_reduccion.h"
#include "app/reduction/frm_ventana_proceso.h"
#include "manual/screens/history_screens.h"
#include "model/random_source.h"
#include "reduction/lower_bound.h"

namespace brontevaskil::screens {

namespace {

// The guarantee list of the main window for K = 6.
const QStringList kLevelsK6 = {QStringLiteral("6 (n)"), QStringLiteral("5 (n-1)"), QStringLiteral("4 (n-2)"),
                               QStringLiteral("3 (n-3)"), QStringLiteral("2 (n-4)")};

// The example base of the manual's first chapter: ten numbers of the Primitiva.
const int kExampleNumbers[] = {3, 7, 12, 18, 23, 27, 31, 38, 42, 46};

QWidget* ShowMainWindowStart(ScreenContext& c) {
  return &c.newMainWindow(false);
}

QWidget* ShowMainWindowComputed(ScreenContext& c) {
  frmPrincipal& w = c.newMainWindow(false);
  for (int n : kExampleNumbers) w.markNumber(n);
  w.computeSystem();  // level n at 100 %: no reduction window
  // Settling after the computation lets the result show before the picture is taken.
  ScreenContext::settle();
  return &w;
}

QWidget* ShowMainWindowFixed(ScreenContext& c) {
  return &c.newMainWindow(true);
}

QWidget* ShowReductionOptions(ScreenContext& c) {
  static ReductionOptions options;  // the window edits it in place
  options.Tipo = 1;
  auto* w = c.keep(std::make_unique<frmReduccion>(options, kLevelsK6, 6));
  w->show();
  return w;
}

QWidget* ShowReductionWindow(ScreenContext& c) {
  auto* w = c.keep(std::make_unique<frmVentanaProceso>());
  // 210 is C(10, 6), the full system of the ten-number base. The status fields below fix a mid-run
  // state for the picture.
  w->start(6, 1, 210);
  RunStatus status;
  status.phase = RunPhase::Reducing;
  status.cycle = 4;
  status.betCount = 210;
  status.bestCount = 19;
  status.bestCycle = 3;
  status.percent = 62;
  // the full system of 10 numbers at n-1
  status.lowerBound = static_cast<int32_t>(
      CoverLowerBound({.v = 10, .k = 6, .level = 1, .percentage = 100, .count = 210, .distinct = 210}));
  w->showStatus(status);
  w->show();
  return w;
}

// The filter list over the example base, with even/odd and sums on.
QWidget* ShowFilterList(ScreenContext& c) {
  frmPrincipal& main = c.newMainWindow(false);
  for (int n : kExampleNumbers) main.markNumber(n);
  static FilterSettings settings;
  // The settings are static and persist between calls, so they are reset before the two filters
  // are switched on.
  ResetFilterSettings(settings);
  SetEnabled(settings, FilterId::PARESIMPARES, true);
  SetEnabled(settings, FilterId::SUMAS, true);
  static FilterWindowInputs inputs;
  inputs = MakeFilterWindowInputs(main.document().base(), main.document().eliminationCounts(),
                                  main.document().initialCount(), main.document().conditionedCount(),
                                  main.document().reducedCount());
  // A static is initialised only on the first call, so later calls keep the dialogs and opener of
  // the first context.
  static FilterWindowServices services{c.dialogs, c.opener};
  auto* w = c.keep(std::make_unique<frmFiltros>(settings, inputs, services));
  w->show();
  ScreenContext::settle();
  return w;
}

// The evaluation windows over the example base computed at level n-1.
frmPrincipal& ComputedExample(ScreenContext& c) {
  frmPrincipal& main = c.newMainWindow(false);
  for (int n : kExampleNumbers) main.markNumber(n);
  ReductionOptions options = main.document().reductionOptions();
  options.Tipo = 1;
  options.ActivarCiclos = 0;
  main.document().setReductionOptions(options);
  main.computeSystem();
  ScreenContext::settle();
  return main;
}

QWidget* ShowGuarantees(ScreenContext& c) {
  static EvaluationInputs inputs;
  inputs = ComputedExample(c).evaluationInputs();
  auto* w = c.keep(std::make_unique<frmGarantiasTOTAL>(inputs, c.dialogs, c.opener));
  w->show();
  ScreenContext::settle();
  // the table as the text describes it: computed, not empty
  w->calculate();
  // Blocks until the table is filled, so the following settle and the capture see finished
  // results.
  w->backgroundRun()->waitForFinished();
  ScreenContext::settle();
  return w;
}

// "Probabilidades en el juego" for twenty numbers of the Primitiva reduced at n-2, with the
// table and the budget chart computed.
QWidget* ShowGameOdds(ScreenContext& c) {
  frmPrincipal& main = c.newMainWindow(false);
  for (int n : {3, 5, 8, 11, 14, 17, 19, 22, 25, 27, 30, 33, 35, 38, 40, 42, 44, 46, 47, 49})
    main.markNumber(n);
  ReductionOptions options = main.document().reductionOptions();
  options.Tipo = 2;
  options.ActivarCiclos = 0;
  main.document().setReductionOptions(options);
  main.computeSystem();
  ScreenContext::settle();
  static EvaluationInputs inputs;
  inputs = main.evaluationInputs();
  auto* w = c.keep(std::make_unique<frmGarantiasTOTAL>(inputs, c.dialogs, c.opener));
  // Index 1 selects the second tab, which holds the odds panel. The chart run starts only after
  // the table run has finished.
  w->findChild<QTabWidget*>(QStringLiteral("tabGarantias"))->setCurrentIndex(1);
  GameOddsPanel* odds = w->oddsPanel();
  odds->calculate();
  odds->backgroundRun()->waitForFinished();
  odds->chartBudget();
  odds->backgroundRun()->waitForFinished();
  w->resize(1000, 900);
  w->show();
  ScreenContext::settle();
  return w;
}

QWidget* ShowAnalysis(ScreenContext& c) {
  static EvaluationInputs inputs;
  inputs = ComputedExample(c).evaluationInputs();
  inputs.base.attachExtras = false;  // the example attaches no extra numbers
  auto* w = c.keep(std::make_unique<frmAnalisis>(inputs, c.dialogs, c.opener));
  w->show();
  ScreenContext::settle();
  return w;
}

// The number groups window over the example base, its first group filled in.
QWidget* ShowNumberGroups(ScreenContext& c) {
  frmPrincipal& main = c.newMainWindow(false);
  for (int n : kExampleNumbers) main.markNumber(n);
  static FilterSettings settings;
  ResetFilterSettings(settings);
  // Members are indexed by the number itself. Group 0 holds 3, 7, 12 and 18, and hits 1 and 2 are
  // flagged.
  for (int n : {3, 7, 12, 18}) settings.grupos[0].members[static_cast<size_t>(n)] = 1;
  settings.grupos[0].aciertos.flags[1] = settings.grupos[0].aciertos.flags[2] = 1;
  static FilterWindowInputs inputs;
  inputs = MakeFilterWindowInputs(main.document().base(), main.document().eliminationCounts(),
                                  main.document().initialCount(), main.document().conditionedCount(),
                                  main.document().reducedCount());
  static FilterWindowServices services{c.dialogs, c.opener};
  std::unique_ptr<FilterWindow> window =
      CreateFilterWindow(FilterId::GRUPOS, settings, inputs, services, nullptr);
  auto* w = c.keep(std::move(window));
  w->show();
  ScreenContext::settle();
  return w;
}

QWidget* ShowScrutiny(ScreenContext& c) {
  static EvaluationInputs inputs;
  inputs = ComputedExample(c).evaluationInputs();
  inputs.base.attachExtras = false;
  static WinningDraw draw;
  draw.reset(6);
  // Five of these six numbers (3, 7, 12, 23 and 31) are in the example base, as is the
  // complementary 18; 44 is not.
  const uint8_t winning[] = {3, 7, 12, 23, 31, 44};
  for (int i = 0; i < 6; ++i) draw.numbers[static_cast<size_t>(i)] = winning[i];
  draw.complementary = 18;
  auto* w = c.keep(
      std::make_unique<frmEscrutarSimple>(inputs, draw, c.dialogs, c.opener, RandomSource::instance()));
  w->show();
  ScreenContext::settle();
  return w;
}

QWidget* ShowAboutBox(ScreenContext& c) {
  auto* w = c.keep(std::make_unique<frmAcercaDe>(QStringLiteral("7.0Z"), LoadMakerLinks(), c.opener));
  w->show();
  ScreenContext::settle();
  // The timer is stopped and the animation is advanced by hand a fixed 900 frames, so the frame
  // count does not depend on timing.
  w->frameTimer()->stop();
  // Let the stars drift into the window before the picture is taken.
  for (int frame = 0; frame < 900; ++frame) w->advance();
  return w;
}

}  // namespace

frmPrincipal& ScreenContext::newMainWindow(bool fixed) {
  // `fixed` selects both the edition name ("7.0Z Mini") and the fixed flag.
  const AppEdition edition{fixed ? QStringLiteral("7.0Z Mini") : QStringLiteral("7.0Z"), fixed};
  auto* w = keep(std::make_unique<frmPrincipal>(edition, dialogs, opener));
  w->show();
  settle();
  return *w;
}

void ScreenContext::settle() {
  // Twenty passes, each processing events for up to 10 ms, come before the busy check.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // The list is taken again after each wait: a run's own windows come and go meanwhile.
  const auto busyMain = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* main = qobject_cast<frmPrincipal*>(w); main && main->isBusy()) return true;
    return false;
  };
  // Polls every 5 ms until no top-level main window reports itself busy, then makes one last pass.
  while (busyMain()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  QCoreApplication::processEvents();
}

const std::vector<ScreenEntry>& ScreenCatalogue() {
  // Built once on first call. The order of the entries is the order of the list.
  static const std::vector<ScreenEntry> entries = {
      {QStringLiteral("principal_inicio.png"), QStringLiteral("ventana principal al empezar"),
       ShowMainWindowStart},
      {QStringLiteral("principal_calculado.png"),
       QStringLiteral("ventana principal tras Calcular 10 números"), ShowMainWindowComputed},
      {QStringLiteral("principal_mini.png"), QStringLiteral("ventana principal de la edición 7.0Z Mini"),
       ShowMainWindowFixed},
      {QStringLiteral("opciones_reduccion.png"), QStringLiteral("Opciones de Reducción"),
       ShowReductionOptions},
      {QStringLiteral("ventana_reduccion.png"), QStringLiteral("Reduciendo..."), ShowReductionWindow},
      {QStringLiteral("lista_filtros.png"), QStringLiteral("FILTROS DE CONDICIONES"), ShowFilterList},
      {QStringLiteral("garantias.png"), QStringLiteral("Cálculo de Garantías y de Porcentajes"),
       ShowGuarantees},
      {QStringLiteral("probabilidades.png"), QStringLiteral("Probabilidades en el juego"), ShowGameOdds},
      {QStringLiteral("analisis.png"), QStringLiteral("Análisis"), ShowAnalysis},
      {QStringLiteral("grupos_numeros.png"), QStringLiteral("GRUPOS DE NUMEROS"), ShowNumberGroups},
      {QStringLiteral("escrutador.png"), QStringLiteral("ESCRUTADOR SIMPLE"), ShowScrutiny},
      {QStringLiteral("acerca_de.png"), QStringLiteral("Acerca de ..."), ShowAboutBox},
      {QStringLiteral("historico.png"), QStringLiteral("Histórico de sorteos"), ShowHistory},
      {QStringLiteral("importar_sorteos.png"), QStringLiteral("Importar sorteos"), ShowImportPreview},
      {QStringLiteral("comprobar_sorteos.png"), QStringLiteral("Comprobar en sorteos pasados"), ShowBacktest},
      {QStringLiteral("estadisticas_historico.png"), QStringLiteral("Estadísticas del histórico"),
       ShowHistoryStatistics},
  };
  return entries;
}

}  // namespace brontevaskil::screens

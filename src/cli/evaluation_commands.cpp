// brontevaskil-cli guarantees, scrutiny and analysis: evaluate a system (a bet file, or the
// system computed from the base) as the evaluation windows do, and print the window's text
// or one JSON object.
#include <algorithm>
#include "i18n/number_format.h"

#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "cli/cli_setup.h"
#include "cli/cli_stdin.h"
#include "cli/evaluated_system.h"
#include "evaluation/analysis.h"
#include "evaluation/evaluation_json.h"
#include "evaluation/guarantee_engine.h"
#include "evaluation/guarantee_texts.h"
#include "evaluation/scrutiny.h"
#include "model/extra_numbers.h"
#include "pipeline/compute_system.h"

namespace brontevaskil::cli {

namespace {

// Shared by all three commands; PrepareSystem reads it to choose between a bet file and the
// computed reduction.
const OptionSpec kBetsOption{
    "--bets", "FICHERO",
    "Evalúa las apuestas de ese fichero (- lee la entrada estándar) en lugar de calcularlas"};
const OptionSpec kJsonOption{"--json", "", "Escribe el resultado como un objeto JSON (campos en el manual)"};

// Only this spec lists --import, which PrepareSystem reads and the imported basis needs.
const CommandSpec kGuaranteesSpec{
    "guarantees",
    "guarantees BASE.xml [--bets FICHERO|-] [--import APUESTAS.txt|-] [--basis "
    "full|conditioned|imported|hits:M] "
    "[--json]",
    "Tabla de garantías de las apuestas, como la ventana de garantías.",
    {kBetsOption,
     {"--import", "APUESTAS.txt",
      "Importa las apuestas de la base de ese fichero (- lee la entrada estándar)"},
     {"--basis", "full|conditioned|imported|hits:M",
      "Sorteos de la garantía: sistema total (por defecto), condicionado, importado o M aciertos (1 a 6)"},
     kJsonOption},
    "Evalúa las apuestas reducidas que da el cálculo de la base (o las de --bets) e imprime las\n"
    "líneas del cuadro de texto de la ventana. --bets - y --import - no pueden ir juntas: la\n"
    "entrada estándar se lee una sola vez."};
const CommandSpec kScrutinySpec{
    "scrutiny",
    "scrutiny BASE.xml [--bets FICHERO|-] [--reintegro R] [--extras A[,B]] [--json]",
    "Escruta las apuestas frente a la combinación ganadora de la base.",
    {kBetsOption,
     {"--reintegro", "R", "El reintegro sorteado (0 a 9)"},
     {"--extras", "A[,B]", "Las estrellas, el número clave o el caballo sorteados"},
     kJsonOption},
    "Imprime el resumen de premios: apuestas por número de aciertos, 5+C, reintegros y, cuando\n"
    "las apuestas llevan estrellas o número clave, aciertos con ellos."};
const CommandSpec kAnalysisSpec{
    "analysis",
    "analysis BASE.xml [--bets FICHERO|-] [--json]",
    "Análisis de frecuencias de los números de las apuestas.",
    {kBetsOption, kJsonOption},
    "Imprime las veces que sale cada número, como el informe de la ventana de análisis."};

// These separators for the text output are taken from the number format constants.
std::string GroupSeparator() {
  return kThousandsSeparator;
}
std::string DecimalSeparator() {
  return kDecimalSeparator;
}

// Arguments are parsed and checked before the base is opened, so a usage error never loads
// anything.
int RunGuarantees(const QStringList& args) {
  Arguments a(args, kGuaranteesSpec.options);
  if (!a.ok()) return UsageError(a.error(), kGuaranteesSpec);
  // Both options may read standard input, which can be consumed only once, so asking for it twice
  // is refused before anything is read.
  if (IsStandardInput(a.value(QStringLiteral("--bets"))) &&
      IsStandardInput(a.value(QStringLiteral("--import"))))
    return UsageError(QStringLiteral("La entrada estándar sólo se puede leer una vez: --bets - o --import -"),
                      kGuaranteesSpec);
  if (const QString bad = a.operandsError({QStringLiteral("BASE")}); !bad.isEmpty())
    return UsageError(bad, kGuaranteesSpec);
  // Without --basis, the full system is the basis. hits:M takes the text after the five-character
  // prefix, so hits:4 gives level 4, while hits:0, hits:7 and hits:x are usage errors.
  const QString basisText = a.has(QStringLiteral("--basis")) ? a.value(QStringLiteral("--basis")) : "full";
  GuaranteeBasis basis;
  if (basisText == QStringLiteral("full")) {
    basis.kind = GuaranteeBasisKind::FullSystem;
  } else if (basisText == QStringLiteral("conditioned")) {
    basis.kind = GuaranteeBasisKind::Conditioned;
  } else if (basisText == QStringLiteral("imported")) {
    basis.kind = GuaranteeBasisKind::Imported;
    // The imported basis needs bets imported into the base, so it is refused without --import.
    if (!a.has(QStringLiteral("--import")))
      return UsageError(QStringLiteral("--basis imported necesita --import"), kGuaranteesSpec);
  } else if (basisText.startsWith(QStringLiteral("hits:"))) {
    bool ok = false;
    basis.kind = GuaranteeBasisKind::HitsLevel;
    basis.hitsLevel = basisText.mid(5).toInt(&ok);
    if (!ok || basis.hitsLevel < 1 || basis.hitsLevel > 6)
      return UsageError(QStringLiteral("hits:M necesita M de 1 a 6"), kGuaranteesSpec);
  } else {
    return UsageError(QStringLiteral("--basis no reconocida: ") + basisText, kGuaranteesSpec);
  }

  // Guarantees need no extras, so PrepareExtras is not called here.
  System s;
  if (!PrepareSystem(a, s)) return kExitError;
  const int k = s.loaded.setup.base.k;
  // The basis points into s, so s must outlive the calculation.
  basis.numberList = s.numberList;
  basis.conditioned = &s.conditioned;
  basis.imported = &s.loaded.document.imported();
  NullProgress progress;
  const GuaranteeResult result = CalculateGuarantees(basis, s.evaluated, k, progress);
  // A missing table means the calculation failed; its error joins the messages and the run fails.
  if (!result.table) {
    s.messages.push_back(result.error);
    PrintMessages(s.messages);
    return kExitError;
  }
  if (a.has(QStringLiteral("--json")))
    return Finish(WithJsonHead("guarantees", GuaranteesJson(*result.table)) + "\n", s.messages);
  // For hits:M, the view is built for M hits instead of k, and the top visible row follows from
  // the basis kind and level.
  const bool hits = basis.kind == GuaranteeBasisKind::HitsLevel;
  const int top = TopVisibleRow(hits, basis.hitsLevel);
  const GuaranteeView view =
      BuildGuaranteeView(*result.table, hits ? basis.hitsLevel : k, top, DecimalSeparator());
  return Finish(GuaranteeSummary(view), s.messages);
}

int RunScrutiny(const QStringList& args) {
  Arguments a(args, kScrutinySpec.options);
  // The default of -1 means no reintegro was given. Values 0 to 9 replace the base's drawn
  // reintegro below.
  const long long reintegro = a.number(QStringLiteral("--reintegro"), -1, 0, 9);
  if (!a.ok()) return UsageError(a.error(), kScrutinySpec);
  if (const QString bad = a.operandsError({QStringLiteral("BASE")}); !bad.isEmpty())
    return UsageError(bad, kScrutinySpec);

  System s;
  if (!PrepareSystem(a, s)) return kExitError;
  const BaseSetup& setup = s.loaded.setup;
  std::vector<uint8_t> extras;
  bool attached = false;
  if (!PrepareExtras(s, extras, attached)) return kExitError;
  const EvaluationSetup game = SetupOf(s.loaded);

  // The game's rules decide complementary mode, reintegro counting and how many extra hits count.
  ScrutinyInput in;
  in.bets = &s.evaluated;
  in.k = setup.base.k;
  in.complementaryMode = game.prizes.complementaryMode;
  in.countReintegros = game.prizes.withReintegro;
  in.extraHitsMax = game.prizes.extraHitsMax();
  in.sharedExtra = game.sharedExtra;
  in.extras = &extras;
  // Each comma-separated value must be an integer within the game's extra range, with at most
  // extraCount values. With two extras allowed, --extras 3,11 fills slots 0 and 1 when both lie in
  // range, and a third value is refused.
  if (a.has(QStringLiteral("--extras"))) {
    const QStringList given = a.value(QStringLiteral("--extras")).split(QLatin1Char(','));
    for (int e = 0; e < given.size(); ++e) {
      bool ok = false;
      const int value = given[e].trimmed().toInt(&ok);
      if (!ok || e >= game.draw.extraCount || value < game.draw.extraFirst || value > game.draw.extraLast)
        return UsageError(QStringLiteral("--extras: ") + a.value(QStringLiteral("--extras")) +
                              QStringLiteral(" no son extras de este juego"),
                          kScrutinySpec);
      in.drawnExtras[static_cast<size_t>(e)] = static_cast<uint8_t>(value);
    }
  }
  // Marked numbers are the base draw's nonzero entries among the first k, capped at kMaxK.
  std::vector<uint8_t> marked;
  for (int i = 0; i < std::min<int>(setup.base.k, kMaxK); ++i)
    if (setup.draw.numbers[i] != 0) marked.push_back(setup.draw.numbers[i]);
  in.draw = setup.draw;
  if (reintegro >= 0) in.draw.reintegro = static_cast<uint8_t>(reintegro);
  Message warning;
  // The winning draw is checked before scrutiny; a failing check adds its warning and ends the run
  // with an error.
  if (!ValidateWinningDraw(marked, setup.base.k, in.complementaryMode, setup.draw.complementary, in.draw,
                           warning)) {
    s.messages.push_back(warning);
    PrintMessages(s.messages);
    return kExitError;
  }
  const ScrutinyResult result = ScrutinizeBets(in);
  if (!result.ok) {
    s.messages.push_back(result.error);
    PrintMessages(s.messages);
    return kExitError;
  }
  if (a.has(QStringLiteral("--json")))
    return Finish(WithJsonHead("scrutiny", ScrutinyJson(result.counts, in.k, game.prizes)) + "\n",
                  s.messages);
  // The text output groups its counts with the thousands separator.
  return Finish(PrizeSummaryText(in, result.counts, GroupSeparator()), s.messages);
}

// Same preparation as scrutiny, without the draw: the system, then its extras, then the frequency
// count.
int RunAnalysis(const QStringList& args) {
  Arguments a(args, kAnalysisSpec.options);
  if (!a.ok()) return UsageError(a.error(), kAnalysisSpec);
  if (const QString bad = a.operandsError({QStringLiteral("BASE")}); !bad.isEmpty())
    return UsageError(bad, kAnalysisSpec);

  System s;
  if (!PrepareSystem(a, s)) return kExitError;
  std::vector<uint8_t> extras;
  bool attached = false;
  if (!PrepareExtras(s, extras, attached)) return kExitError;
  const BaseCombination& base = s.loaded.setup.base;
  // Extras are counted only when attached; otherwise a null pointer is passed.
  const AnalysisResult result = CountNumbers(s.evaluated, base.k, attached ? &extras : nullptr);
  if (!result.ok) {
    s.messages.push_back(result.error);
    PrintMessages(s.messages);
    return kExitError;
  }
  if (a.has(QStringLiteral("--json")))
    return Finish(WithJsonHead("analysis", AnalysisJson(result.counts)) + "\n", s.messages);
  AnalysisReportInput report;
  report.counts = &result.counts;
  report.decimalSeparator = DecimalSeparator();
  report.highestNumber = base.highestNumber;
  // With extras, the report gets the extras caption and which of the kAnalysisExtras extra columns
  // are shown, copied slot by slot.
  if (attached) {
    report.showExtras = true;
    report.extrasTitle = s.loaded.document.extrasCaption();
    const auto shown = s.loaded.document.extrasShown();
    for (int d = 0; d < kAnalysisExtras; ++d) report.extraShown[d] = shown[static_cast<size_t>(d)];
  }
  return Finish(AnalysisReportText(report), s.messages);
}

}  // namespace

// Each command is registered under its name with its spec and runner.
BRONTEVASKIL_CLI_REGISTER(guarantees, kGuaranteesSpec, RunGuarantees);
BRONTEVASKIL_CLI_REGISTER(scrutiny, kScrutinySpec, RunScrutiny);
BRONTEVASKIL_CLI_REGISTER(analysis, kAnalysisSpec, RunAnalysis);

}  // namespace brontevaskil::cli

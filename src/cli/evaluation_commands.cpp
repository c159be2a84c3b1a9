// brontevaskil-cli guarantees, scrutiny and analysis: evaluate a system (a bet file, or the
// system computed from the base) as the evaluation windows do, and print the window's text
// or one JSON object.
#include <QLocale>
#include <algorithm>

#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_output.h"
#include "cli/cli_setup.h"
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

const char* const kGuaranteesUsage =
    "guarantees BASE.xml [--bets FILE] [--import BETS.txt] [--basis full|conditioned|imported|hits:M] "
    "[--json]";
const char* const kScrutinyUsage = "scrutiny BASE.xml [--bets FILE] [--reintegro R] [--json]";
const char* const kAnalysisUsage = "analysis BASE.xml [--bets FILE] [--json]";

std::string GroupSeparator() {
  return QLocale().groupSeparator().toStdString();
}
std::string DecimalSeparator() {
  return QLocale().decimalPoint().toStdString();
}

int RunGuarantees(const QStringList& args) {
  Arguments a(args, {QStringLiteral("--bets"), QStringLiteral("--import"), QStringLiteral("--basis")},
              {QStringLiteral("--json")});
  if (!a.ok()) return UsageError(a.error(), kGuaranteesUsage);
  if (a.positional().size() != 1)
    return UsageError(QStringLiteral("Falta el fichero BASE"), kGuaranteesUsage);
  const QString basisText = a.has(QStringLiteral("--basis")) ? a.value(QStringLiteral("--basis")) : "full";
  GuaranteeBasis basis;
  if (basisText == QStringLiteral("full")) {
    basis.kind = GuaranteeBasisKind::FullSystem;
  } else if (basisText == QStringLiteral("conditioned")) {
    basis.kind = GuaranteeBasisKind::Conditioned;
  } else if (basisText == QStringLiteral("imported")) {
    basis.kind = GuaranteeBasisKind::Imported;
    if (!a.has(QStringLiteral("--import")))
      return UsageError(QStringLiteral("--basis imported necesita --import"), kGuaranteesUsage);
  } else if (basisText.startsWith(QStringLiteral("hits:"))) {
    bool ok = false;
    basis.kind = GuaranteeBasisKind::HitsLevel;
    basis.hitsLevel = basisText.mid(5).toInt(&ok);
    if (!ok || basis.hitsLevel < 1 || basis.hitsLevel > 6)
      return UsageError(QStringLiteral("hits:M necesita M de 1 a 6"), kGuaranteesUsage);
  } else {
    return UsageError(QStringLiteral("--basis no reconocida: ") + basisText, kGuaranteesUsage);
  }

  System s;
  if (!PrepareSystem(a, s)) return kExitError;
  const int k = s.loaded.setup.base.k;
  basis.numberList = s.numberList;
  basis.conditioned = &s.conditioned;
  basis.imported = &s.loaded.document.imported();
  NullProgress progress;
  const GuaranteeResult result = CalculateGuarantees(basis, s.evaluated, k, progress);
  if (!result.table) {
    s.messages.push_back(result.error);
    PrintMessages(s.messages);
    return kExitError;
  }
  if (a.has(QStringLiteral("--json"))) return Finish(GuaranteesJson(*result.table) + "\n", s.messages);
  const bool hits = basis.kind == GuaranteeBasisKind::HitsLevel;
  const int top = TopVisibleRow(hits, basis.hitsLevel);
  const GuaranteeView view =
      BuildGuaranteeView(*result.table, hits ? basis.hitsLevel : k, top, DecimalSeparator());
  return Finish(GuaranteeSummary(view), s.messages);
}

int RunScrutiny(const QStringList& args) {
  Arguments a(args, {QStringLiteral("--bets"), QStringLiteral("--reintegro")}, {QStringLiteral("--json")});
  const long long reintegro = a.number(QStringLiteral("--reintegro"), -1, 0, 9);
  if (!a.ok()) return UsageError(a.error(), kScrutinyUsage);
  if (a.positional().size() != 1) return UsageError(QStringLiteral("Falta el fichero BASE"), kScrutinyUsage);

  System s;
  if (!PrepareSystem(a, s)) return kExitError;
  const BaseSetup& setup = s.loaded.setup;
  std::vector<uint8_t> extras;
  bool attached = false;
  if (!PrepareExtras(s, extras, attached)) return kExitError;

  ScrutinyInput in;
  in.bets = &s.evaluated;
  in.k = setup.base.k;
  in.complementaryMode = ComplementaryMode(setup.base);
  in.countReintegros = in.complementaryMode && attached;
  in.extras = &extras;
  std::vector<uint8_t> marked;
  for (int i = 0; i < std::min<int>(setup.base.k, kMaxK); ++i)
    if (setup.draw.numbers[i] != 0) marked.push_back(setup.draw.numbers[i]);
  in.draw = setup.draw;
  if (reintegro >= 0) in.draw.reintegro = static_cast<uint8_t>(reintegro);
  Message warning;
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
  if (a.has(QStringLiteral("--json"))) return Finish(ScrutinyJson(result.counts, in.k) + "\n", s.messages);
  return Finish(PrizeSummaryText(in, result.counts, GroupSeparator()), s.messages);
}

int RunAnalysis(const QStringList& args) {
  Arguments a(args, {QStringLiteral("--bets")}, {QStringLiteral("--json")});
  if (!a.ok()) return UsageError(a.error(), kAnalysisUsage);
  if (a.positional().size() != 1) return UsageError(QStringLiteral("Falta el fichero BASE"), kAnalysisUsage);

  System s;
  if (!PrepareSystem(a, s)) return kExitError;
  std::vector<uint8_t> extras;
  bool attached = false;
  if (!PrepareExtras(s, extras, attached)) return kExitError;
  const BaseCombination& base = s.loaded.setup.base;
  const AnalysisResult result = CountNumbers(s.evaluated, base.k, attached ? &extras : nullptr);
  if (!result.ok) {
    s.messages.push_back(result.error);
    PrintMessages(s.messages);
    return kExitError;
  }
  if (a.has(QStringLiteral("--json"))) return Finish(AnalysisJson(result.counts) + "\n", s.messages);
  AnalysisReportInput report;
  report.counts = &result.counts;
  report.decimalSeparator = DecimalSeparator();
  report.highestNumber = base.highestNumber;
  if (attached) {
    const auto type = s.loaded.catalogue.find(base.gameType);
    report.showExtras = true;
    report.extrasTitle = type ? type->extrasCaption : kDefaultExtrasCaption;
    if (type && type->hasExtras)
      for (int d = type->extrasFirst; d <= type->extrasLast && d < kAnalysisExtras; ++d)
        report.extraShown[d] = true;
  }
  return Finish(AnalysisReportText(report), s.messages);
}

}  // namespace

BRONTEVASKIL_CLI_COMMAND(guarantees, kGuaranteesUsage, RunGuarantees);
BRONTEVASKIL_CLI_COMMAND(scrutiny, kScrutinyUsage, RunScrutiny);
BRONTEVASKIL_CLI_COMMAND(analysis, kAnalysisUsage, RunAnalysis);

}  // namespace brontevaskil::cli

// brontevaskil-cli holes: the draws a system misses at a guarantee level, grouped, with
// examples, as the "Agujeros" tab of the guarantees window shows them.
#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "cli/evaluated_system.h"
#include "cli/system_check_setup.h"
#include "evaluation/holes.h"

namespace brontevaskil::cli {

namespace {

const CommandSpec kHolesSpec{
    "holes",
    "holes BASE.xml --bets FICHERO [--level n-L] [--hits M] [--json]",
    "Agujeros de un sistema: los sorteos en que no llega a la garantía.",
    {{"--bets", "FICHERO", "Las apuestas del sistema (- lee la entrada estándar)"},
     {"--level", kLevelPlaceholder, "La garantía: n, n-1 ... n-4 (por defecto, la de la base)"},
     {"--hits", "M", "Sorteos con M aciertos entre los números marcados (por defecto K)"},
     {"--json", "", "Escribe el resultado como un objeto JSON (campos en el manual)"}},
    "Los sorteos son todas las combinaciones de los números marcados o, con filtros activados en\n"
    "una base desde cero, las apuestas que dejan los filtros."};

// Groups are written with their counts only. Their examples are gathered into one separate
// top-level "examples" array, each tagged with its group's bestHits so that a reader can match it
// back to the group.
std::string HolesJson(const HolesResult& r) {
  std::string out =
      "{\"bets\":" + std::to_string(r.bets) + ",\"level\":" + std::to_string(r.level) +
      ",\"hitsDrawn\":" + std::to_string(r.hitsDrawn) + ",\"required\":" + std::to_string(r.required) +
      ",\"conditioned\":" + (r.conditioned ? "true" : "false") + ",\"draws\":" + std::to_string(r.draws) +
      ",\"holes\":" + std::to_string(r.holes) + ",\"grouped\":" + std::to_string(r.grouped) + ",\"groups\":[";
  std::string examples;
  for (size_t i = 0; i < r.groups.size(); ++i) {
    const HoleGroup& g = r.groups[i];
    out += std::string(i ? "," : "") + "{\"bestHits\":" + std::to_string(g.bestHits) +
           ",\"closestBets\":" + std::to_string(g.closestBets) + ",\"holes\":" + std::to_string(g.holes) +
           "}";
    for (const HoleExample& e : g.examples)
      examples += std::string(examples.empty() ? "" : ",") + "{\"draw\":" + JsonNumbers(e.draw) +
                  ",\"closest\":" + JsonNumbers(e.closest) + ",\"bestHits\":" + std::to_string(g.bestHits) +
                  "}";
  }
  return out + "],\"examples\":[" + examples + "]}";
}

int RunHoles(const QStringList& args) {
  Arguments a(args, kHolesSpec.options);
  // Read before a.ok() is tested. The allowed range is 1 to 12, and when "--hits" is absent the
  // value is 0 and goes to CountHoles as it is.
  const long long hits = a.number(QStringLiteral("--hits"), 0, 1, 12);
  if (!a.ok()) return UsageError(a.error(), kHolesSpec);
  CheckedSystem checked;
  // OpenCheckedSystem loads the base, the bets, the level and the draws to check. Any code other
  // than kExitOk is returned unchanged.
  if (const int code = OpenCheckedSystem(a, kHolesSpec, checked); code != kExitOk) return code;
  CheckedBase& base = checked.base;
  const int level = checked.level;
  const BetTable& bets = checked.bets;
  const CheckDraws& draws = checked.draws;
  HolesInput in;
  in.bets = &bets;
  in.numberList = draws.numberList;
  in.k = base.loaded.setup.base.k;
  in.level = level;
  in.hitsDrawn = static_cast<int>(hits);
  // The filtered draws are passed only when filters leave a set of draws. A null pointer means the
  // draws are every combination of the marked numbers.
  in.conditioned = draws.conditioned ? &draws.draws : nullptr;
  NullProgress quiet;
  const HolesResult r = CountHoles(in, quiet);
  // Warnings are added to the messages before the result is checked, so they are printed along
  // with an error too.
  base.messages.insert(base.messages.end(), r.warnings.begin(), r.warnings.end());
  if (!r.ok()) {
    base.messages.push_back(r.error);
    PrintMessages(base.messages);
    return kExitError;
  }
  if (a.has(QStringLiteral("--json")))
    return Finish(WithJsonHead("holes", HolesJson(r)) + "\n", base.messages);
  std::string text = HolesReportText(r);
  // Every '\r' is removed from the report text, so the command writes plain "\n" line ends.
  std::erase(text, '\r');
  return Finish(text, base.messages);
}

}  // namespace

BRONTEVASKIL_CLI_REGISTER(holes, kHolesSpec, RunHoles);

}  // namespace brontevaskil::cli

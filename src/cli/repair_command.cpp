// brontevaskil-cli repair: the fewest bets to add so that a system reaches the guarantee
// level in every draw again, every bet of it kept; writes the added bets (or, with --all,
// the whole mended system).
#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "cli/evaluated_system.h"
#include "cli/system_check_setup.h"
#include "model/system_positions.h"
#include "reduction/repair/repair_system.h"

namespace brontevaskil::cli {

namespace {

// The search after the greedy choice ends at the latest after this many seconds.
constexpr double kSearchSeconds = 30;

const CommandSpec kRepairSpec{
    "repair",
    "repair BASE.xml --bets FICHERO [--level n-L] --out NUEVAS.txt [--all] [--json]",
    "Repara un sistema: añade las menos apuestas posibles para que cumpla la garantía en todos los sorteos.",
    {{"--bets", "FICHERO", "Las apuestas del sistema (- lee la entrada estándar)"},
     {"--level", kLevelPlaceholder, "La garantía: n, n-1 ... n-4 (por defecto, la de la base)"},
     {"--out", "NUEVAS.txt", "Fichero donde escribir las apuestas añadidas"},
     {"--all", "", "Escribe el sistema entero reparado (las apuestas de antes y las añadidas)"},
     {"--json", "", "Escribe el resultado como un objeto JSON (campos en el manual)"}},
    "Las apuestas del sistema no cambian: --out recibe sólo las nuevas, las que hay que jugar además.\n"
    "Si el sistema ya cumple la garantía en todos los sorteos no se escribe ningún fichero."};

int RunRepair(const QStringList& args) {
  Arguments a(args, kRepairSpec.options);
  if (!a.ok()) return UsageError(a.error(), kRepairSpec);
  // "--out" is required, and it is checked before the base and bets are loaded.
  if (!a.has(QStringLiteral("--out"))) return UsageError(QStringLiteral("Falta --out FICHERO"), kRepairSpec);
  CheckedSystem checked;
  if (const int code = OpenCheckedSystem(a, kRepairSpec, checked); code != kExitOk) return code;
  CheckedBase& base = checked.base;
  const int level = checked.level;
  const BetTable& bets = checked.bets;
  const CheckDraws& draws = checked.draws;
  const int k = base.loaded.setup.base.k;
  const SystemPositions system = ToSystemPositions(bets, k, draws.numberList);
  if (!system.ok()) {
    base.messages.push_back(system.error);
    PrintMessages(base.messages);
    return kExitError;
  }
  // A warning from the mapping is kept and the repair goes on; only an error stops it.
  if (!system.warning.empty()) base.messages.push_back(system.warning);
  NullProgress quiet;
  const auto v = static_cast<int>(draws.numberList.size());
  // The search after the greedy choice is bounded by kSearchSeconds, 30 seconds.
  RepairInputs in{draws.draws,
                  draws.draws.count(),
                  system.positions,
                  v,
                  k,
                  static_cast<GuaranteeLevel>(level),
                  1,
                  kSearchSeconds,
                  quiet};
  const RepairResult r = RepairSystem(in);
  if (!r.ok()) {
    base.messages.push_back(r.error);
    PrintMessages(base.messages);
    return kExitError;
  }
  // A system that already reaches the level everywhere writes no file, not even an empty one. A
  // message says so instead.
  if (r.nothingToMend) {
    base.messages.push_back(NothingToMendMessage());
  } else {
    // The added bets come back as positions and are turned into the marked numbers they stand for.
    BetTable written = NumbersOf(r.added, draws.numberList);
    if (a.has(QStringLiteral("--all"))) {
      BetTable all = bets;
      // With --all, the original bets are copied first and the added ones are appended, numbered
      // from 1. For example, 20 bets and 3 added give 23. The swap leaves the whole system in
      // written.
      for (int32_t b = 1; b <= written.count(); ++b) all.append(written.bet(b));
      written.swap(all);
    }
    // WriteBets reports its own failure in the messages.
    if (!WriteBets(a.value(QStringLiteral("--out")), written, base.messages)) return kExitError;
  }
  if (a.has(QStringLiteral("--json"))) {
    const std::string json =
        "{\"bets\":" + std::to_string(bets.count()) + ",\"level\":" + std::to_string(level) +
        ",\"draws\":" + std::to_string(draws.draws.count()) +
        ",\"holesBefore\":" + std::to_string(r.holesBefore) + ",\"added\":" + std::to_string(r.addedCount) +
        ",\"greedy\":" + std::to_string(r.greedyCount) +
        ",\"nothingToMend\":" + (r.nothingToMend ? "true" : "false") + "}";
    return Finish(WithJsonHead("repair", json) + "\n", base.messages);
  }
  std::string text = "Agujeros antes: " + std::to_string(r.holesBefore) + "\n";
  // The file is named only when something was written; holesBefore is always shown.
  if (!r.nothingToMend)
    text += "Apuestas añadidas: " + std::to_string(r.addedCount) + " (escritas en " +
            a.value(QStringLiteral("--out")).toStdString() + ")\n";
  return Finish(text, base.messages);
}

}  // namespace

BRONTEVASKIL_CLI_REGISTER(repair, kRepairSpec, RunRepair);

}  // namespace brontevaskil::cli

// brontevaskil-cli redundant: the bets a system does not need for the draws it reaches at a
// guarantee level (repeated bets, bets dominated by others); --out writes the bets kept.
#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "cli/evaluated_system.h"
#include "cli/system_check_setup.h"
#include "model/system_positions.h"
#include "reduction/repair/redundant_bets.h"

namespace brontevaskil::cli {

namespace {

const CommandSpec kRedundantSpec{
    "redundant",
    "redundant BASE.xml --bets FICHERO [--level n-L] [--out QUEDAN.txt] [--json]",
    "Quita las apuestas sobrantes: las que ningún sorteo necesita para la garantía.",
    {{"--bets", "FICHERO", "Las apuestas del sistema (- lee la entrada estándar)"},
     {"--level", kLevelPlaceholder, "La garantía: n, n-1 ... n-4 (por defecto, la de la base)"},
     {"--out", "QUEDAN.txt", "Fichero donde escribir las apuestas que quedan"},
     {"--json", "", "Escribe el resultado como un objeto JSON (campos en el manual)"}},
    "Cada sorteo que el sistema cubría sigue cubierto: la garantía y su porcentaje no cambian."};

int RunRedundant(const QStringList& args) {
  Arguments a(args, kRedundantSpec.options);
  if (!a.ok()) return UsageError(a.error(), kRedundantSpec);
  CheckedSystem checked;
  if (const int code = OpenCheckedSystem(a, kRedundantSpec, checked); code != kExitOk) return code;
  CheckedBase& base = checked.base;
  const int level = checked.level;
  const BetTable& bets = checked.bets;
  const CheckDraws& draws = checked.draws;
  const int k = base.loaded.setup.base.k;
  // Bet numbers are mapped to positions in the list of marked numbers. When that fails, its
  // message ends the command.
  const SystemPositions system = ToSystemPositions(bets, k, draws.numberList);
  if (!system.ok()) {
    base.messages.push_back(system.error);
    PrintMessages(base.messages);
    return kExitError;
  }
  NullProgress quiet;
  // v is how many numbers are marked, the range the positions lie in.
  const auto v = static_cast<int>(draws.numberList.size());
  const RedundantResult r = FindRedundantBets(
      {draws.draws, draws.draws.count(), system.positions, v, k, static_cast<GuaranteeLevel>(level), quiet});
  if (!r.ok()) {
    base.messages.push_back(r.error);
    PrintMessages(base.messages);
    return kExitError;
  }
  if (a.has(QStringLiteral("--out"))) {
    // The kept bets are copied into a new table with the same k, in Number coding. The values in
    // r.kept index the original table through bets.bet().
    BetTable kept(k, BetCoding::Number);
    for (const int32_t b : r.kept) kept.append(bets.bet(b));
    // WriteBets adds its own message on failure, so only the exit code is returned here.
    if (!WriteBets(a.value(QStringLiteral("--out")), kept, base.messages)) return kExitError;
  }
  if (a.has(QStringLiteral("--json"))) {
    std::string list;
    // The removed bets are listed as the numbers bets.bet() takes, joined by commas, and the plain
    // text prints the same numbers.
    for (const int32_t b : r.removed) list += (list.empty() ? "" : ",") + std::to_string(b);
    const std::string json =
        "{\"bets\":" + std::to_string(bets.count()) + ",\"level\":" + std::to_string(level) +
        ",\"removed\":" + std::to_string(r.removed.size()) + ",\"kept\":" + std::to_string(r.kept.size()) +
        ",\"removedBets\":[" + list + "]}";
    return Finish(WithJsonHead("redundant", json) + "\n", base.messages);
  }
  std::string text = "Apuestas sobrantes: " + std::to_string(r.removed.size()) + " de " +
                     std::to_string(bets.count()) + "\n";
  for (const int32_t b : r.removed) text += "Apuesta " + std::to_string(b) + "\n";
  return Finish(text, base.messages);
}

}  // namespace

BRONTEVASKIL_CLI_REGISTER(redundant, kRedundantSpec, RunRedundant);

}  // namespace brontevaskil::cli

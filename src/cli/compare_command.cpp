// brontevaskil-cli compare: two systems of the same base side by side, as the "Comparar
// sistemas" window shows them.
#include <QSettings>
#include <cstdio>

#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "cli/cli_stdin.h"
#include "cli/evaluated_system.h"
#include "cli/system_check_setup.h"
#include "evaluation/compare_systems.h"
#include "evaluation/evaluation_setup.h"
#include "evaluation/prize_table.h"
#include "files/prize_settings.h"
#include "history/draw_history.h"

namespace brontevaskil::cli {

namespace {

// The options table drives both the parser in RunCompare and this command's help; --bets is given
// once per system.
const CommandSpec kCompareSpec{
    "compare",
    "compare BASE.xml --bets A.txt --bets B.txt [--db RUTA] [--json]",
    "Compara dos sistemas de la misma base: apuestas y coste, garantías, probabilidades y sorteos pasados.",
    {{"--bets", "FICHERO",
      "Un sistema; se da dos veces, primero el A y luego el B (- lee la entrada estándar)"},
     {"--db", "RUTA", "La base de datos de sorteos pasados: añade los totales de cada sistema sobre ellos"},
     {"--json", "", "Escribe el resultado como un objeto JSON (campos en el manual)"}},
    "Las garantías son sobre todas las combinaciones de los números marcados de la base; las\n"
    "probabilidades, sobre todos los sorteos del juego."};

// Two decimals, so 6384 gives "6384.00".
std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string SideJson(const SystemFigures& f, const QString& file, int k) {
  std::string out = "{\"file\":" + JsonString(file.toStdString()) + ",\"bets\":" + std::to_string(f.bets) +
                    ",\"cost\":" + Number(f.cost) +
                    ",\"guaranteedHits\":" + std::to_string(f.guaranteedHits) + ",\"guarantees\":[";
  bool first = true;
  // Walks the guarantee rows from index 6 down and stops at the first index that GuaranteeTable
  // says does not exist for this k; each row's hits come from Category(r, k).
  for (int r = 6; r >= 0; --r) {
    if (!GuaranteeTable::IndexExists(r, k)) break;
    const GuaranteeRow& row = f.guarantees.rows[static_cast<size_t>(r)];
    char percent[64];
    // The cumulative percent is written with six decimals.
    std::snprintf(percent, sizeof percent, "%.6f", row.cumulativePercent);
    out += std::string(first ? "" : ",") + "{\"hits\":" + std::to_string(GuaranteeTable::Category(r, k)) +
           ",\"draws\":" + std::to_string(row.count) + ",\"percent\":" + percent + "}";
    first = false;
  }
  // Probabilities are written as quoted strings from their own text(), not as JSON numbers.
  out += "],\"odds\":{\"draws\":" + std::to_string(f.odds.draws) + ",\"anyPrize\":\"" +
         f.odds.pAnyPrize().text() + "\",\"categories\":[";
  for (size_t i = 0; i < f.odds.categories.size(); ++i)
    out += std::string(i ? "," : "") + "{\"name\":" + JsonString(f.odds.categories[i].name) + ",\"any\":\"" +
           f.odds.pAny(i).text() + "\",\"best\":\"" + f.odds.pBest(i).text() + "\"}";
  out += "]}";
  // The backtest fields appear only when the comparison ran over past draws; "hits" holds one
  // count for each number of hits from 0 to k.
  if (f.backtested) {
    out += ",\"backtest\":{\"draws\":" + std::to_string(f.backtestDraws) + ",\"hits\":[";
    for (int h = 0; h <= k; ++h)
      out += (h ? "," : "") + std::to_string(f.totals.hits[static_cast<size_t>(h)]);
    out += "],\"cost\":" + Number(f.backtestCost) + ",\"winnings\":" + Number(f.backtestWinnings) + "}";
  }
  return out + "}";
}

int RunCompare(const QStringList& args) {
  // The arguments are parsed against the spec's options, and a parse error is a usage error with
  // exit code 2.
  Arguments a(args, kCompareSpec.options);
  if (!a.ok()) return UsageError(a.error(), kCompareSpec);
  if (a.positional().size() != 1) return UsageError(QStringLiteral("Falta el fichero BASE"), kCompareSpec);
  const QStringList files = a.values(QStringLiteral("--bets"));
  if (files.size() != 2) return UsageError(QStringLiteral("Se esperan dos --bets FICHERO"), kCompareSpec);
  // Both systems cannot come from standard input, so this is refused as a usage error.
  if (IsStandardInput(files[0]) && IsStandardInput(files[1]))
    return UsageError(QStringLiteral("La entrada estándar sólo se puede leer una vez"), kCompareSpec);
  CheckedBase base;
  // These failures return exit code 1 without printing anything here.
  if (!OpenCheckedBase(a.positional()[0], base)) return kExitError;
  BetTable bets[2];
  for (int s = 0; s < 2; ++s)
    if (!ReadSystemBets(files[s], base, bets[s])) return kExitError;
  const BaseCombination& b = base.loaded.setup.base;
  const auto game = base.loaded.catalogue.find(b.gameType);
  CompareInput in;
  in.bets = {&bets[0], &bets[1]};
  in.numberList = b.numberList();
  in.k = b.k;
  in.highest = b.highestNumber;
  // The prize shape comes from the game without extras; an unknown game type falls back to a shape
  // of just k and the highest number.
  in.shape = game ? WithoutExtras(MakeEvaluationSetup(*game, b).prizes)
                  : PrizeShape{.k = b.k, .highest = b.highestNumber};
  QSettings settings;
  // Prize amounts come from the application's saved settings for this game type.
  const PrizeTable prizes = LoadPrizeTable(settings, b.gameType, in.shape);
  in.prizes = &prizes;
  std::vector<PastDraw> history;
  // Past draws are loaded only when --db is given and the game type is known; with an unknown
  // game, --db has no effect.
  if (a.has(QStringLiteral("--db")) && game) {
    DrawHistory db;
    QString notice, error;
    // A database that fails to open prints its error and exits with code 1.
    if (!db.open(a.value(QStringLiteral("--db")), &notice, &error)) {
      PrintErr(error.toStdString() + "\n");
      return kExitError;
    }
    history = db.draws(game->listIndex);
    in.drawShape = DrawShapeOf(*game);
    in.history = &history;
  }
  NullProgress quiet;
  const Comparison c = CompareSystems(in, quiet);
  // A failed comparison adds its error to the base's messages and prints them all.
  if (!c.ok()) {
    base.messages.push_back(c.error);
    PrintMessages(base.messages);
    return kExitError;
  }
  if (a.has(QStringLiteral("--json"))) {
    // Both systems in order, A then B, followed by the verdict, all under the version and command
    // head.
    const std::string json = "{\"systems\":[" + SideJson(c.sides[0], files[0], b.k) + "," +
                             SideJson(c.sides[1], files[1], b.k) + "],\"verdict\":" + JsonString(c.verdict) +
                             "}";
    return Finish(WithJsonHead("compare", json) + "\n", base.messages);
  }
  std::string text = ComparisonReportText(c, b.k, files[0].toStdString(), files[1].toStdString());
  // Carriage returns are removed so the report has plain newlines.
  std::erase(text, '\r');
  return Finish(text, base.messages);
}

}  // namespace

BRONTEVASKIL_CLI_REGISTER(compare, kCompareSpec, RunCompare);

}  // namespace brontevaskil::cli

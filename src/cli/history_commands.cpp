// brontevaskil-cli history: the draw history kept in the program's database.
#include <QStringList>

#include <cstdio>
#include <optional>

#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_output.h"
#include "cli/history_access.h"
#include "files/game_catalogue.h"
#include "history/draw_history.h"
#include "history/draw_text_import.h"

namespace brontevaskil::cli {
namespace {

const char* const kHistoryUsage =
    "history import FILE --game N [--db PATH] [--json] | history list --game N [--db PATH] [--json]";

// The game of "--game N", N as the game list numbers it (8 for "08: Primitiva con Reintegro").
std::optional<GameType> GameOf(const Arguments& a) {
  GameCatalogue catalogue;
  LoadCatalogue(catalogue, Edition::full());
  bool ok = false;
  const int n = a.value(QStringLiteral("--game")).toInt(&ok);
  return ok ? catalogue.find(n - 1) : std::nullopt;
}

std::string DrawJson(const PastDraw& d, const DrawShape& shape) {
  std::string out = "{\"date\":\"" + IsoDate(d.date) + "\",\"numbers\":[";
  for (int p = 0; p < shape.k; ++p) out += (p ? "," : "") + std::to_string(d.numbers[p]);
  out += "]";
  if (shape.complementary) out += ",\"complementary\":" + std::to_string(d.complementary);
  out += ",\"extras\":[";
  for (int e = 0; e < shape.extraCount; ++e) out += (e ? "," : "") + std::to_string(d.extras[e]);
  return out + "]}";
}

int HistoryImport(const Arguments& a, const GameType& game, bool json) {
  DrawHistory history;
  if (!OpenHistory(a, history)) return kExitError;
  const DrawShape shape = DrawShapeOf(game);
  QString text, error;
  if (!ReadDrawFile(a.positional()[1], text, error)) {
    PrintErr(error.toStdString() + "\n");
    return kExitError;
  }
  const ColumnMapping mapping = DetectColumns(text, shape);
  if (const QString bad = CheckMapping(mapping, shape); !bad.isEmpty()) {
    PrintErr("No se reconocen las columnas del fichero: " + bad.toStdString() + "\n");
    return kExitError;
  }
  const ParsedDraws parsed = ParseDraws(text, shape, mapping);
  NullProgress progress;
  const HistoryImportOutcome outcome = history.importDraws(game.listIndex, parsed.draws, progress);
  if (!outcome.ok) {
    PrintErr("No se ha importado nada: " + outcome.error.toStdString() + "\n");
    return kExitError;
  }
  if (json) {
    std::string out = "{\"added\":" + std::to_string(outcome.added) +
                      ",\"duplicates\":" + std::to_string(outcome.duplicates) + ",\"refused\":[";
    for (size_t i = 0; i < parsed.refused.size(); ++i)
      out += std::string(i ? "," : "") + "{\"line\":" + std::to_string(parsed.refused[i].line) +
             ",\"reason\":" + JsonString(parsed.refused[i].reason.toStdString()) + "}";
    PrintOut(out + "]}\n");
  } else {
    PrintOut("Sorteos añadidos: " + std::to_string(outcome.added) +
             "\nRepetidos (ya estaban): " + std::to_string(outcome.duplicates) +
             "\nLíneas rechazadas: " + std::to_string(parsed.refused.size()) + "\n");
    for (const RefusedLine& r : parsed.refused)
      PrintOut("  línea " + std::to_string(r.line) + ": " + r.reason.toStdString() + "\n");
  }
  return kExitOk;
}

int HistoryList(const Arguments& a, const GameType& game, bool json) {
  DrawHistory history;
  if (!OpenHistory(a, history)) return kExitError;
  const DrawShape shape = DrawShapeOf(game);
  const std::vector<PastDraw> draws = history.draws(game.listIndex);
  std::string out;
  if (json) {
    out = "{\"game\":" + std::to_string(game.listIndex + 1) + ",\"draws\":[";
    // newest first, as the window lists them
    for (size_t i = draws.size(); i-- > 0;)
      out += (i + 1 == draws.size() ? "" : ",") + DrawJson(draws[i], shape);
    out += "]}\n";
  } else {
    for (size_t i = draws.size(); i-- > 0;)
      out += (DrawDateText(draws[i].date) + QStringLiteral("  ") + DrawNumbersText(draws[i], shape))
                 .toStdString() +
             "\n";
  }
  PrintOut(out);
  return kExitOk;
}

int RunHistory(const QStringList& args) {
  Arguments a(args, {QStringLiteral("--game"), QStringLiteral("--db")}, {QStringLiteral("--json")});
  if (!a.ok()) return UsageError(a.error(), kHistoryUsage);
  const QString action = a.positional().value(0);
  const bool import = action == QStringLiteral("import");
  if (!(import && a.positional().size() == 2) &&
      !(action == QStringLiteral("list") && a.positional().size() == 1))
    return UsageError(QStringLiteral("Se espera 'import FICHERO' o 'list'"), kHistoryUsage);
  const std::optional<GameType> game = GameOf(a);
  if (!game)
    return UsageError(QStringLiteral("--game N: el número de un tipo de juego de la lista"), kHistoryUsage);
  const bool json = a.has(QStringLiteral("--json"));
  return import ? HistoryImport(a, *game, json) : HistoryList(a, *game, json);
}

}  // namespace

BRONTEVASKIL_CLI_COMMAND(history, kHistoryUsage, RunHistory);

}  // namespace brontevaskil::cli

// brontevaskil-cli history, backtest and backtest-filters: the draw history kept in the
// program's database, and how a system and its filters would have done on it.
#include <QSettings>
#include <QStringList>

#include <cstdio>
#include <optional>

#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_output.h"
#include "cli/cli_setup.h"
#include "evaluation/backtest.h"
#include "files/bet_import.h"
#include "files/game_catalogue.h"
#include "files/prize_file.h"
#include "files/prize_settings.h"
#include "history/draw_history.h"
#include "history/draw_text_import.h"
#include "model/extra_numbers.h"
#include "pipeline/filter_backtest.h"

namespace brontevaskil::cli {
namespace {

const char* const kHistoryUsage =
    "history import FILE --game N [--db PATH] [--replace-conflicts] [--json] | "
    "history list --game N [--db PATH] [--json]";
const char* const kBacktestUsage =
    "backtest BASE.xml [--bets FILE] [--from DATE] [--to DATE] [--prizes FILE] [--db PATH] [--json]";
const char* const kBacktestFiltersUsage =
    "backtest-filters BASE.xml [--from DATE] [--to DATE] [--db PATH] [--json]";

std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string IsoDate(int32_t date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
  return text;
}

bool OpenHistory(const Arguments& a, DrawHistory& history) {
  const QString path =
      a.has(QStringLiteral("--db")) ? a.value(QStringLiteral("--db")) : DrawHistory::defaultPath();
  QString notice, error;
  if (!history.open(path, &notice, &error)) {
    PrintErr(error.toStdString() + "\n");
    return false;
  }
  if (!notice.isEmpty()) PrintErr(notice.toStdString() + "\n");
  return true;
}

// The game of "--game N", N as the game list numbers it (8 for "08: Primitiva con Reintegro").
std::optional<GameType> GameOf(const Arguments& a) {
  GameCatalogue catalogue;
  LoadCatalogue(catalogue, Edition::full());
  bool ok = false;
  const int n = a.value(QStringLiteral("--game")).toInt(&ok);
  return ok ? catalogue.find(n - 1) : std::nullopt;
}

// "--from"/"--to" as yyyymmdd; false (usage printed) when a date is bad.
bool DateRange(const Arguments& a, int32_t& from, int32_t& to, const char* usage) {
  from = 0;
  to = 99999999;
  for (auto [option, value] :
       {std::pair{QStringLiteral("--from"), &from}, std::pair{QStringLiteral("--to"), &to}}) {
    if (!a.has(option)) continue;
    *value = ParseDrawDate(a.value(option));
    if (*value == 0) {
      UsageError(QStringLiteral("Fecha no válida: ") + a.value(option), usage);
      return false;
    }
  }
  return true;
}

// An unknown complementario or extra is null.
std::string DrawValueJson(uint8_t value) {
  return value == kUnknownNumber ? std::string("null") : std::to_string(value);
}

std::string DrawJson(const PastDraw& d, const DrawShape& shape) {
  std::string out = "{\"date\":\"" + IsoDate(d.date) + "\",\"numbers\":[";
  for (int p = 0; p < shape.k; ++p) out += (p ? "," : "") + std::to_string(d.numbers[p]);
  out += "]";
  if (shape.complementary) out += ",\"complementary\":" + DrawValueJson(d.complementary);
  out += ",\"extras\":[";
  for (int e = 0; e < shape.extraCount; ++e) out += (e ? "," : "") + DrawValueJson(d.extras[e]);
  return out + "]}";
}

std::string DrawLine(const PastDraw& d, const DrawShape& shape) {
  return (DrawDateText(d.date) + QStringLiteral("  ") + DrawNumbersText(d, shape)).toStdString();
}

// The history an import writes to: "--db PATH" (made when it does not exist, in a folder
// that does) or the program's own database.
void SayWhenWaiting(DrawHistory& history) {
  history.setWaitNotice([](const QString& text) { PrintErr(text.toStdString() + "\n"); });
}

bool OpenHistoryToWrite(const Arguments& a, DrawHistory& history) {
  SayWhenWaiting(history);
  const QString path =
      a.has(QStringLiteral("--db")) ? a.value(QStringLiteral("--db")) : DrawHistory::defaultPath();
  QString notice, error;
  if (!history.open(path, HistoryAccess::ReadWrite, &notice, &error)) {
    PrintErr(error.toStdString() + "\n");
    return false;
  }
  if (!notice.isEmpty()) PrintErr(notice.toStdString() + "\n");
  return true;
}

int HistoryImport(const Arguments& a, const GameType& game, bool json) {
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
  ParsedDraws parsed = ParseDraws(text, shape, mapping);
  text.clear();
  text.squeeze();
  const QString missing = MissingColumnsText(mapping, shape, ExtraName(game));
  if (!missing.isEmpty()) PrintErr(missing.toStdString() + "\n");
  DrawHistory history;
  if (!OpenHistoryToWrite(a, history)) return kExitError;
  NullProgress progress;
  // The player's choice in a conflict: the draw kept, or with the option the file's version.
  const bool replace = a.has(QStringLiteral("--replace-conflicts"));
  const HistoryImportOutcome outcome = history.importDraws(game, parsed.draws, progress, replace);
  if (!outcome.ok) {
    PrintErr("No se ha importado nada: " + outcome.error.toStdString() + "\n");
    return kExitError;
  }
  const int32_t replaced = replace ? outcome.conflictCount : 0;
  if (json) {
    std::string out = "{\"added\":" + std::to_string(outcome.added) +
                      ",\"duplicates\":" + std::to_string(outcome.duplicates) +
                      ",\"completed\":" + std::to_string(outcome.completed) +
                      ",\"replaced\":" + std::to_string(replaced) +
                      ",\"unknownComplementary\":" + std::to_string(parsed.unknownComplementary) +
                      ",\"unknownExtras\":" + std::to_string(parsed.unknownExtras) +
                      ",\"conflictCount\":" + std::to_string(outcome.conflictCount) + ",\"conflicts\":[";
    for (size_t i = 0; i < outcome.conflicts.size(); ++i)
      out += std::string(i ? "," : "") + "{\"stored\":" + DrawJson(outcome.conflicts[i].stored, shape) +
             ",\"file\":" + DrawJson(outcome.conflicts[i].incoming, shape) + "}";
    out += "],\"refusedCount\":" + std::to_string(parsed.refusedCount) + ",\"refused\":[";
    for (size_t i = 0; i < parsed.refused.size(); ++i)
      out += std::string(i ? "," : "") + "{\"line\":" + std::to_string(parsed.refused[i].line) +
             ",\"reason\":" + JsonString(parsed.refused[i].reason.toStdString()) + "}";
    PrintOut(out + "]}\n");
    return kExitOk;
  }
  std::string out = "Sorteos añadidos: " + std::to_string(outcome.added) +
                    "\nRepetidos (ya estaban): " + std::to_string(outcome.duplicates) + "\n";
  if (outcome.completed > 0)
    out += "Completados (el fichero trae lo que les faltaba): " + std::to_string(outcome.completed) + "\n";
  if (parsed.unknownComplementary > 0 || parsed.unknownExtras > 0)
    out += "Sorteos del fichero sin complementario: " + std::to_string(parsed.unknownComplementary) +
           "; sin " + ExtraName(game).toStdString() + ": " + std::to_string(parsed.unknownExtras) + "\n";
  if (outcome.conflictCount > 0) {
    out += "Distintos de los guardados: " + std::to_string(outcome.conflictCount) +
           (replace ? " (se guarda el del fichero)\n"
                    : " (se deja el guardado; --replace-conflicts toma el del fichero)\n");
    for (const DrawConflict& c : outcome.conflicts)
      out +=
          "  guardado: " + DrawLine(c.stored, shape) + "\n  fichero:  " + DrawLine(c.incoming, shape) + "\n";
    if (outcome.conflictCount > static_cast<int32_t>(outcome.conflicts.size()))
      out += "  y " + std::to_string(outcome.conflictCount - static_cast<int32_t>(outcome.conflicts.size())) +
             " más\n";
  }
  out += "Líneas rechazadas: " + std::to_string(parsed.refusedCount) + "\n";
  for (const RefusedLine& r : parsed.refused)
    out += "  línea " + std::to_string(r.line) + ": " + r.reason.toStdString() + "\n";
  if (parsed.refusedCount > static_cast<int64_t>(parsed.refused.size()))
    out += "  y " + std::to_string(parsed.refusedCount - static_cast<int64_t>(parsed.refused.size())) +
           " líneas rechazadas más\n";
  PrintOut(out);
  return kExitOk;
}

int HistoryList(const Arguments& a, const GameType& game, bool json) {
  DrawHistory history;
  SayWhenWaiting(history);
  if (!OpenHistory(a, history)) return kExitError;
  const DrawShape shape = DrawShapeOf(game);
  const std::vector<PastDraw> draws = history.draws(game);
  if (!history.lastError().isEmpty()) {
    PrintErr("No se puede leer el histórico: " + history.lastError().toStdString() + "\n");
    return kExitError;
  }
  if (history.skippedOnRead() > 0)
    PrintErr(std::to_string(history.skippedOnRead()) +
             " sorteos guardados no encajan con el juego y no se listan.\n");
  std::string out;
  if (json) {
    out = "{\"game\":" + std::to_string(game.listIndex + 1) + ",\"draws\":[";
    // newest first, as the window lists them
    for (size_t i = draws.size(); i-- > 0;)
      out += (i + 1 == draws.size() ? "" : ",") + DrawJson(draws[i], shape);
    out += "]}\n";
  } else {
    for (size_t i = draws.size(); i-- > 0;) out += DrawLine(draws[i], shape) + "\n";
  }
  PrintOut(out);
  return kExitOk;
}

int RunHistory(const QStringList& args) {
  Arguments a(args, {QStringLiteral("--game"), QStringLiteral("--db")},
              {QStringLiteral("--json"), QStringLiteral("--replace-conflicts")});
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

// The base, its game, and the past draws of that game in the range asked for.
struct Backtested {
  LoadedBase loaded;
  GameType game;
  std::vector<PastDraw> draws;
};

// kExitOk when everything is ready, else the exit code (messages printed).
int PrepareBacktest(const Arguments& a, Backtested& b, const char* usage) {
  if (a.positional().size() != 1) return UsageError(QStringLiteral("Falta el fichero BASE"), usage);
  int32_t from = 0, to = 0;
  if (!DateRange(a, from, to, usage)) return kExitUsage;
  LoadBase(a.positional()[0], b.loaded);
  if (!b.loaded.opened) {
    PrintMessages(b.loaded.messages);
    return kExitError;
  }
  const auto game = b.loaded.catalogue.find(b.loaded.setup.base.gameType);
  if (!game) return kExitError;
  b.game = *game;
  DrawHistory history;
  if (!OpenHistory(a, history)) return kExitError;
  b.draws = history.draws(b.game.listIndex, from, to);
  return kExitOk;
}

// Stops the reduction after its first cycle, as the other evaluation commands do.
class FirstCycle final : public ProgressReporter {
 public:
  void setProgress(int) override {}
  void setCycle(int64_t finished) override { done_ = finished >= 1; }
  bool checkpoint() override { return done_; }

 private:
  bool done_ = false;
};

int RunBacktestCommand(const QStringList& args) {
  Arguments a(args,
              {QStringLiteral("--bets"), QStringLiteral("--from"), QStringLiteral("--to"),
               QStringLiteral("--prizes"), QStringLiteral("--db")},
              {QStringLiteral("--json")});
  if (!a.ok()) return UsageError(a.error(), kBacktestUsage);
  Backtested b;
  if (const int code = PrepareBacktest(a, b, kBacktestUsage); code != kExitOk) return code;
  const BaseCombination& base = b.loaded.setup.base;
  BetTable bets(base.k, BetCoding::Number);
  if (a.has(QStringLiteral("--bets"))) {
    NullProgress quiet;
    BetImportResult read =
        ImportBetsFromText(a.value(QStringLiteral("--bets")), {base.k, base.highestNumber, false}, quiet);
    if (read.refused || read.stopped) {
      PrintMessages(read.messages);
      return kExitError;
    }
    bets.swap(read.bets);
  } else {
    FirstCycle progress;
    ComputeResult computed = ComputeLoaded(b.loaded, progress);
    bets.swap(computed.reduced);
  }
  if (bets.count() == 0) {
    PrintErr("ERROR: No hay apuestas generadas\n");
    return kExitError;
  }
  const DrawShape drawShape = DrawShapeOf(b.game);
  PrizeShape prizeShape{drawShape.k, drawShape.complementary, drawShape.reintegro && base.attachExtras};
  std::vector<uint8_t> extras;
  if (prizeShape.withReintegro) {
    ExtraCheckResult check =
        CheckExtraNumbers(base, bets.count(), b.game.extrasCaption, RandomSource::instance());
    if (!check.ok) {
      PrintMessages({check.message});
      return kExitError;
    }
    extras = check.attached ? std::move(check.extras) : b.loaded.document.importedExtras();
  }
  QSettings settings;
  PrizeTable prizes = LoadPrizeTable(settings, b.game.listIndex, prizeShape);
  if (a.has(QStringLiteral("--prizes"))) {
    QString error;
    if (!ReadPrizeFile(a.value(QStringLiteral("--prizes")), prizeShape, prizes, error)) {
      PrintErr(error.toStdString() + "\n");
      return kExitError;
    }
  }
  BacktestInput in;
  in.bets = &bets;
  in.draws = &b.draws;
  in.drawShape = drawShape;
  in.prizeShape = prizeShape;
  in.extras = &extras;
  in.prizes = prizes;
  NullProgress progress;
  const BacktestResult r = RunBacktest(in, progress);
  if (!r.ok) {
    PrintMessages({r.error});
    return kExitError;
  }
  const std::vector<DrawOutcome> best = BestDraws(r.perDraw, 5);
  std::string out;
  if (a.has(QStringLiteral("--json"))) {
    out = "{\"draws\":" + std::to_string(b.draws.size()) + ",\"bets\":" + std::to_string(r.bets) +
          ",\"totals\":{\"hits\":[";
    for (int h = 0; h <= drawShape.k; ++h) out += (h ? "," : "") + std::to_string(r.totals.hits[h]);
    out += "],\"fivePlusC\":" + std::to_string(r.totals.fivePlusComplementary) +
           ",\"reintegros\":" + std::to_string(r.totals.reintegros) + "},\"cost\":" + Number(r.cost) +
           ",\"winnings\":" + Number(r.winnings) + ",\"balance\":" + Number(r.winnings - r.cost) +
           ",\"best\":[";
    for (size_t i = 0; i < best.size(); ++i)
      out += std::string(i ? "," : "") + "{\"date\":\"" + IsoDate(best[i].date) +
             "\",\"winnings\":" + Number(best[i].winnings) + "}";
    out += "]}\n";
  } else {
    out = "Sorteos: " + std::to_string(b.draws.size()) + "\nApuestas: " + std::to_string(r.bets) + "\n";
    const std::vector<std::string> names = PrizeCategoryNames(prizeShape);
    const BacktestTotals& t = r.totals;
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string& n = names[i];
      const int64_t won = n == "R"                                   ? t.reintegros
                          : n == "5+C"                               ? t.fivePlusComplementary
                          : n == "5" && prizeShape.complementaryMode ? t.hits[5] - t.fivePlusComplementary
                                                                     : t.hits[std::stoi(n)];
      out += "De " + n + ": " + std::to_string(won) + "\n";
    }
    out += "Coste: " + Number(r.cost) + "\nPremios: " + Number(r.winnings) +
           "\nBalance: " + Number(r.winnings - r.cost) + "\n";
  }
  PrintOut(out);
  return kExitOk;
}

std::string ShareJson(const FilterShare& s, const FilterBacktestResult& r) {
  const double drawShare = r.drawCount ? double(s.drawsRemoved) / double(r.drawCount) : 0;
  const double gameShare =
      r.combinationCount ? double(s.combinationsRemoved) / double(r.combinationCount) : 0;
  char shares[96];
  std::snprintf(shares, sizeof shares, ",\"drawShare\":%.6f,\"combinationShare\":%.6f", drawShare, gameShare);
  return "{\"filter\":" + JsonString(s.together ? std::string("TODOS") : std::string(FilterName(s.id))) +
         ",\"drawsRemoved\":" + std::to_string(s.drawsRemoved) +
         ",\"combinationsRemoved\":" + std::to_string(s.combinationsRemoved) + shares +
         ",\"verdict\":" + JsonString(FilterVerdict(s, r.drawCount, r.combinationCount)) + "}";
}

int RunBacktestFilters(const QStringList& args) {
  Arguments a(args, {QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--db")},
              {QStringLiteral("--json")});
  if (!a.ok()) return UsageError(a.error(), kBacktestFiltersUsage);
  Backtested b;
  if (const int code = PrepareBacktest(a, b, kBacktestFiltersUsage); code != kExitOk) return code;
  const FilterSettings filters = b.loaded.setup.filters;
  NullProgress progress;
  const FilterBacktestResult r = RunFilterBacktest({&b.draws, DrawShapeOf(b.game), &filters}, progress);
  if (!r.ok) {
    PrintErr("ERROR: no se ha podido recorrer el juego entero\n");
    return kExitError;
  }
  std::string out;
  if (a.has(QStringLiteral("--json"))) {
    out = "{\"draws\":" + std::to_string(r.drawCount) +
          ",\"combinations\":" + std::to_string(r.combinationCount) + ",\"filters\":[";
    for (size_t i = 0; i < r.shares.size(); ++i) out += (i ? "," : "") + ShareJson(r.shares[i], r);
    out += "]}\n";
  } else {
    out = "Sorteos: " + std::to_string(r.drawCount) +
          "\nCombinaciones: " + std::to_string(r.combinationCount) + "\n";
    for (const FilterShare& s : r.shares)
      out += (s.together ? std::string("TODOS") : std::string(FilterName(s.id))) + ": " +
             FilterVerdict(s, r.drawCount, r.combinationCount) + "\n";
  }
  PrintOut(out);
  return kExitOk;
}

}  // namespace

BRONTEVASKIL_CLI_COMMAND(history, kHistoryUsage, RunHistory);
BRONTEVASKIL_CLI_COMMAND(backtest, kBacktestUsage, RunBacktestCommand);
// the name has a dash, which the registration macro cannot spell
static const CommandRegistration kCliCommand_backtestFilters("backtest-filters", kBacktestFiltersUsage,
                                                             RunBacktestFilters);

}  // namespace brontevaskil::cli

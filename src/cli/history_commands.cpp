// brontevaskil-cli history, backtest and backtest-filters: the draw history kept in the
// program's database, and how a system and its filters would have done on it.
#include <QSettings>
#include <QStringList>

#include <cstdio>
#include <optional>

#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "cli/cli_setup.h"
#include "cli/cli_stdin.h"
#include "evaluation/backtest.h"
#include "files/bet_import.h"
#include "files/file_error_text.h"
#include "files/game_catalogue.h"
#include "files/prize_file.h"
#include "files/prize_settings.h"
#include "history/draw_history.h"
#include "history/draw_text_import.h"
#include "i18n/text_decoding.h"
#include "model/extra_numbers.h"
#include "pipeline/filter_backtest.h"

namespace brontevaskil::cli {
namespace {

const OptionSpec kDbOption{"--db", "RUTA",
                           "Usa la base de datos de sorteos de esa ruta en lugar de la del usuario"};
const OptionSpec kFromOption{"--from", "FECHA", "Sólo los sorteos desde esa fecha (AAAA-MM-DD o DD/MM/AAAA)"};
const OptionSpec kToOption{"--to", "FECHA", "Sólo los sorteos hasta esa fecha"};
const OptionSpec kJsonOption{"--json", "", "Escribe el resultado como un objeto JSON (campos en el manual)"};

const CommandSpec kHistorySpec{
    "history",
    "history import FICHERO|- --game N [--db RUTA] [--json]\n"
    "history list --game N [--db RUTA] [--json]",
    "Importa sorteos pasados al histórico del programa o los lista.",
    {{"--game", "N", "El tipo de juego, con su número en la lista de juegos (8: Primitiva con Reintegro)"},
     kDbOption,
     kJsonOption},
    "import lee un fichero de texto de sorteos (- lee la entrada estándar) y añade los que faltan;\n"
    "list escribe los sorteos del juego, del más reciente al más antiguo."};
const CommandSpec kBacktestSpec{
    "backtest",
    "backtest BASE.xml [--bets FICHERO|-] [--from FECHA] [--to FECHA] [--prizes FICHERO] [--db RUTA] "
    "[--json]",
    "Cómo le habría ido al sistema en los sorteos del histórico.",
    {{"--bets", "FICHERO",
      "Prueba las apuestas de ese fichero (- lee la entrada estándar) en lugar de calcularlas"},
     kFromOption,
     kToOption,
     {"--prizes", "FICHERO", "Lee los premios de cada categoría de ese fichero en lugar de los guardados"},
     kDbOption,
     kJsonOption},
    "Cuenta los premios de cada categoría, el coste, lo cobrado y el balance."};
const CommandSpec kBacktestFiltersSpec{
    "backtest-filters",
    "backtest-filters BASE.xml [--from FECHA] [--to FECHA] [--db RUTA] [--json]",
    "Cuántos sorteos del histórico habría quitado cada filtro de la base.",
    {kFromOption, kToOption, kDbOption, kJsonOption},
    "Compara, para cada filtro y para todos juntos, los sorteos que habría quitado con las\n"
    "combinaciones del juego que quita."};

// A draw file is a few megabytes at most; anything bigger is not one.
constexpr qint64 kLargestDrawFile = 64LL << 20;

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
    error = SpanishFileError(error);
    if (!error.contains(path))
      error = QStringLiteral("No se puede abrir el histórico %1: %2").arg(path, error);
    PrintErr("ERROR: " + error.toStdString() + "\n");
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
bool DateRange(const Arguments& a, int32_t& from, int32_t& to, const CommandSpec& usage) {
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
  QByteArray bytes;
  QString error;
  if (!ReadInputFile(a.positional()[1], kLargestDrawFile, bytes, error)) {
    PrintErr(error.toStdString() + "\n");
    return kExitError;
  }
  const QString text = DecodeLegacyText(bytes);
  const ColumnMapping mapping = DetectColumns(text, shape);
  if (const QString bad = CheckMapping(mapping, shape); !bad.isEmpty()) {
    const QString& file = a.positional()[1];
    PrintErr("ERROR: No se reconocen las columnas del fichero " +
             (IsStandardInput(file) ? kStandardInputShown : file).toStdString() + ": " + bad.toStdString() +
             "\n");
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
    PrintOut("Sorteos añadidos: " + CountText(outcome.added) +
             "\nRepetidos (ya estaban): " + CountText(outcome.duplicates) +
             "\nLíneas rechazadas: " + CountText(parsed.refused.size()) + "\n");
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
  Arguments a(args, kHistorySpec.options);
  if (!a.ok()) return UsageError(a.error(), kHistorySpec);
  const QString action = a.positional().value(0);
  const bool import = action == QStringLiteral("import");
  if (!(import && a.positional().size() == 2) &&
      !(action == QStringLiteral("list") && a.positional().size() == 1))
    return UsageError(QStringLiteral("Se espera 'import FICHERO' o 'list'"), kHistorySpec);
  const std::optional<GameType> game = GameOf(a);
  if (!game)
    return UsageError(QStringLiteral("--game N: el número de un tipo de juego de la lista"), kHistorySpec);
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
int PrepareBacktest(const Arguments& a, Backtested& b, const CommandSpec& usage) {
  if (const QString bad = a.operandsError({QStringLiteral("BASE")}); !bad.isEmpty())
    return UsageError(bad, usage);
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
  Arguments a(args, kBacktestSpec.options);
  if (!a.ok()) return UsageError(a.error(), kBacktestSpec);
  Backtested b;
  if (const int code = PrepareBacktest(a, b, kBacktestSpec); code != kExitOk) return code;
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
    out = "Sorteos: " + CountText(b.draws.size()) + "\nApuestas: " + CountText(r.bets) + "\n";
    const std::vector<std::string> names = PrizeCategoryNames(prizeShape);
    const BacktestTotals& t = r.totals;
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string& n = names[i];
      const int64_t won = n == "R"                                   ? t.reintegros
                          : n == "5+C"                               ? t.fivePlusComplementary
                          : n == "5" && prizeShape.complementaryMode ? t.hits[5] - t.fivePlusComplementary
                                                                     : t.hits[std::stoi(n)];
      out += "De " + n + ": " + CountText(won) + "\n";
    }
    out += "Coste: " + DecimalText(r.cost, 2) + "\nPremios: " + DecimalText(r.winnings, 2) +
           "\nBalance: " + DecimalText(r.winnings - r.cost, 2) + "\n";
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
  Arguments a(args, kBacktestFiltersSpec.options);
  if (!a.ok()) return UsageError(a.error(), kBacktestFiltersSpec);
  Backtested b;
  if (const int code = PrepareBacktest(a, b, kBacktestFiltersSpec); code != kExitOk) return code;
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
    out = "Sorteos: " + CountText(r.drawCount) + "\nCombinaciones: " + CountText(r.combinationCount) + "\n";
    for (const FilterShare& s : r.shares)
      out += (s.together ? std::string("TODOS") : std::string(FilterName(s.id))) + ": " +
             FilterVerdict(s, r.drawCount, r.combinationCount) + "\n";
  }
  PrintOut(out);
  return kExitOk;
}

}  // namespace

BRONTEVASKIL_CLI_REGISTER(history, kHistorySpec, RunHistory);
BRONTEVASKIL_CLI_REGISTER(backtest, kBacktestSpec, RunBacktestCommand);
// the name has a dash, which the registration macro cannot spell
static const CommandRegistration kCliCommand_backtestFilters(kBacktestFiltersSpec, RunBacktestFilters);

}  // namespace brontevaskil::cli

// brontevaskil-cli backtest and backtest-filters: how a system and its filters would have
// done on the draws kept in the program's database.
#include <QSettings>
#include <QStringList>

#include <cstdio>

#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "cli/cli_setup.h"
#include "cli/history_access.h"
#include "evaluation/backtest.h"
#include "evaluation/evaluation_setup.h"
#include "files/bet_import.h"
#include "files/prize_file.h"
#include "files/prize_settings.h"
#include "history/draw_history.h"
#include "history/draw_text_import.h"
#include "model/extra_numbers.h"
#include "pipeline/filter_backtest.h"

namespace brontevaskil::cli {
namespace {

// The placeholders in this table matter to the parser as well as to the help text. Arguments reads
// "--bets" and "--prizes" as taking a value, given either as the next argument or after '='.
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

// Formats JSON figures with two decimals, so 12.5 becomes "12.50". The text output uses
// DecimalText instead.
std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// "--from"/"--to" as yyyymmdd; false (usage printed) when a date is bad.
bool DateRange(const Arguments& a, int32_t& from, int32_t& to, const CommandSpec& usage) {
  // With neither option given, 0..99999999 spans every yyyymmdd date, so the whole history is
  // read.
  from = 0;
  to = 99999999;
  // Each pair holds the option and the variable it fills, so one body serves both. "--from" is
  // checked first, so a bad "--from" is the one reported.
  for (auto [option, value] :
       {std::pair{QStringLiteral("--from"), &from}, std::pair{QStringLiteral("--to"), &to}}) {
    if (!a.has(option)) continue;
    *value = ParseDrawDate(a.value(option));
    // ParseDrawDate returning 0 is the failure mark. The usage error echoes the raw text the user
    // gave.
    if (*value == 0) {
      UsageError(QStringLiteral("Fecha no válida: ") + a.value(option), usage);
      return false;
    }
  }
  return true;
}

// The base, its game, and the past draws of that game in the range asked for.
struct Backtested {
  // Filled by PrepareBacktest in this order: the base first, then its game, then the draws.
  LoadedBase loaded;
  GameType game;
  std::vector<PastDraw> draws;
};

// kExitOk when everything is ready, else the exit code (messages printed).
int PrepareBacktest(const Arguments& a, Backtested& b, const CommandSpec& usage) {
  // Exactly one positional argument, the base file, is accepted. None or an extra one is a usage
  // error.
  if (const QString bad = a.operandsError({QStringLiteral("BASE")}); !bad.isEmpty())
    return UsageError(bad, usage);
  int32_t from = 0, to = 0;
  // Dates are checked before anything is read, so a bad date never opens the base or the database.
  if (!DateRange(a, from, to, usage)) return kExitUsage;
  LoadBase(a.positional()[0], b.loaded);
  if (!b.loaded.opened) {
    PrintMessages(b.loaded.messages);
    return kExitError;
  }
  const auto game = b.loaded.catalogue.find(b.loaded.setup.base.gameType);
  // A game type missing from the catalogue ends the command with an error but prints no message.
  if (!game) return kExitError;
  b.game = *game;
  DrawHistory history;
  if (!OpenHistory(a, history)) return kExitError;
  // Only draws of the base's game, identified by its list index, between the two dates are kept.
  b.draws = history.draws(b.game.listIndex, from, to);
  // A read failure shows up in lastError rather than in the returned vector, so it is checked
  // right after the call.
  if (!history.lastError().isEmpty()) {
    PrintErr("No se puede leer el histórico: " + history.lastError().toStdString() + "\n");
    return kExitError;
  }
  // Stored draws that do not fit the game are only a warning; the backtest goes on with the rest.
  if (history.skippedOnRead() > 0)
    PrintErr(std::to_string(history.skippedOnRead()) +
             " sorteos guardados no encajan con el juego y no se usan.\n");
  return kExitOk;
}

// Stops the reduction after its first cycle, as the other evaluation commands do.
class FirstCycle final : public ProgressReporter {
 public:
  void setProgress(int) override {}
  // setCycle gets the number of finished cycles. From the first finished one on, checkpoint
  // returns true.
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
  // Bets of base.k numbers in number coding. Either path below swaps its table in, so the table is
  // filled exactly once.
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
    // Without "--bets", the system is computed from the base as saved. FirstCycle cuts the
    // computation off after one cycle.
    ComputeResult computed = ComputeLoaded(b.loaded, progress);
    bets.swap(computed.reduced);
  }
  // Both paths can end with no bets, for example an empty file. Then there is nothing to test.
  if (bets.count() == 0) {
    PrintErr("ERROR: No hay apuestas generadas\n");
    return kExitError;
  }
  // what counts is decided as the windows decide it: a ticked switch with nothing marked plays
  // the bets without extras
  const EvaluationSetup setup = MakeEvaluationSetup(b.game, base);
  const DrawShape& drawShape = setup.draw;
  const PrizeShape& prizeShape = setup.prizes;
  std::vector<uint8_t> extras;
  // Extra numbers are only gathered when the setup says the bets carry them. Otherwise `extras`
  // stays empty.
  if (setup.betsCarryExtras) {
    ExtraCheckResult check =
        CheckExtraNumbers(base, bets.count(), b.game.extrasCaption, RandomSource::instance());
    if (!check.ok) {
      PrintMessages({check.message});
      return kExitError;
    }
    // If CheckExtraNumbers attached its own extras, those are used. Otherwise the extras imported
    // with the base document are used.
    extras = check.attached ? std::move(check.extras) : b.loaded.document.importedExtras();
  }
  QSettings settings;
  // The saved prize table for this game is loaded first. "--prizes" hands it to ReadPrizeFile, and
  // a failed read ends the command.
  PrizeTable prizes = LoadPrizeTable(settings, b.game.listIndex, prizeShape);
  if (a.has(QStringLiteral("--prizes"))) {
    QString error;
    if (!ReadPrizeFile(a.value(QStringLiteral("--prizes")), prizeShape, prizes, error)) {
      PrintErr(error.toStdString() + "\n");
      return kExitError;
    }
  }
  // The input holds pointers to bets, draws and extras. All of them live in this function until
  // RunBacktest returns.
  BacktestInput in;
  in.bets = &bets;
  in.draws = &b.draws;
  in.drawShape = drawShape;
  in.prizeShape = prizeShape;
  in.extras = &extras;
  in.sharedExtra = setup.sharedExtra;
  in.prizes = prizes;
  NullProgress progress;
  const BacktestResult r = RunBacktest(in, progress);
  if (!r.ok) {
    PrintMessages({r.error});
    return kExitError;
  }
  // Only the JSON output lists these five best draws; the text output leaves them out.
  const std::vector<DrawOutcome> best = BestDraws(r.perDraw, 5);
  std::string out;
  if (a.has(QStringLiteral("--json"))) {
    out = "{\"draws\":" + std::to_string(b.draws.size()) + ",\"bets\":" + std::to_string(r.bets) +
          ",\"totals\":{\"hits\":[";
    // One entry per hit count from 0 to the draw's k, so seven values for k = 6.
    for (int h = 0; h <= drawShape.k; ++h) out += (h ? "," : "") + std::to_string(r.totals.hits[h]);
    out += "],\"fivePlusC\":" + std::to_string(r.totals.fivePlusComplementary) +
           ",\"reintegros\":" + std::to_string(r.totals.reintegros) + "},\"categories\":[";
    // Names and winners are read side by side. The names list sets how many categories are
    // written.
    const std::vector<std::string> names = PrizeCategoryNames(prizeShape);
    const std::vector<int64_t> winners = WinnersByCategory(prizeShape, r.totals);
    for (size_t i = 0; i < names.size(); ++i)
      out += std::string(i ? "," : "") + "{\"name\":\"" + names[i] +
             "\",\"bets\":" + std::to_string(winners[i]) + "}";
    // Balance is winnings minus cost: 30.00 won against 45.00 spent gives -15.00.
    out += "],\"drawsLackingExtras\":" + std::to_string(r.drawsLackingExtras) +
           ",\"cost\":" + Number(r.cost) + ",\"winnings\":" + Number(r.winnings) +
           ",\"balance\":" + Number(r.winnings - r.cost) + ",\"best\":[";
    for (size_t i = 0; i < best.size(); ++i)
      out += std::string(i ? "," : "") + "{\"date\":\"" + IsoDate(best[i].date) +
             "\",\"winnings\":" + Number(best[i].winnings) + "}";
    out += "]}\n";
  } else {
    out = "Sorteos: " + CountText(b.draws.size()) + "\nApuestas: " + CountText(r.bets) + "\n";
    const std::vector<std::string> names = PrizeCategoryNames(prizeShape);
    const std::vector<int64_t> winners = WinnersByCategory(prizeShape, r.totals);
    for (size_t i = 0; i < names.size(); ++i) out += "De " + names[i] + ": " + CountText(winners[i]) + "\n";
    // This line appears only when some draws lack their extras. Prizes that need those extras are
    // not counted for such draws.
    if (r.drawsLackingExtras > 0)
      out += "Sorteos sin " + setup.extrasCaption +
             " conocidos (sin premios que los necesiten): " + CountText(r.drawsLackingExtras) + "\n";
    // An empty note adds nothing.
    if (const std::string note = ExtrasNote(setup); !note.empty()) out += note + "\n";
    out += "Coste: " + DecimalText(r.cost, 2) + "\nPremios: " + DecimalText(r.winnings, 2) +
           "\nBalance: " + DecimalText(r.winnings - r.cost, 2) + "\n";
  }
  PrintOut(out);
  return kExitOk;
}

std::string ShareJson(const FilterShare& s, const FilterBacktestResult& r) {
  // A share is a fraction from 0 to 1. A zero total gives 0 rather than dividing by zero. For
  // example, 12 of 400 draws removed gives 0.030000.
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
  // Copied here because the filter backtest takes a pointer to it, alongside the draws and the
  // game's draw shape.
  const FilterSettings filters = b.loaded.setup.filters;
  NullProgress progress;
  const FilterBacktestResult r = RunFilterBacktest({&b.draws, DrawShapeOf(b.game), &filters}, progress);
  // The only failure reported is not being able to walk the whole game.
  if (!r.ok) {
    PrintErr("ERROR: no se ha podido recorrer el juego entero\n");
    return kExitError;
  }
  std::string out;
  if (a.has(QStringLiteral("--json"))) {
    out = "{\"draws\":" + std::to_string(r.drawCount) +
          ",\"combinations\":" + std::to_string(r.combinationCount) + ",\"filters\":[";
    // One object per share, in the same order the text output lists them.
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

BRONTEVASKIL_CLI_REGISTER(backtest, kBacktestSpec, RunBacktestCommand);
// the name has a dash, which the registration macro cannot spell
static const CommandRegistration kCliCommand_backtestFilters(kBacktestFiltersSpec, RunBacktestFilters);

}  // namespace brontevaskil::cli

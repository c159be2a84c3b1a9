// brontevaskil-cli odds: the chances of each prize of a system over every draw of the game,
// the chance of any prize and what a euro played returns, as exact fractions in JSON or as a
// table.
#include <QSettings>

#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "cli/evaluated_system.h"
#include "evaluation/evaluation_json.h"
#include "evaluation/game_odds.h"
#include "files/prize_file.h"
#include "files/prize_settings.h"
#include "i18n/number_format.h"

namespace brontevaskil::cli {

namespace {

const CommandSpec kSpec{
    "odds",
    "odds BASE.xml [--bets FICHERO|-] [--prizes FICHERO] [--json]",
    "Probabilidades de cada premio del sistema sobre todos los sorteos posibles del juego.",
    {{"--bets", "FICHERO",
      "Evalúa las apuestas de ese fichero (- lee la entrada estándar) en lugar de calcularlas"},
     {"--prizes", "FICHERO", "Lee los premios de cada categoría de ese fichero en lugar de los guardados"},
     {"--json", "", "Escribe el resultado como un objeto JSON (campos en el manual)"}},
    "Da, como fracciones exactas, la probabilidad del mejor premio y de algún premio de cada\n"
    "categoría, la de algún premio y lo que devuelve cada euro jugado."};

// The exact fraction is turned into a percentage with six decimals; for example, 1/4 becomes 25
// with six decimals and a "%".
std::string Percent(const Fraction& f) {
  return FormatDecimal(f.value() * 100, 6).toStdString() + "%";
}

std::string OddsText(const GameOdds& odds) {
  std::string text = "Apuestas: " + FormatCount(odds.bets).toStdString() + "\n";
  text += "Sorteos posibles: " + FormatCount(static_cast<int64_t>(odds.draws)).toStdString() + "\n";
  text += "Categoría  Mejor premio  Algún premio  Apuestas premiadas por sorteo\n";
  for (size_t i = 0; i < odds.categories.size(); ++i) {
    std::string name = odds.categories[i].name;
    // Names shorter than 10 characters are padded with spaces, so "Cat" gets 7. Longer names are
    // kept whole and push the rest of that row to the right.
    name.resize(std::max<size_t>(name.size(), 10), ' ');
    text += name + " " + Percent(odds.pBest(i)) + "  " + Percent(odds.pAny(i)) + "  " +
            FormatDecimal(odds.expectedBets(i), 6).toStdString() + "\n";
  }
  // The chance of any prize is shown both as a percentage and as the exact fraction's text.
  text += "Algún premio: " + Percent(odds.pAnyPrize()) + " (" + odds.pAnyPrize().text() + ")\n";
  text += "Devuelve por euro jugado: " + FormatDecimal(odds.returnPerEuro(), 4).toStdString() +
          " (desviación por sorteo " + FormatDecimal(odds.deviationPerEuro(), 4).toStdString() + ")\n";
  return text;
}

int RunOdds(const QStringList& args) {
  Arguments a(args, kSpec.options);
  if (!a.ok()) return UsageError(a.error(), kSpec);
  // Exactly one operand, the base file, is accepted; anything else is a usage error.
  if (const QString bad = a.operandsError({QStringLiteral("BASE")}); !bad.isEmpty())
    return UsageError(bad, kSpec);

  System s;
  if (!PrepareSystem(a, s)) return kExitError;
  std::vector<uint8_t> extras;
  bool attached = false;
  // PrepareExtras runs after PrepareSystem, which fills s. Its extras feed the odds calculation
  // below.
  if (!PrepareExtras(s, extras, attached)) return kExitError;
  const BaseCombination& base = s.loaded.setup.base;
  const EvaluationSetup setup = SetupOf(s.loaded);
  const PrizeShape& shape = setup.prizes;
  // The player's table for this game type, as the windows keep it, unless a file gives one.
  QSettings settings;
  // main sets the same application and organisation names as the windows, so this QSettings reads
  // the prize table the player keeps there for this game type.
  PrizeTable prizes = LoadPrizeTable(settings, base.gameType, shape);
  if (a.has(QStringLiteral("--prizes"))) {
    QString why;
    // A prize file that cannot be read ends the command with its reason as an error message. It
    // does not fall back to the stored table.
    if (!ReadPrizeFile(a.value(QStringLiteral("--prizes")), shape, prizes, why)) {
      s.messages.push_back(Message::fixed(MessageIcon::Error, why.toStdString()));
      PrintMessages(s.messages);
      return kExitError;
    }
  }
  // Aggregate order matters here: the evaluated bets, highest number, k, prize shape, extras,
  // prizes, where the extra comes first, and the shared extra.
  GameOddsInput in{&s.evaluated, base.highestNumber,    base.k,           shape, &extras,
                   &prizes,      setup.draw.extraFirst, setup.sharedExtra};
  NullProgress quiet;
  const GameOdds odds = CalculateGameOdds(in, quiet);
  if (!odds.ok()) {
    s.messages.push_back(odds.error);
    PrintMessages(s.messages);
    return kExitError;
  }
  if (a.has(QStringLiteral("--json"))) return Finish(GameOddsJson(odds) + "\n", s.messages);
  const std::string note = ExtrasNote(setup);
  // The extras note is added only when ExtrasNote returns text. The JSON output never carries it.
  return Finish(OddsText(odds) + (note.empty() ? "" : note + "\n"), s.messages);
}

}  // namespace

BRONTEVASKIL_CLI_REGISTER(odds, kSpec, RunOdds);

}  // namespace brontevaskil::cli

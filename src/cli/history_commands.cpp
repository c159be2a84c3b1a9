// brontevaskil-cli history: the draw history kept in the program's database.
#include <QStringList>

#include <cstdio>
#include <optional>

#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "cli/cli_stdin.h"
#include "cli/history_access.h"
#include "files/game_catalogue.h"
#include "history/draw_history.h"
#include "history/draw_text_import.h"
#include "i18n/text_decoding.h"

namespace brontevaskil::cli {
namespace {

// Besides the help text, the option list tells Arguments which options this command accepts. The
// usage shows that import takes a second operand, the file, and list takes none; RunHistory
// enforces both counts.
const CommandSpec kHistorySpec{
    "history",
    "history import FICHERO|- --game N [--db RUTA] [--replace-conflicts] [--json]\n"
    "history list --game N [--db RUTA] [--json]",
    "Importa sorteos pasados al histórico del programa o los lista.",
    {{"--game", "N", "El tipo de juego, con su número en la lista de juegos (8: Primitiva con Reintegro)"},
     kDbOption,
     {"--replace-conflicts", "",
      "En un sorteo distinto del guardado (misma fecha, otros números), guarda el del fichero"},
     kJsonOption},
    "import lee un fichero de texto de sorteos (- lee la entrada estándar) y añade los que faltan;\n"
    "completa los datos que les faltaban a los guardados y lista los sorteos distintos de los\n"
    "guardados con las dos versiones. list escribe los sorteos del juego, del más reciente al más\n"
    "antiguo."};

// A draw file is a few megabytes at most; anything bigger is not one.
constexpr qint64 kLargestDrawFile = 64LL << 20;

// The game of "--game N", N as the game list numbers it (8 for "08: Primitiva con Reintegro").
std::optional<GameType> GameOf(const Arguments& a) {
  GameCatalogue catalogue;
  LoadCatalogue(catalogue, Edition::full());
  bool ok = false;
  // An absent or non-numeric "--game" leaves ok false, and the result is nullopt. Otherwise the
  // player's number is looked up one lower: "--game 8" asks the catalogue for 7. HistoryList
  // writes the number back as listIndex + 1.
  const int n = a.value(QStringLiteral("--game")).toInt(&ok);
  return ok ? catalogue.find(n - 1) : std::nullopt;
}

// An unknown complementario or extra is null.
std::string DrawValueJson(uint8_t value) {
  // Keeps an unknown value's place in the JSON, so an extra that is 3 followed by an unknown one
  // becomes "[3,null]" and not "[3]".
  return value == kUnknownNumber ? std::string("null") : std::to_string(value);
}

// Only the first shape.k numbers are written. "complementary" appears only when the game's shape
// has one, and "extras" is always present, as [] when the shape has none. For six numbers, a
// complementario and one extra: {"date":"yyyy-mm-dd","numbers":[six
// values],"complementary":c,"extras":[r]}.
std::string DrawJson(const PastDraw& d, const DrawShape& shape) {
  std::string out = "{\"date\":\"" + IsoDate(d.date) + "\",\"numbers\":[";
  for (int p = 0; p < shape.k; ++p) out += (p ? "," : "") + std::to_string(d.numbers[p]);
  out += "]";
  if (shape.complementary) out += ",\"complementary\":" + DrawValueJson(d.complementary);
  out += ",\"extras\":[";
  for (int e = 0; e < shape.extraCount; ++e) out += (e ? "," : "") + DrawValueJson(d.extras[e]);
  return out + "]}";
}

// One text line per draw, the date, two spaces and the numbers. Both the conflict report of an
// import and the plain list use it, so the two look alike.
std::string DrawLine(const PastDraw& d, const DrawShape& shape) {
  return (DrawDateText(d.date) + QStringLiteral("  ") + DrawNumbersText(d, shape)).toStdString();
}

// The history an import writes to: "--db PATH" (made when it does not exist, in a folder
// that does) or the program's own database.
void SayWhenWaiting(DrawHistory& history) {
  // Every text the history hands to its wait notice goes to standard error with a newline, so
  // standard output carries only the result, and with --json only the JSON object.
  history.setWaitNotice([](const QString& text) { PrintErr(text.toStdString() + "\n"); });
}

// Unlike OpenHistory, this opens the history ReadWrite. The wait notice is set before open() so
// that it already covers the open itself.
bool OpenHistoryToWrite(const Arguments& a, DrawHistory& history) {
  SayWhenWaiting(history);
  const QString path =
      a.has(QStringLiteral("--db")) ? a.value(QStringLiteral("--db")) : DrawHistory::defaultPath();
  QString notice, error;
  // On failure the error names the path that was tried, whether it came from "--db" or from the
  // default.
  if (!history.open(path, HistoryAccess::ReadWrite, &notice, &error)) {
    PrintHistoryError(path, error);
    return false;
  }
  // A notice does not stop the command: the history is open, and the notice only goes to standard
  // error.
  if (!notice.isEmpty()) PrintErr(notice.toStdString() + "\n");
  return true;
}

int HistoryImport(const Arguments& a, const GameType& game, bool json) {
  const DrawShape shape = DrawShapeOf(game);
  // RunHistory lets import through only with exactly two operands, so index 1 always exists here;
  // it is the file name, or "-" for standard input.
  const QString& file = a.positional()[1];
  QString text;
  {
    QByteArray bytes;
    QString error;
    // The read is refused above kLargestDrawFile, 64 << 20 = 67,108,864 bytes. The raw bytes and
    // their error live only in this block, so they are released once the text is decoded.
    if (!ReadInputFile(file, kLargestDrawFile, bytes, error)) {
      PrintErr(error.toStdString() + "\n");
      return kExitError;
    }
    text = DecodeLegacyText(bytes);
  }
  const ColumnMapping mapping = DetectColumns(text, shape);
  // A file whose columns cannot be recognised stops the command here, before the history is
  // opened, so such a file never reaches or creates the database.
  if (const QString bad = CheckMapping(mapping, shape); !bad.isEmpty()) {
    PrintErr("ERROR: No se reconocen las columnas del fichero " +
             (IsStandardInput(file) ? kStandardInputShown : file).toStdString() + ": " + bad.toStdString() +
             "\n");
    return kExitError;
  }
  ParsedDraws parsed = ParseDraws(text, shape, mapping);
  // Clearing and squeezing the decoded text gives its memory back before the history is opened.
  // From here on only the parsed draws are needed.
  text.clear();
  text.squeeze();
  const QString missing = MissingColumnsText(mapping, shape, ExtraName(game));
  // Missing columns are only reported; the draws still go on to be imported.
  if (!missing.isEmpty()) PrintErr(missing.toStdString() + "\n");
  DrawHistory history;
  if (!OpenHistoryToWrite(a, history)) return kExitError;
  NullProgress progress;
  // The player's choice in a conflict: the draw kept, or with the option the file's version.
  const bool replace = a.has(QStringLiteral("--replace-conflicts"));
  // The draws go to the history only after the whole file has parsed. When the outcome is not ok,
  // the message tells the player nothing was imported.
  const HistoryImportOutcome outcome = history.importDraws(game, parsed.draws, progress, replace);
  if (!outcome.ok) {
    PrintErr("No se ha importado nada: " + outcome.error.toStdString() + "\n");
    return kExitError;
  }
  // Without --replace-conflicts the stored draws stay and nothing is replaced, so "replaced" is 0
  // even when conflicts were found.
  const int32_t replaced = replace ? outcome.conflictCount : 0;
  if (json) {
    std::string out =
        "{\"added\":" + CountText(outcome.added) + ",\"duplicates\":" + CountText(outcome.duplicates) +
        ",\"completed\":" + CountText(outcome.completed) + ",\"replaced\":" + std::to_string(replaced) +
        ",\"unknownComplementary\":" + CountText(parsed.unknownComplementary) +
        ",\"unknownExtras\":" + std::to_string(parsed.unknownExtras) +
        ",\"conflictCount\":" + std::to_string(outcome.conflictCount) + ",\"conflicts\":[";
    // The conflicts array can be shorter than conflictCount, which is why both are written. Each
    // entry pairs the stored draw with the file's version of it.
    for (size_t i = 0; i < outcome.conflicts.size(); ++i)
      out += std::string(i ? "," : "") + "{\"stored\":" + DrawJson(outcome.conflicts[i].stored, shape) +
             ",\"file\":" + DrawJson(outcome.conflicts[i].incoming, shape) + "}";
    // The same holds for the refused lines: refusedCount is the total, and "refused" holds only
    // the lines the parser kept, each with its line number and reason.
    out += "],\"refusedCount\":" + std::to_string(parsed.refusedCount) + ",\"refused\":[";
    for (size_t i = 0; i < parsed.refused.size(); ++i)
      out += std::string(i ? "," : "") + "{\"line\":" + std::to_string(parsed.refused[i].line) +
             ",\"reason\":" + JsonString(parsed.refused[i].reason.toStdString()) + "}";
    PrintOut(out + "]}\n");
    return kExitOk;
  }
  std::string out = "Sorteos añadidos: " + CountText(outcome.added) +
                    "\nRepetidos (ya estaban): " + CountText(outcome.duplicates) + "\n";
  // The completed, unknown-value and conflict sections are printed only when they have something
  // to report. The added, repeated and refused counts are always printed.
  if (outcome.completed > 0)
    out += "Completados (el fichero trae lo que les faltaba): " + CountText(outcome.completed) + "\n";
  if (parsed.unknownComplementary > 0 || parsed.unknownExtras > 0)
    out += "Sorteos del fichero sin complementario: " + CountText(parsed.unknownComplementary) + "; sin " +
           ExtraName(game).toStdString() + ": " + CountText(parsed.unknownExtras) + "\n";
  if (outcome.conflictCount > 0) {
    out += "Distintos de los guardados: " + CountText(outcome.conflictCount) +
           (replace ? " (se guarda el del fichero)\n"
                    : " (se deja el guardado; --replace-conflicts toma el del fichero)\n");
    for (const DrawConflict& c : outcome.conflicts)
      out +=
          "  guardado: " + DrawLine(c.stored, shape) + "\n  fichero:  " + DrawLine(c.incoming, shape) + "\n";
    // When fewer conflicts are listed than were counted, the rest become a single line. For
    // example, 12 conflicts with 10 listed adds "y 2 más".
    if (outcome.conflictCount > static_cast<int32_t>(outcome.conflicts.size()))
      out += "  y " + std::to_string(outcome.conflictCount - static_cast<int32_t>(outcome.conflicts.size())) +
             " más\n";
  }
  out += "Líneas rechazadas: " + CountText(parsed.refusedCount) + "\n";
  for (const RefusedLine& r : parsed.refused)
    out += "  línea " + std::to_string(r.line) + ": " + r.reason.toStdString() + "\n";
  // The same summary for refused lines, compared as int64_t because refusedCount is counted in
  // that width.
  if (parsed.refusedCount > static_cast<int64_t>(parsed.refused.size()))
    out += "  y " + std::to_string(parsed.refusedCount - static_cast<int64_t>(parsed.refused.size())) +
           " líneas rechazadas más\n";
  PrintOut(out);
  return kExitOk;
}

int HistoryList(const Arguments& a, const GameType& game, bool json) {
  DrawHistory history;
  // This goes through OpenHistory from history_access, so "--db" is handled as it is for the other
  // history commands.
  if (!OpenHistory(a, history)) return kExitError;
  const DrawShape shape = DrawShapeOf(game);
  const std::vector<PastDraw> draws = history.draws(game);
  // draws() reports a read failure through lastError() and not through its return value, so the
  // error has to be checked after the call.
  if (!history.lastError().isEmpty()) {
    PrintErr("No se puede leer el histórico: " + history.lastError().toStdString() + "\n");
    return kExitError;
  }
  // Stored draws that do not fit the game's shape are only counted and reported; the listing goes
  // on without them.
  if (history.skippedOnRead() > 0)
    PrintErr(std::to_string(history.skippedOnRead()) +
             " sorteos guardados no encajan con el juego y no se listan.\n");
  std::string out;
  if (json) {
    // The game is written back with the player's own numbering, listIndex + 1.
    out = "{\"game\":" + std::to_string(game.listIndex + 1) + ",\"draws\":[";
    // newest first, as the window lists them
    for (size_t i = draws.size(); i-- > 0;)
      out += (i + 1 == draws.size() ? "" : ",") + DrawJson(draws[i], shape);
    out += "]}\n";
  } else {
    // The same backward order for the plain listing, one DrawLine per draw.
    for (size_t i = draws.size(); i-- > 0;) out += DrawLine(draws[i], shape) + "\n";
  }
  PrintOut(out);
  return kExitOk;
}

int RunHistory(const QStringList& args) {
  Arguments a(args, kHistorySpec.options);
  // An option this command does not accept, or a malformed one, is a usage error, printed with the
  // command's usage.
  if (!a.ok()) return UsageError(a.error(), kHistorySpec);
  const QString action = a.positional().value(0);
  const bool import = action == QStringLiteral("import");
  // import needs exactly two operands and list exactly one, so "history list extra" is refused.
  // With no operand at all, value(0) is an empty string, which matches neither action.
  if (!(import && a.positional().size() == 2) &&
      !(action == QStringLiteral("list") && a.positional().size() == 1))
    return UsageError(QStringLiteral("Se espera 'import FICHERO' o 'list'"), kHistorySpec);
  // The game is checked after the action, so a wrong action is reported before a missing or wrong
  // "--game".
  const std::optional<GameType> game = GameOf(a);
  if (!game)
    return UsageError(QStringLiteral("--game N: el número de un tipo de juego de la lista"), kHistorySpec);
  const bool json = a.has(QStringLiteral("--json"));
  return import ? HistoryImport(a, *game, json) : HistoryList(a, *game, json);
}

}  // namespace

BRONTEVASKIL_CLI_REGISTER(history, kHistorySpec, RunHistory);

}  // namespace brontevaskil::cli

// brontevaskil-cli systems: the built-in library of systems. Lists the entries, prints one
// onto the player's numbers, and finds (or improves) one with the optimising pass.
#include "cli/systems_command.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "i18n/number_format.h"
#include "library/system_file.h"
#include "library/system_library.h"

namespace brontevaskil::cli {

// RunSystems parses the command line against this option table. The usage lines and notes are what
// UsageError prints with each usage error.
const CommandSpec kSystemsSpec{
    "systems",
    "systems [--k K] [--level n-L] [--numbers V] [--check] [--library RUTA] [--json]\n"
    "systems show V K n-L [--numbers LISTA] [--library RUTA] [--json]\n"
    "systems find V K n-L --seconds S [--seed N] [--moves N] [--published N] --out FICHERO [--json]\n"
    "systems piece triples|fours V --seconds S [--seed N] [--moves N] --out FICHERO [--json]\n"
    "systems compose A B [--published N] [--library RUTA] --out FICHERO [--json]",
    "La biblioteca de sistemas: la lista, las apuestas de uno, o busca uno con la optimización.",
    {
        {"--k", "K", "Sólo los sistemas de K números por apuesta"},
        {"--level", "n-L", "Sólo los de esa garantía (n-1 a n-4)"},
        {"--numbers", "V|LISTA",
         "En la lista, sólo los de V números; con show, los números sobre los que se cargan (1,5,7,...) en "
         "orden: el i-ésimo número del sistema pasa a ser el i-ésimo de la lista"},
        {"--check", "", "Cuenta cada sorteo de cada sistema y dice si da su garantía (lento con 49 números)"},
        {"--library", "RUTA", "La carpeta de la biblioteca (por defecto la del programa)"},
        {"--seconds", "S", "Con find y piece: segundos de búsqueda"},
        {"--seed", "N", "Con find y piece: semilla de la búsqueda (1 por defecto)"},
        {"--moves", "N", "Con find y piece: termina tras N movimientos (0: sólo el tiempo)"},
        {"--published", "N", "Con find y compose: el mejor publicado que se conoce, que se anota al lado"},
        {"--out", "FICHERO",
         "Con find, piece y compose: la entrada que se escribe; si ya tiene un sistema válido, sólo se "
         "reemplaza por uno más pequeño (find parte de él)"},
        {"--json", "", "Escribe el resultado como un objeto JSON (campos en el manual)"},
    },
    "La lista no cuenta los sorteos salvo con --check; show y la optimización cuentan cada sorteo\n"
    "del sistema antes de usarlo, y un sistema dañado no se usa. piece busca las piezas de los\n"
    "sistemas n-3 de apuestas de 6: triples (cada tres números dentro de una apuesta) y fours (cada\n"
    "cuatro números con tres en una apuesta); compose junta triples de A números y fours de B en un\n"
    "sistema n-3 de A+B números."};

namespace {

// These are the "kind" strings of the JSON output. SystemKind::Other, and any value the switch
// does not name, gives "other".
std::string KindName(const SystemEntry& e) {
  switch (e.kind()) {
    case SystemKind::System:
      return "system";
    case SystemKind::TriplePiece:
      return "triples";
    case SystemKind::FourPiece:
      return "fours";
    case SystemKind::Other:
      break;
  }
  return "other";
}

// A full system shows its level as "n-L". A piece shows its match and draw, for example match 3
// and draw 4 as "3 de cada 4".
std::string GuaranteeText(const SystemEntry& e) {
  if (e.kind() == SystemKind::System) return "n-" + std::to_string(e.level());
  return std::to_string(e.match) + " de cada " + std::to_string(e.draw);
}

// An absent value is written as JSON null, so the field is present in every entry.
std::string OptionalJson(const std::optional<int32_t>& value) {
  return value ? std::to_string(*value) : "null";
}

// Keys keep a fixed order. "level" is null except for full systems. SystemEntryJson exposes this
// writer so the find, piece and compose reports print the same object.
std::string EntryJson(const SystemEntry& e) {
  return "{\"name\":" + JsonString(e.name.toStdString()) + ",\"kind\":" + JsonString(KindName(e)) +
         ",\"numbers\":" + std::to_string(e.v) + ",\"k\":" + std::to_string(e.k) +
         ",\"draw\":" + std::to_string(e.draw) + ",\"match\":" + std::to_string(e.match) +
         ",\"level\":" + (e.kind() == SystemKind::System ? std::to_string(e.level()) : std::string("null")) +
         ",\"bets\":" + std::to_string(e.count) + ",\"published\":" + OptionalJson(e.published) +
         ",\"gap\":" + OptionalJson(e.gap()) + ",\"lowerBound\":" + OptionalJson(e.lowerBound) +
         ",\"seed\":" + std::to_string(e.seed) + ",\"reproduce\":" + JsonString(e.command.toStdString()) +
         "}";
}

// In the text table an absent value prints as "-", and a present one in FormatCount's number
// format.
std::string Optional(const std::optional<int32_t>& value) {
  return value ? FormatCount(*value).toStdString() : "-";
}

// Right-aligned in `width` characters (not bytes: "garantía").
std::string Padded(const std::string& text, qsizetype width) {
  // Width is measured in QString units, so "garantía" counts 8 although it takes 9 bytes. Text
  // longer than `width` is not cut.
  const qsizetype length = QString::fromStdString(text).size();
  return std::string(static_cast<size_t>(std::max<qsizetype>(0, width - length)), ' ') + text;
}

int RunList(Arguments& a, const QString& folder) {
  // Zero, the value when the option is absent, means no filter on K or on V, as the test in the
  // loop treats it.
  const long long k = a.number(QStringLiteral("--k"), 0, 2, kLibraryMaxK);
  const long long v = a.number(QStringLiteral("--numbers"), 0, 1, kLibraryMaxNumbers);
  int level = 0;
  if (a.has(QStringLiteral("--level"))) {
    // ParseLibraryLevel accepts "3" or "n-3". Anything outside 1..4 gives −1, which fails the
    // check below.
    level = ParseLibraryLevel(a.value(QStringLiteral("--level")));
    if (level < 1)
      return UsageError(QStringLiteral("Garantía no válida: ") + a.value(QStringLiteral("--level")),
                        kSystemsSpec);
  }
  // This check comes after the number() calls, so their parse and range errors are reported here.
  if (!a.ok()) return UsageError(a.error(), kSystemsSpec);
  const bool check = a.has(QStringLiteral("--check"));
  const SystemLibrary library = SystemLibrary::load(folder);
  // The list starts with the systems the library refused when loading; --check adds those whose
  // counted guarantee fails.
  std::vector<RefusedSystem> refused = library.refused();
  std::string json, text;
  for (const SystemEntry& e : library.entries()) {
    // Any level filter also drops the pieces, since only full systems have a level.
    if ((k && e.k != k) || (v && e.v != v) ||
        (level && (e.kind() != SystemKind::System || e.level() != level)))
      continue;
    if (check) {
      // This counts every draw of the entry. A non-empty reason means the guarantee is not met, so
      // the entry is listed as refused instead of shown.
      const QString why = CheckSystemGuarantee(e);
      if (!why.isEmpty()) {
        refused.push_back({e.name, why});
        continue;
      }
    }
    json += (json.empty() ? "" : ",") + EntryJson(e);
    // A positive gap gets a "+": gap 3 shows "+3", −2 shows "-2", and no gap shows "-".
    const std::string gap = e.gap() ? (*e.gap() > 0 ? "+" : "") + std::to_string(*e.gap()) : "-";
    text += Padded(e.name.toStdString(), 18) + Padded(std::to_string(e.v), 5) +
            Padded(std::to_string(e.k), 3) + "  " + Padded(GuaranteeText(e), 12) +
            Padded(FormatCount(e.count).toStdString(), 9) + Padded(Optional(e.published), 10) +
            Padded(gap, 6) + Padded(Optional(e.lowerBound), 7) + "\n";
  }
  std::string refusedJson;
  // Every refused system is warned about on standard error in both output modes, and is also
  // collected for the JSON "refused" array.
  for (const RefusedSystem& r : refused) {
    refusedJson += (refusedJson.empty() ? "" : ",") + ("{\"name\":" + JsonString(r.name.toStdString())) +
                   ",\"reason\":" + JsonString(r.reason.toStdString()) + "}";
    PrintErr("AVISO: El sistema " + r.name.toStdString() +
             " de la biblioteca no se usa: " + r.reason.toStdString() + ".\n");
  }
  if (a.has(QStringLiteral("--json"))) {
    PrintOut(WithJsonHead("systems", "{\"folder\":" + JsonString(folder.toStdString()) + ",\"entries\":[" +
                                         json + "],\"refused\":[" + refusedJson + "]}") +
             "\n");
  } else {
    // An empty folder gets a note only in text mode; JSON reports the empty folder string itself.
    if (folder.isEmpty()) PrintErr("No se ha encontrado la biblioteca de sistemas.\n");
    PrintOut(Padded("sistema", 18) + Padded("núm.", 5) + Padded("K", 3) + "  " + Padded("garantía", 12) +
             Padded("apuestas", 9) + Padded("publicado", 10) + Padded("dif.", 6) + Padded("cota", 7) + "\n" +
             text);
  }
  // Refused systems make the text mode exit with an error. With --json the exit is OK, because the
  // refusals are in the object.
  return refused.empty() || a.has(QStringLiteral("--json")) ? kExitOk : kExitError;
}

// "1,5,7" (or blanks) as V ascending numbers 1..90; empty when the list is bad.
std::vector<int> NumberList(const QString& text, int v) {
  std::vector<int> numbers;
  for (const QString& field : QString(text)
                                  .replace(QLatin1Char(','), QLatin1Char(' '))
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int n = field.toInt(&ok);
    if (!ok || n < 1 || n > 90 || (!numbers.empty() && n <= numbers.back())) return {};
    numbers.push_back(n);
  }
  if (static_cast<int>(numbers.size()) != v) return {};
  return numbers;
}

int RunShow(Arguments& a, const QString& folder) {
  const QStringList& p = a.positional();
  // p[0] is "show", so V, K and the level are p[1]..p[3].
  if (p.size() != 4) return UsageError(QStringLiteral("show lleva V K n-L"), kSystemsSpec);
  bool vOk = false, kOk = false;
  const int v = p[1].toInt(&vOk);
  const int k = p[2].toInt(&kOk);
  const int level = ParseLibraryLevel(p[3]);
  if (!vOk || !kOk || v < 1 || v > kLibraryMaxNumbers || k < 2 || k > kLibraryMaxK || level < 1 || level >= k)
    return UsageError(QStringLiteral("V, K o la garantía no son válidos"), kSystemsSpec);
  // Without --numbers, system number i is shown as i itself.
  std::vector<int> numbers(static_cast<size_t>(v));
  for (int i = 0; i < v; ++i) numbers[static_cast<size_t>(i)] = i + 1;
  if (a.has(QStringLiteral("--numbers"))) {
    numbers = NumberList(a.value(QStringLiteral("--numbers")), v);
    if (numbers.empty())
      return UsageError(QStringLiteral("--numbers debe dar ") + QString::number(v) +
                            QStringLiteral(" números distintos de 1 a 90, de menor a mayor"),
                        kSystemsSpec);
  }
  RefusedSystem refused;
  // A refused entry has its name set when the library had the system but its check failed; an
  // empty name means there was no such system.
  const std::optional<SystemEntry> entry = CheckedLibrarySystem(folder, v, k, level, &refused);
  if (!entry) {
    if (!refused.name.isEmpty())
      PrintErr("ERROR: El sistema " + refused.name.toStdString() +
               " de la biblioteca no se usa: " + refused.reason.toStdString() + ".\n");
    else
      PrintErr("ERROR: La biblioteca no tiene un sistema de " + std::to_string(v) + " números de " +
               std::to_string(k) + " con garantía n-" + std::to_string(level) + ".\n");
    return kExitError;
  }
  std::string text, bets;
  // Each stored value is a 1-based position mapped through `numbers`. With --numbers 2,4,9,...,
  // position 3 prints as 9.
  for (int32_t b = 0; b < entry->count; ++b) {
    std::string line, row;
    for (int q = 0; q < k; ++q) {
      const int n = numbers[entry->bet(b)[q] - 1u];
      line += (q ? " " : "") + std::to_string(n);
      row += (q ? "," : "") + std::to_string(n);
    }
    text += line + "\n";
    // Each bet becomes one JSON array, matching the text mode's one line per bet.
    bets += (b ? ",[" : "[") + row + "]";
  }
  if (a.has(QStringLiteral("--json"))) {
    std::string list;
    for (size_t i = 0; i < numbers.size(); ++i) list += (i ? "," : "") + std::to_string(numbers[i]);
    PrintOut(WithJsonHead("systems show",
                          "{\"name\":" + JsonString(entry->name.toStdString()) + ",\"numbers\":[" + list +
                              "],\"k\":" + std::to_string(k) + ",\"level\":" + std::to_string(level) +
                              ",\"published\":" + OptionalJson(entry->published) +
                              ",\"gap\":" + OptionalJson(entry->gap()) + ",\"bets\":[" + bets + "]}") +
             "\n");
  } else {
    PrintOut(text);
  }
  return kExitOk;
}

int RunSystems(const QStringList& args) {
  Arguments a(args, kSystemsSpec.options);
  if (!a.ok()) return UsageError(a.error(), kSystemsSpec);
  // A folder named with --library is used as given; otherwise the default library folder is used.
  const QString folder = a.has(QStringLiteral("--library")) ? a.value(QStringLiteral("--library"))
                                                            : SystemLibrary::defaultFolder();
  // a folder the player names must be there: an empty list would hide the typing error
  if (a.has(QStringLiteral("--library")) && !QFileInfo(folder).isDir()) {
    PrintErr("ERROR: No existe la carpeta de la biblioteca " + folder.toStdString() + ".\n");
    return kExitError;
  }
  const QStringList& p = a.positional();
  // With no subcommand the library is listed. find and piece do not receive the folder; they read
  // and write only their --out file.
  if (p.isEmpty()) return RunList(a, folder);
  if (p[0] == QStringLiteral("show")) return RunShow(a, folder);
  if (p[0] == QStringLiteral("find")) return RunSystemsFind(a);
  if (p[0] == QStringLiteral("piece")) return RunSystemsPiece(a);
  if (p[0] == QStringLiteral("compose")) return RunSystemsCompose(a, folder);
  return UsageError(QStringLiteral("Orden desconocida: systems ") + p[0], kSystemsSpec);
}

}  // namespace

// The text is trimmed and lowercased first, so " N-2 " gives 2. "n-" or "n-5" give −1. Unlike
// ParseLevel, this accepts a bare "3" and rejects "n".
int ParseLibraryLevel(const QString& text) {
  QString t = text.trimmed().toLower();
  if (t.startsWith(QStringLiteral("n-"))) t = t.mid(2);
  bool ok = false;
  const int level = t.toInt(&ok);
  return ok && level >= 1 && level <= 4 ? level : -1;
}

std::string SystemEntryJson(const SystemEntry& entry) {
  return EntryJson(entry);
}

// Registers the command name with its spec and its entry point RunSystems.
BRONTEVASKIL_CLI_REGISTER(systems, kSystemsSpec, RunSystems);

}  // namespace brontevaskil::cli

// brontevaskil-cli files: where the program finds its own files (manual, language file, game
// catalogue), where it writes its reports and which folders it searches, in order. It uses
// the same look-up as the windows, so it answers "why does Ayuda say the manual is missing?".
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "files/game_catalogue.h"
#include "files/program_files.h"
#include "i18n/data_folders.h"
#include "i18n/message_catalog.h"

namespace brontevaskil::cli {

namespace {

const CommandSpec kSpec{
    "files",
    "files [--json]",
    "Dice qué ficheros usa el programa y en qué carpetas los busca.",
    {{"--json", "", "Escribe el resultado como un objeto JSON (campos en el manual)"}},
    "Muestra el manual, el fichero de idioma y el catálogo de juegos que se usan, la carpeta de\n"
    "los informes y las carpetas donde se buscan, por orden. No crea ninguna carpeta."};

std::string Found(const QString& name) {
  const QString path = FindBesideProgram(name);
  return (path.isEmpty() ? QStringLiteral("(no encontrado: ") + name + QStringLiteral(")") : path)
      .toStdString();
}

// The path found, or null when none.
std::string FoundJson(const QString& name) {
  const QString path = FindBesideProgram(name);
  return path.isEmpty() ? "null" : JsonString(path.toStdString());
}

std::string FilesJson() {
  std::string out = "{\"manual\":" + FoundJson(kManualFileName) +
                    ",\"language\":" + FoundJson(kDefaultLanguage + QStringLiteral(".lng")) +
                    ",\"catalogue\":" + FoundJson(kCatalogueFileName) +
                    ",\"reports\":" + JsonString(ReportFolder().toStdString()) + ",\"searched\":[";
  const QStringList folders = DataSearchFolders(ProgramFolder());
  for (qsizetype i = 0; i < folders.size(); ++i) out += (i ? "," : "") + JsonString(folders[i].toStdString());
  return WithJsonHead("files", out + "]}") + "\n";
}

int RunFiles(const QStringList& args) {
  Arguments a(args, kSpec.options);
  if (!a.ok()) return UsageError(a.error(), kSpec);
  if (!a.positional().isEmpty()) return UsageError(QStringLiteral("La orden no lleva argumentos"), kSpec);
  if (a.has(QStringLiteral("--json"))) {
    PrintOut(FilesJson());
    return kExitOk;
  }
  std::string out;
  out += "manual: " + Found(kManualFileName) + "\n";
  out += "idioma: " + Found(kDefaultLanguage + QStringLiteral(".lng")) + "\n";
  out += "catalogo: " + Found(kCatalogueFileName) + "\n";
  out += "informes: " + ReportFolder().toStdString() + "\n";
  for (const QString& folder : DataSearchFolders(ProgramFolder()))
    out += "busca en: " + folder.toStdString() + "\n";
  PrintOut(out);
  return kExitOk;
}

}  // namespace

BRONTEVASKIL_CLI_REGISTER(files, kSpec, RunFiles);

}  // namespace brontevaskil::cli

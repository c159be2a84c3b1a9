// brontevaskil-cli files: where the program finds its own files (manual, language file, game
// catalogue), where it writes its reports and which folders it searches, in order. It uses
// the same look-up as the windows, so it answers "why does Ayuda say the manual is missing?".
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_output.h"
#include "files/game_catalogue.h"
#include "files/program_files.h"
#include "i18n/data_folders.h"
#include "i18n/message_catalog.h"

namespace brontevaskil::cli {

namespace {

const char* const kUsage = "files";

std::string Found(const QString& name) {
  const QString path = FindBesideProgram(name);
  return (path.isEmpty() ? QStringLiteral("(no encontrado: ") + name + QStringLiteral(")") : path)
      .toStdString();
}

int RunFiles(const QStringList& args) {
  Arguments a(args, {}, {});
  if (!a.ok()) return UsageError(a.error(), kUsage);
  if (!a.positional().isEmpty()) return UsageError(QStringLiteral("La orden no lleva argumentos"), kUsage);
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

BRONTEVASKIL_CLI_COMMAND(files, kUsage, RunFiles);

}  // namespace brontevaskil::cli

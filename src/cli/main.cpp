// Headless front end to the engine, for scripting, batch runs and checking results.
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include "cli/cli_command.h"
#include "cli/cli_output.h"
#include "edition_config.h"

namespace {

int Usage() {
  using namespace brontevaskil::cli;
  std::string text = "Uso:\n  brontevaskil-cli --version\n";
  for (const Command& c : Commands()) text += "  brontevaskil-cli " + c.usage + "\n";
  PrintErr(text);
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace brontevaskil::cli;
  QCoreApplication app(argc, argv);
  // The same names as the windows, so both look in the same user data folder.
  QCoreApplication::setApplicationName(QStringLiteral("brontevaskil"));
  QCoreApplication::setOrganizationName(QStringLiteral("brontevaskil"));
  QStringList args = QCoreApplication::arguments();
  args.removeFirst();
  if (args.isEmpty()) return Usage();
  const std::string name = args.takeFirst().toStdString();
  if (name == "--version" || name == "version") {
    PrintOut(std::string("BRONTEVASKIL ") + brontevaskil::build::kVersionLabel + "\n");
    return kExitOk;
  }
  if (const Command* command = FindCommand(name)) return command->run(args);
  if (std::find(kReservedCommands.begin(), kReservedCommands.end(), name) != kReservedCommands.end()) {
    PrintErr("La orden '" + name + "' todavía no está disponible\n");
    return kExitUsage;
  }
  PrintErr("Orden desconocida: " + name + "\n");
  return Usage();
}

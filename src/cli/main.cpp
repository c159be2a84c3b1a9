// Headless front end to the engine, for scripting, batch runs and checking results.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <memory>

#include "cli/cli_command.h"
#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "edition_config.h"

namespace {

using namespace brontevaskil::cli;

bool IsHelpOption(const QString& arg) {
  return arg == QStringLiteral("--help") || arg == QStringLiteral("-h");
}

// Whether the command's options, before a "--", ask for JSON.
bool AsksForJson(const QStringList& args) {
  for (const QString& arg : args) {
    if (arg == QStringLiteral("--")) return false;
    if (arg == QStringLiteral("--json")) return true;
  }
  return false;
}

int ShortUsage() {
  std::string text = "Uso:\n  brontevaskil-cli --help\n  brontevaskil-cli --version\n";
  for (const Command& c : Commands()) text += "  brontevaskil-cli " + c.spec.name + " ...\n";
  PrintErr(text + "Más información: brontevaskil-cli --help\n");
  return kExitUsage;
}

// "help" and "help COMMAND".
int Help(const QStringList& args) {
  if (args.isEmpty()) {
    PrintOut(ProgramHelp());
    return kExitOk;
  }
  const Command* command = args.size() == 1 ? FindCommand(args[0].toStdString()) : nullptr;
  if (command == nullptr) {
    PrintErr("Orden desconocida: " + args.join(QLatin1Char(' ')).toStdString() + "\n");
    return ShortUsage();
  }
  PrintOut(CommandHelp(*command));
  return kExitOk;
}

// A command that draws pages needs fonts, which only a Gui application has; it gets one on
// the offscreen platform, so that no display is needed. The others stay windowless.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv) {
  const Command* command = argc > 1 ? FindCommand(argv[1]) : nullptr;
  if (command == nullptr || !command->spec.paints) return std::make_unique<QCoreApplication>(argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  const std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv);
  // The same names as the windows, so both look in the same user data folder.
  QCoreApplication::setApplicationName(QStringLiteral("brontevaskil"));
  QCoreApplication::setOrganizationName(QStringLiteral("brontevaskil"));
  QStringList args = QCoreApplication::arguments();
  args.removeFirst();
  if (args.isEmpty()) return ShortUsage();
  const QString first = args.takeFirst();
  const std::string name = first.toStdString();
  if (name == "--version" || name == "version") {
    PrintOut(std::string("brontevaskil-cli (BRONTEVASKIL) ") + brontevaskil::build::kVersionLabel + "\n");
    return kExitOk;
  }
  if (IsHelpOption(first) || name == "help") return Help(args);
  if (const Command* command = FindCommand(name)) {
    // "COMMAND --help" wherever it stands, before the command looks at anything else
    for (const QString& arg : args) {
      if (arg == QStringLiteral("--")) break;
      if (IsHelpOption(arg)) return Help({first});
    }
    BeginCommand(name, AsksForJson(args));
    return EndCommand(command->run(args));
  }
  PrintErr("Orden desconocida: " + name + "\n");
  return ShortUsage();
}

// The sub-commands of brontevaskil-cli. Each command registers itself from its own file with
// its table of options, from which both its parser and its help are made:
//   const CommandSpec kSpec{"analysis", "analysis BASE.xml [--bets FICHERO] [--json]",
//                           "Análisis de frecuencias de las apuestas", {{"--json", "", "Salida en JSON"}}};
//   BRONTEVASKIL_CLI_REGISTER(analysis, kSpec, RunAnalysis);
// A command receives the arguments after its name and returns the exit code.
#pragma once

#include <QStringList>
#include <functional>
#include <string>
#include <vector>

namespace brontevaskil::cli {

// Exit codes of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitError = 1;  // the program would have shown an error
inline constexpr int kExitUsage = 2;  // bad usage

using CommandRun = std::function<int(const QStringList& args)>;

// One option of a command: "--name", the placeholder of its value as the manual writes it
// ("" for a switch) and one line of help.
struct OptionSpec {
  std::string name;
  std::string value;
  std::string help;
  bool takesValue() const { return !value.empty(); }
};

struct CommandSpec {
  std::string name;
  std::string synopsis;  // the usage lines without the program name, one form a line
  std::string summary;   // what the command does, one line
  std::vector<OptionSpec> options;
  std::string notes;  // a paragraph printed after the options, when there is one
  // Draws pages (fonts, a paint device): the tool runs it under a windowless Gui application.
  bool paints = false;
};

struct Command {
  CommandSpec spec;
  CommandRun run;
};

// Every registered command, in registration order.
std::vector<Command>& Commands();
const Command* FindCommand(const std::string& name);

struct CommandRegistration {
  CommandRegistration(const CommandSpec& spec, CommandRun run);
  // A command without a table of options: its help is its usage line alone.
  CommandRegistration(const char* name, const char* usage, CommandRun run);
};

}  // namespace brontevaskil::cli

#define BRONTEVASKIL_CLI_REGISTER(name, spec, run) \
  static const ::brontevaskil::cli::CommandRegistration kCliCommand_##name(spec, run)
#define BRONTEVASKIL_CLI_COMMAND(name, usage, run) \
  static const ::brontevaskil::cli::CommandRegistration kCliCommand_##name(#name, usage, run)

// The sub-commands of brontevaskil-cli. Each command registers itself from its own file with
// one line:
//   BRONTEVASKIL_CLI_COMMAND(guarantees, "guarantees BASE.xml [--bets FILE] [--json]", RunGuarantees);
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

struct Command {
  std::string name;
  std::string usage;  // one line, without the program name
  CommandRun run;
};

// Every registered command, in registration order.
std::vector<Command>& Commands();
const Command* FindCommand(const std::string& name);

struct CommandRegistration {
  CommandRegistration(const char* name, const char* usage, CommandRun run);
};

// Names kept for the evaluation commands; until they are registered they answer with a usage error.
inline const std::vector<std::string> kReservedCommands = {"guarantees", "scrutiny", "analysis"};

}  // namespace brontevaskil::cli

#define BRONTEVASKIL_CLI_COMMAND(name, usage, run) \
  static const ::brontevaskil::cli::CommandRegistration kCliCommand_##name(#name, usage, run)

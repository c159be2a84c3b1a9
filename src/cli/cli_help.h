// The help of brontevaskil-cli, made from the commands' tables of options: the text of
// "--help", "help COMMAND" and the usage printed with a usage error. The manual pages are
// made from this same text at build time.
#pragma once

#include <QString>
#include <string>

#include "cli/cli_command.h"

namespace brontevaskil::cli {

// The help of one command: usage, what it does, one line per option.
std::string CommandHelp(const Command& command);
// The help of the whole tool: how to call it, then every command's help.
std::string ProgramHelp();
// "Uso: brontevaskil-cli ..." with every form of the command, and where its help is.
std::string UsageText(const CommandSpec& spec);
// `problem` and the usage on standard error; returns kExitUsage.
int UsageError(const QString& problem, const CommandSpec& spec);

}  // namespace brontevaskil::cli

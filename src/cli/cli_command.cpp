/*
 * Holds the commands that static registration objects append, and finds one by exact name,
 * returning the first match or null.
 */
#include "cli/cli_command.h"

namespace brontevaskil::cli {

std::vector<Command>& Commands() {
  // Function-local, so it exists before any file's registration runs.
  static std::vector<Command> commands;
  return commands;
}

const Command* FindCommand(const std::string& name) {
  for (const Command& c : Commands())
    if (c.spec.name == name) return &c;
  return nullptr;
}

CommandRegistration::CommandRegistration(const CommandSpec& spec, CommandRun run) {
  Commands().push_back({spec, std::move(run)});
}

CommandRegistration::CommandRegistration(const char* name, const char* usage, CommandRun run) {
  Commands().push_back({{name, usage, "", {}, ""}, std::move(run)});
}

}  // namespace brontevaskil::cli

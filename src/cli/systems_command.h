// The pieces of "brontevaskil-cli systems" shared by its files.
#pragma once

#include <QString>
#include <string>

#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "library/system_entry.h"

namespace brontevaskil::cli {

extern const CommandSpec kSystemsSpec;

// "n-3" or "3" as 3; -1 unless 1..4.
int ParseLibraryLevel(const QString& text);
// One entry as the list's JSON writes it.
std::string SystemEntryJson(const SystemEntry& entry);
// systems find V K n-L ...
int RunSystemsFind(Arguments& a);
// systems piece triples|fours V ... and systems compose A B ...
int RunSystemsPiece(Arguments& a);
int RunSystemsCompose(Arguments& a, const QString& folder);

}  // namespace brontevaskil::cli

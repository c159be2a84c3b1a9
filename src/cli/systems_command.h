// The pieces of "brontevaskil-cli systems" shared by its files.
#pragma once

#include <QString>
#include <optional>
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
// Writes `found` to `out` unless `before` (the sound entry there) has no more bets, after an
// independent count of every draw; prints the outcome as `command`.
int KeepSmallerEntry(const SystemEntry& found, const std::optional<SystemEntry>& before, const QString& out,
                     bool json, const char* command);
// systems find V K n-L ...
int RunSystemsFind(Arguments& a);
// systems piece triples|fours V ... and systems compose A B ...
int RunSystemsPiece(Arguments& a);
int RunSystemsCompose(Arguments& a, const QString& folder);

}  // namespace brontevaskil::cli

// Output helpers of brontevaskil-cli: messages as the program words them, JSON text.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "model/message.h"

namespace brontevaskil::cli {

// The text of a message as the program shows it (a language file beside the program may
// replace catalogue texts).
std::string MessageText(const Message& message);
// The id of the first catalogue part, or "" for a fixed text.
std::string MessageId(const Message& message);
bool IsError(const Message& message);

// A JSON string literal, quotes included; control characters and non-ASCII escaped.
std::string JsonString(const std::string& utf8);
// The version of the tool's JSON output: it changes when a field changes meaning or goes,
// not when one is added.
inline constexpr int kJsonVersion = 1;
// `object` ("{...}") with the fields every JSON output starts with: "version" and "command".
std::string WithJsonHead(const std::string& command, const std::string& object);
// [{"id":"...","text":"..."},...]
std::string MessagesJson(const std::vector<Message>& messages);

// The command being run and whether it writes JSON. With JSON, every object printed starts
// with "version" and "command" (added here when the command's own text lacks them), and a
// command that fails before printing one gets {"version":1,"command":…,"error":…} instead.
void BeginCommand(const std::string& command, bool json);
// Writes what the command begun printed, with JSON the object with its "error" when the
// command failed, and returns its exit code.
int EndCommand(int exitCode);
// Numbers as the program's texts show them: counts grouped by threes with a dot
// ("13.983.816"), decimals after a comma ("6.384,00", "18,9").
std::string CountText(double count);
std::string DecimalText(double value, int decimals);

void PrintOut(const std::string& utf8);  // standard output (a JSON object gets its head)
void PrintErr(const std::string& utf8);  // standard error, as is
// Each message on standard error, one after another.
void PrintMessages(const std::vector<Message>& messages);
// Standard error, then kExitUsage.
int UsageError(const QString& problem, const std::string& usage);

}  // namespace brontevaskil::cli

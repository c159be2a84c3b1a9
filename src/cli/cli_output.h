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

void PrintOut(const std::string& utf8);  // standard output, as is
void PrintErr(const std::string& utf8);  // standard error, as is
// Each message on standard error, one after another.
void PrintMessages(const std::vector<Message>& messages);
// Standard error, then kExitUsage.
int UsageError(const QString& problem, const std::string& usage);

}  // namespace brontevaskil::cli

/*
 * Routes the tool's standard output and error through one shared run state that BeginCommand sets.
 * Without JSON, output is written at once. With JSON, PrintOut buffers it, adding the version and
 * command head to any object that lacks it, and EndCommand writes it, splicing in an "error" field
 * when the command failed. Standard error is always written at once, but its text is also kept so
 * that a failing JSON run can report it.
 */
#include "cli/cli_output.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "cli/cli_command.h"
#include "i18n/message_catalog.h"
#include "i18n/number_format.h"
#include "model/number_text.h"

namespace brontevaskil::cli {

namespace {

struct RunState {
  std::string command;
  bool json = false;
  std::string errors;    // the error messages printed, for the JSON error object
  std::string other;     // whatever else went to standard error
  std::string jsonText;  // with JSON, standard output is written when the command ends
};

// A function-local static shared by every print function; BeginCommand resets it for each command.
RunState& State() {
  static RunState state;
  return state;
}

void Append(std::string& to, const std::string& text) {
  std::string line = text;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line.empty()) return;
  if (!to.empty()) to += '\n';
  to += line;
}

}  // namespace

void BeginCommand(const std::string& command, bool json) {
  State() = RunState{command, json, {}, {}, {}};
}

int EndCommand(int exitCode) {
  RunState& state = State();
  // Without JSON everything was written as it was printed, so nothing is buffered.
  if (!state.json) return exitCode;
  std::string out = std::exchange(state.jsonText, std::string());
  if (exitCode == kExitError) {
    // Prefers the error messages, then anything else that went to standard error, then "ERROR"
    // when both are empty.
    const std::string& why = state.errors.empty() ? state.other : state.errors;
    const std::string error = "\"error\":" + JsonString(why.empty() ? "ERROR" : why);
    const std::string head =
        "{\"version\":" + std::to_string(kJsonVersion) + ",\"command\":" + JsonString(state.command);
    // If nothing was printed, the output becomes a bare object with the head and the error.
    // Printed JSON that starts with the head and has no error field gets the error inserted right
    // after the head. Any other output is written as it is.
    if (out.empty()) {
      out = head + "," + error + "}\n";
    } else if (out.starts_with(head + ",") && out.find("\"error\":") == std::string::npos) {
      // after the head, what went wrong, then what the command printed
      out.insert(head.size() + 1, error + ",");
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  return exitCode;
}

std::string CountText(double count) {
  return FormatCount(count).toStdString();
}

std::string DecimalText(double value, int decimals) {
  return FormatDecimal(value, decimals).toStdString();
}

std::string MessageText(const Message& message) {
  return RenderMessage(message).toStdString();
}

std::string MessageId(const Message& message) {
  for (const MessagePart& part : message.parts)
    if (!part.id.empty()) return part.id;
  return {};
}

bool IsError(const Message& message) {
  return message.icon == MessageIcon::Error;
}

std::string JsonString(const std::string& utf8) {
  const QString text = QString::fromUtf8(utf8);
  std::string out = "\"";
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'"') {
      out += "\\\"";
    } else if (u == u'\\') {
      out += "\\\\";
    } else if (u == u'\n') {
      out += "\\n";
    } else if (u == u'\r') {
      out += "\\r";
    } else if (u == u'\t') {
      out += "\\t";
    } else if (u < 0x20 || u > 0x7e) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(u));
      out += buffer;
    } else {
      out += static_cast<char>(u);
    }
  }
  return out + "\"";
}

std::string WithJsonHead(const std::string& command, const std::string& object) {
  std::string head = "{\"version\":" + std::to_string(kJsonVersion) + ",\"command\":" + JsonString(command);
  // Drops the object's opening brace and adds a comma unless the object was empty: "{}" gives the
  // head plus "}", and {"a":1} gives the head, ",", then "a":1}. An object of one character or
  // less counts as empty.
  const std::string rest = object.size() > 1 ? object.substr(1) : std::string("}");
  return head + (rest.front() == '}' ? "" : ",") + rest;
}

std::string MessagesJson(const std::vector<Message>& messages) {
  std::string out = "[";
  for (size_t i = 0; i < messages.size(); ++i) {
    if (i > 0) out += ",";
    out += "{\"id\":" + JsonString(MessageId(messages[i])) +
           ",\"text\":" + JsonString(MessageText(messages[i])) + "}";
  }
  return out + "]";
}

void PrintOut(const std::string& utf8) {
  RunState& state = State();
  if (state.json) {
    static constexpr std::string_view kHead = "{\"version\":";
    // Text that already starts with the head is kept as it is. Otherwise the head is added to the
    // text up to its last closing brace, and whatever follows that brace, such as a newline, is
    // appended after it.
    if (!utf8.empty() && utf8.front() == '{' && !std::string_view(utf8).starts_with(kHead)) {
      const size_t end = utf8.find_last_of('}');
      state.jsonText += WithJsonHead(state.command, utf8.substr(0, end + 1)) + utf8.substr(end + 1);
    } else {
      state.jsonText += utf8;
    }
    return;
  }
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

void PrintErr(const std::string& utf8) {
  Append(State().other, utf8);
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}

void PrintMessages(const std::vector<Message>& messages) {
  for (const Message& m : messages) {
    const std::string text = MessageText(m);
    // Only error-icon messages feed the JSON "error" field; every message is printed.
    if (IsError(m)) Append(State().errors, text);
    PrintErr(text + "\n");
  }
}

// Takes a ready usage line, unlike the help module's overload, which builds the usage from a spec.
int UsageError(const QString& problem, const std::string& usage) {
  if (!problem.isEmpty()) PrintErr(problem.toStdString() + "\n");
  PrintErr("Uso: brontevaskil-cli " + usage + "\n");
  return kExitUsage;
}

}  // namespace brontevaskil::cli

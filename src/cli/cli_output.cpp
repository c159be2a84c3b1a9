#include "cli/cli_output.h"

#include <cstdio>

#include "cli/cli_command.h"
#include "i18n/message_catalog.h"

namespace brontevaskil::cli {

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
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

void PrintErr(const std::string& utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}

void PrintMessages(const std::vector<Message>& messages) {
  for (const Message& m : messages) PrintErr(MessageText(m) + "\n");
}

int UsageError(const QString& problem, const std::string& usage) {
  if (!problem.isEmpty()) PrintErr(problem.toStdString() + "\n");
  PrintErr("Uso: brontevaskil-cli " + usage + "\n");
  return kExitUsage;
}

}  // namespace brontevaskil::cli

// A message that an engine job hands back for its caller to show. Parts with an id are
// looked up in the message catalogue (with their Spanish default); parts without an id are
// fixed texts shown as written.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace brontevaskil {

enum class MessageIcon { None, Information, Warning, Error, Question };

struct MessagePart {
  std::string id;    // "FPRINCIPALnnnn", or empty for fixed text
  std::string text;  // the default (or fixed) text, UTF-8
};

struct Message {
  MessageIcon icon = MessageIcon::None;
  std::vector<MessagePart> parts;

  static Message fixed(MessageIcon icon, std::string text) { return Message{icon, {{{}, std::move(text)}}}; }
  static Message catalog(MessageIcon icon, std::string id, std::string defaultText) {
    return Message{icon, {{std::move(id), std::move(defaultText)}}};
  }
  Message& append(std::string text) {
    parts.push_back({{}, std::move(text)});
    return *this;
  }
  Message& appendCatalog(std::string id, std::string defaultText) {
    parts.push_back({std::move(id), std::move(defaultText)});
    return *this;
  }
  bool empty() const { return parts.empty(); }
  // The text with every part at its default, as shown when no language file replaces it.
  std::string defaultText() const {
    std::string out;
    for (const auto& p : parts) out += p.text;
    return out;
  }
};

}  // namespace brontevaskil

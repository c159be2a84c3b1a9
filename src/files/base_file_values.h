// Reading attribute values of a base file: numbers within their width and range, lists and
// flag lists. A value that cannot be taken is skipped and becomes the section's last fault.
#pragma once

#include <QDomElement>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "files/xml_guard.h"

namespace brontevaskil::base_file_detail {

// Longer than any path the system accepts: such a value is not a file name, and echoing it
// in a message or a window would fill the screen.
inline constexpr qsizetype kLongestPath = 4096;

// The faults met in one section of the file, each named once; they become that section's
// error line. A hostile file can hold thousands: the first few are named, the rest counted.
class SectionFault {
 public:
  static constexpr int kNamed = 8;
  void set(std::string description) {
    if (description.empty()) return;
    if (named_ < kNamed) {
      if (text_.find(description) != std::string::npos) return;
      text_ += (text_.empty() ? "" : "; ") + description;
      ++named_;
    } else {
      ++more_;
    }
  }
  // The descriptions, forgotten once taken.
  std::string take() {
    std::string text = std::exchange(text_, std::string());
    if (more_ > 0) text += "; y " + std::to_string(more_) + " más";
    named_ = 0;
    more_ = 0;
    return text;
  }

 private:
  std::string text_;
  int named_ = 0;
  int more_ = 0;
};

// Values the game does not admit, dropped as the windows drop them, listed for a warning:
// "50, 0 no entran en el juego (1-49) en BASE_NUMEROS".
class OutsideGame {
 public:
  void add(int64_t value) {
    if (count_ < SectionFault::kNamed) values_ += (values_.empty() ? "" : ", ") + std::to_string(value);
    ++count_;
  }
  // The description for `where`, forgotten once taken; "" when nothing was dropped.
  std::string take(int64_t lo, int64_t hi, const std::string& where) {
    if (count_ == 0) return {};
    std::string text = values_;
    if (count_ > SectionFault::kNamed) text += " y " + std::to_string(count_ - SectionFault::kNamed) + " más";
    text += (count_ == 1 ? " no entra" : " no entran") + std::string(" en el juego (") + std::to_string(lo) +
            "-" + std::to_string(hi) + ") en " + where;
    values_.clear();
    count_ = 0;
    return text;
  }

 private:
  std::string values_;
  int count_ = 0;
};

// The element's name for a fault line; some elements are read whatever their names.
inline std::string Name(const QDomElement& e) {
  return Shortened(e.tagName(), 60).toStdString();
}

inline bool NameIs(const QDomElement& e, const char* upper) {
  return e.tagName().toUpper() == QLatin1String(upper);
}

// The attribute, or a fault when it is missing (attribute names are matched exactly).
inline std::optional<QString> Attribute(const QDomElement& e, const char* name, SectionFault& fault) {
  const QString key = QString::fromLatin1(name);
  if (!e.hasAttribute(key)) {
    fault.set("Falta el atributo '" + std::string(name) + "' en " + Name(e));
    return std::nullopt;
  }
  return e.attribute(key);
}

// A whole number in lo..hi, or a fault naming the value.
inline std::optional<int64_t> ParseNumber(const QString& text, int64_t lo, int64_t hi,
                                          const QDomElement& where, SectionFault& fault) {
  bool ok = false;
  const QString trimmed = text.trimmed();
  const qlonglong value = trimmed.toLongLong(&ok);
  if (!ok) {
    fault.set("Valor no numérico '" + trimmed.left(40).toStdString() + "' en " + Name(where));
    return std::nullopt;
  }
  if (value < lo || value > hi) {
    fault.set("Valor " + std::to_string(value) + " fuera del intervalo " + std::to_string(lo) + "-" +
              std::to_string(hi) + " en " + Name(where));
    return std::nullopt;
  }
  return value;
}

inline std::optional<int64_t> NumberAttribute(const QDomElement& e, const char* name, int64_t lo, int64_t hi,
                                              SectionFault& fault) {
  const auto text = Attribute(e, name, fault);
  if (!text) return std::nullopt;
  return ParseNumber(*text, lo, hi, e, fault);
}

// Calls take(v) for every value of a "," list attribute that lies in lo..hi; an empty list
// holds nothing; other values are skipped as faults.
template <typename Take>
void ReadList(const QDomElement& e, const char* name, int64_t lo, int64_t hi, SectionFault& fault,
              Take take) {
  const auto text = Attribute(e, name, fault);
  if (!text || text->trimmed().isEmpty()) return;
  for (const QString& part : text->split(QLatin1Char(','))) {
    if (const auto v = ParseNumber(part, lo, hi, e, fault)) take(static_cast<int>(*v));
  }
}

// A flag list "0,1,0,...": value i (from 0) calls take(i, flag); values beyond `count` are
// faults.
template <typename Take>
void ReadFlags(const QDomElement& e, const char* name, int count, SectionFault& fault, Take take) {
  const auto text = Attribute(e, name, fault);
  if (!text || text->trimmed().isEmpty()) return;
  const QStringList parts = text->split(QLatin1Char(','));
  for (int i = 0; i < parts.size(); ++i) {
    if (i >= count) {
      fault.set("Más de " + std::to_string(count) + " valores en " + Name(e));
      return;
    }
    if (const auto v = ParseNumber(parts[i], 0, 1, e, fault)) take(i, *v == 1);
  }
}

// "a-b" with both numbers in lo..hi; nothing unless there are exactly two parts.
inline std::optional<std::pair<int64_t, int64_t>> ReadRange(const QDomElement& e, const char* name,
                                                            int64_t lo, int64_t hi, SectionFault& fault) {
  const auto text = Attribute(e, name, fault);
  if (!text) return std::nullopt;
  const QStringList parts = text->split(QLatin1Char('-'));
  if (parts.size() != 2) return std::nullopt;
  const auto a = ParseNumber(parts[0], lo, hi, e, fault);
  const auto b = ParseNumber(parts[1], lo, hi, e, fault);
  if (!a || !b) return std::nullopt;
  return std::make_pair(*a, *b);
}

// Element children in document order.
template <typename Visit>
void ForEachChildElement(const QDomNode& parent, Visit visit) {
  for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling())
    if (n.isElement()) visit(n.toElement());
}

}  // namespace brontevaskil::base_file_detail

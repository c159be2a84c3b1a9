// Reading attribute values of a base file: numbers within their width and range, lists and
// flag lists. A value that cannot be taken is skipped and becomes the section's last fault.
#pragma once

#include <QDomElement>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>

#include "files/xml_guard.h"

namespace brontevaskil::base_file_detail {

// Longer than any path the system accepts: such a value is not a file name, and echoing it
// in a message or a window would fill the screen.
inline constexpr qsizetype kLongestPath = 4096;

// The last fault met in one section of the file; it becomes that section's error line.
class SectionFault {
 public:
  void set(std::string description) { last_ = std::move(description); }
  // The description, forgotten once taken.
  std::string take() { return std::exchange(last_, std::string()); }

 private:
  std::string last_;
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

// The entries of an INI-style language file, looked up the way the program has always read
// them: sections and keys match without regard to letter case, a value is the text after the
// first "=" with blanks trimmed, quotation marks around it are removed (keeping the blanks
// inside), at most 254 characters count, and an empty value is the same as a missing one.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace brontevaskil {

class LanguageFile {
 public:
  static constexpr qsizetype kMaxValueLength = 254;
  // A language file is a few kilobytes; only this much of a larger file is read.
  static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

  // A language file holds a few sections of a few dozen entries each. A file with more than
  // these is not one and is refused whole, so that reading it never costs more than a few
  // megabytes; a longer section or key name names nothing the program looks up and is skipped.
  static constexpr int kMaxSections = 500;
  static constexpr int kMaxEntries = 5000;
  static constexpr qsizetype kMaxNameLength = 256;

  LanguageFile() = default;

  // Entries of the bytes of a file (Windows-1252, or UTF-8 when valid as such); nothing, and
  // why in `refusal`, when the file holds more sections or entries than a language file does.
  static std::optional<LanguageFile> parse(const QByteArray& bytes, QString* refusal = nullptr);
  // Entries of the file at `path`; nothing when it cannot be opened or is refused.
  static std::optional<LanguageFile> read(const QString& path, QString* refusal = nullptr);

  // The value of `key` in `section`; empty when the section or entry is missing or empty.
  QString value(const QString& section, const QString& key) const;
  // The value, or `fallback` when it is empty or missing.
  QString value(const QString& section, const QString& key, const QString& fallback) const;

  int sectionCount() const { return static_cast<int>(sections_.size()); }

 private:
  // Case-folded section name -> case-folded key -> value. Only the first section of a name
  // and the first entry of a key count, as with the system's INI lookup.
  QHash<QString, QHash<QString, QString>> sections_;
};

}  // namespace brontevaskil

/*
 * Reads an INI-like language file of `[section]` headers and `key = value` lines into a map of
 * sections to entries. Section and key names are folded, so lookups ignore case and surrounding
 * blanks. The first section of a name and the first key in a section win, and repeats are ignored.
 * Lines starting with ';', lines outside any section and lines with no usable '=' are skipped. Too
 * many sections or entries refuse the whole file, with the reason put in `refusal` when one is
 * given.
 */
#include "i18n/language_file.h"

#include <QFile>
#include <QSet>

#include "i18n/text_decoding.h"

namespace brontevaskil {

namespace {

QString Fold(const QString& name) {
  return name.trimmed().toCaseFolded();
}

QString CleanValue(QString value) {
  value = value.trimmed();
  if (value.size() >= 2) {
    const QChar first = value.front();
    // Only one pair of matching quotes is removed: `'x'` gives x, while `"x'` stays as it is.
    if ((first == u'"' || first == u'\'') && value.back() == first) value = value.mid(1, value.size() - 2);
  }
  if (value.size() > LanguageFile::kMaxValueLength) {
    qsizetype cut = LanguageFile::kMaxValueLength;
    // never leave half of a surrogate pair behind
    if (value.at(cut - 1).isHighSurrogate()) --cut;
    value.truncate(cut);
  }
  return value;
}

}  // namespace

std::optional<LanguageFile> LanguageFile::parse(const QByteArray& bytes, QString* refusal) {
  const auto refuse = [refusal](QString why) -> std::optional<LanguageFile> {
    if (refusal) *refusal = std::move(why);
    return std::nullopt;
  };
  LanguageFile file;
  const QString text = DecodeLegacyText(bytes.left(kMaxFileBytes));
  QSet<QString> seenSections;
  QHash<QString, QString>* current = nullptr;  // null outside a section or in a repeated one
  int entries = 0;

  qsizetype start = 0;
  int lineNumber = 0;
  while (start <= text.size()) {
    qsizetype end = text.indexOf(u'\n', start);
    if (end < 0) end = text.size();
    QStringView line = QStringView(text).mid(start, end - start).trimmed();
    start = end + 1;
    ++lineNumber;

    if (line.isEmpty() || line.front() == u';') continue;
    if (line.front() == u'[') {
      const qsizetype close = line.indexOf(u']');
      // Without ']' the name runs to the end of the line, so `[abc` names abc.
      const QStringView name = line.mid(1, close < 0 ? -1 : close - 1);
      if (name.size() > kMaxNameLength) {
        current = nullptr;  // its entries belong to no section anyone looks up
        continue;
      }
      const QString folded = Fold(name.toString());
      if (seenSections.contains(folded)) {
        current = nullptr;
      } else {
        // kMaxSections distinct names are allowed; the next new one refuses the whole file.
        if (seenSections.size() == kMaxSections)
          return refuse(QStringLiteral("más de %1 secciones (línea %2)").arg(kMaxSections).arg(lineNumber));
        seenSections.insert(folded);
        current = &file.sections_[folded];
      }
      continue;
    }
    const qsizetype eq = line.indexOf(u'=');
    // An '=' at position 0 would give an empty key and is skipped, as is a name longer than
    // kMaxNameLength.
    if (eq <= 0 || eq > kMaxNameLength || current == nullptr) continue;
    const QString key = Fold(line.left(eq).toString());
    if (key.isEmpty() || current->contains(key)) continue;
    // Entries are counted over the whole file, not per section, and kMaxEntries of them are
    // allowed.
    if (++entries > kMaxEntries)
      return refuse(QStringLiteral("más de %1 entradas (línea %2)").arg(kMaxEntries).arg(lineNumber));
    current->insert(key, CleanValue(line.mid(eq + 1).toString()));
  }
  return file;
}

std::optional<LanguageFile> LanguageFile::read(const QString& path, QString* refusal) {
  if (path.isEmpty()) return std::nullopt;
  QFile f(path);
  // A file that cannot be opened gives nullopt and leaves `refusal` untouched.
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return parse(f.read(kMaxFileBytes), refusal);
}

QString LanguageFile::value(const QString& section, const QString& key) const {
  const auto s = sections_.constFind(Fold(section));
  if (s == sections_.constEnd()) return {};
  return s->value(Fold(key));
}

QString LanguageFile::value(const QString& section, const QString& key, const QString& fallback) const {
  QString v = value(section, key);
  // An entry that is present but empty also yields the fallback.
  return v.isEmpty() ? fallback : v;
}

}  // namespace brontevaskil

/*
 * Converts a "description|patterns|description|patterns" filter text into Qt name filters, matches
 * file names against such filters, trims dialog paths and keeps one filter choice for the whole
 * program. SharedFilterIndex stores the last valid choice and clamps it to each dialog's filter
 * count, so a choice made in a dialog with more filters still gives a valid index in a dialog with
 * fewer.
 */
#include "files/file_dialog_filters.h"

#include <QRegularExpression>
#include <algorithm>

namespace brontevaskil {

namespace {

// Every pattern with the extension in the other letter case too; "*.*" also as "*".
QStringList WidenPatterns(const QString& patternList) {
  QStringList out;
  const auto add = [&out](const QString& p) {
    // Empty and repeated patterns are dropped, so "*.txt" yields "*.txt" and "*.TXT", each only
    // once.
    if (!p.isEmpty() && !out.contains(p)) out.append(p);
  };
  for (const QString& raw : patternList.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString pattern = raw.trimmed();
    add(pattern);
    if (pattern == QLatin1String("*.*")) {
      add(QStringLiteral("*"));
      continue;
    }
    add(pattern.toLower());
    add(pattern.toUpper());
  }
  return out;
}

// The description without its own "(...)" part, which the patterns replace.
QString DescriptionStem(const QString& description) {
  const qsizetype open = description.lastIndexOf(QLatin1Char('('));
  // For example, "Texto (*.txt)" gives "Texto"; a "(" at position 0 is left in place.
  if (open > 0 && description.trimmed().endsWith(QLatin1Char(')'))) return description.left(open).trimmed();
  return description.trimmed();
}

}  // namespace

QStringList ToQtNameFilters(const QString& filterText) {
  const QStringList parts = filterText.split(QLatin1Char('|'));
  QStringList filters;
  // A trailing description that has no patterns after it is ignored.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QStringList patterns = WidenPatterns(parts[i + 1]);
    if (patterns.isEmpty()) continue;
    filters.append(DescriptionStem(parts[i]) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')'));
  }
  return filters;
}

QStringList NameFilterPatterns(const QString& nameFilter) {
  const qsizetype close = nameFilter.lastIndexOf(QLatin1Char(')'));
  const qsizetype open = nameFilter.lastIndexOf(QLatin1Char('('), close);
  // Without parentheses, the whole filter is taken as space-separated patterns.
  if (open < 0 || close < open) return nameFilter.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  return nameFilter.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool NameFilterMatches(const QString& nameFilter, const QString& fileName) {
  for (const QString& pattern : NameFilterPatterns(nameFilter)) {
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern));
    if (re.match(fileName).hasMatch()) return true;
  }
  return false;
}

QString CleanDialogPath(const QString& path) {
  // Anything after an embedded NUL character is dropped.
  const qsizetype nul = path.indexOf(QChar(u'\0'));
  return (nul >= 0 ? path.left(nul) : path).trimmed();
}

int SharedFilterIndex::selectedFor(int filterCount) const {
  if (filterCount <= 0) return 0;
  return std::clamp(index_, 0, filterCount - 1);
}

void SharedFilterIndex::remember(int chosen, int filterCount) {
  // An out-of-range choice leaves the stored index unchanged.
  if (chosen >= 0 && chosen < filterCount) index_ = chosen;
}

SharedFilterIndex& ProgramFilterIndex() {
  static SharedFilterIndex index;
  return index;
}

}  // namespace brontevaskil

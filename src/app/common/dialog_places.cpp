/*
 * Keeps the folder of the last dialog under one settings key, joins it with a proposed name, and
 * widens name filters to both letter cases.
 */
#include "app/common/dialog_places.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace brontevaskil {

namespace {
const QString kFolderKey = QStringLiteral("dialogos/ultimaCarpeta");
}

QString LastDialogFolder(const QSettings& settings) {
  return settings.value(kFolderKey).toString();
}

void RememberDialogFolder(QSettings& settings, const QString& chosenPath) {
  if (chosenPath.isEmpty()) return;
  // The file's folder is kept, not the file: "/a/b/base.xml" stores "/a/b"; the empty path of a
  // cancelled dialog changes nothing.
  settings.setValue(kFolderKey, QFileInfo(chosenPath).absolutePath());
}

QString DialogStartPath(const QString& folder, const QString& proposed) {
  if (folder.isEmpty() || QDir::isAbsolutePath(proposed)) return proposed;
  if (proposed.isEmpty()) return folder;
  return QDir(folder).filePath(proposed);
}

QStringList CaseBlindNameFilters(const QStringList& filters) {
  // Only a parenthesized group at the very end of a filter is read; a filter without one passes
  // unchanged, and "(*.*)" stays as it is because both cases of it are equal.
  static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
  QStringList out;
  for (const QString& filter : filters) {
    const QRegularExpressionMatch match = patterns.match(filter);
    if (!match.hasMatch()) {
      out << filter;
      continue;
    }
    QStringList list = match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList given = list;
    for (const QString& pattern : given) {
      for (const QString& other : {pattern.toLower(), pattern.toUpper()})
        if (!list.contains(other)) list << other;
    }
    out << filter.left(match.capturedStart(1)) + list.join(QLatin1Char(' ')) +
               filter.mid(match.capturedEnd(1));
  }
  return out;
}

}  // namespace brontevaskil

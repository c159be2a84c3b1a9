/*
 * Builds the ordered list of folders searched for the program's data files, with no repeats, and
 * finds a named file in them. Each candidate is made absolute and cleaned before the repeat check,
 * so two spellings of one folder appear once, at the earlier place.
 */
#include "i18n/data_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace brontevaskil {

namespace {

void AddFolder(QStringList& folders, const QString& folder) {
  if (folder.isEmpty()) return;
  // A relative folder is resolved against the current working directory.
  const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
  if (!folders.contains(clean)) folders << clean;
}

}  // namespace

QStringList DataSearchFolders(const QString& programFolder) {
  QStringList folders;
  AddFolder(folders, programFolder);
  AddFolder(folders, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  const QString userRoot = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (!userRoot.isEmpty()) AddFolder(folders, QDir(userRoot).filePath(kDataFolderName));
  if (!programFolder.isEmpty())
    AddFolder(folders, QDir(programFolder).filePath(QStringLiteral("../share/") + kDataFolderName));
  // standardLocations starts with the writable (user) root, already taken above.
  for (const QString& root : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    AddFolder(folders, QDir(root).filePath(kDataFolderName));
  return folders;
}

QStringList DataSearchFolders() {
  // Without an application object, applicationDirPath is not asked and the empty folder is
  // skipped.
  return DataSearchFolders(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
}

QString FindInFolders(const QString& name, const QStringList& folders) {
  if (name.isEmpty()) return {};
  for (const QString& folder : folders) {
    const QString path = QDir(folder).filePath(name);
    // isFile rejects folders, so a folder called `name` does not match.
    if (QFileInfo(path).isFile()) return path;
  }
  return {};
}

}  // namespace brontevaskil

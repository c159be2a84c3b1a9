/*
 * Resolves the program's folders: the executable's folder, the per-user data folder and the report
 * folder. Files beside the program are looked up through DataSearchFolders.
 */
#include "files/program_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "i18n/data_folders.h"

namespace brontevaskil {

QString ProgramFolder() {
  return QCoreApplication::applicationDirPath();
}

QString UserDataFolder(bool create) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  // The result of mkpath is ignored: the path is returned even when it could not be created.
  if (create) QDir().mkpath(folder);
  return folder;
}

QString FindBesideProgram(const QString& name) {
  return FindInFolders(name, DataSearchFolders(ProgramFolder()));
}

QString ReportFolder() {
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // No documents location from the desktop: the home folder is used instead.
  if (documents.isEmpty()) documents = QDir::homePath();
  return QDir(documents).filePath(QStringLiteral("BRONTEVASKIL"));
}

bool EnsureFolder(const QString& folder) {
  return QDir().mkpath(folder);
}

}  // namespace brontevaskil

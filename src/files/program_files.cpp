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
  if (create) QDir().mkpath(folder);
  return folder;
}

QString FindBesideProgram(const QString& name) {
  return FindInFolders(name, DataSearchFolders(ProgramFolder()));
}

QString ReportFolder(bool create) {
  const QFileInfo program(ProgramFolder());
  if (program.isDir() && program.isWritable()) return program.absoluteFilePath();
  return UserDataFolder(create);
}

}  // namespace brontevaskil

#include "files/program_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace brontevaskil {

QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

QString UserDataFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(folder);
  return folder;
}

QString FindBesideProgram(const QString& name) {
  const QString beside = QDir(ProgramFolder()).filePath(name);
  if (QFileInfo(beside).isFile()) return beside;
  const QString user = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(name);
  if (QFileInfo(user).isFile()) return user;
  return {};
}

QString ReportFolder() {
  const QFileInfo program(ProgramFolder());
  if (program.isDir() && program.isWritable()) return program.absoluteFilePath();
  return UserDataFolder();
}

}  // namespace brontevaskil

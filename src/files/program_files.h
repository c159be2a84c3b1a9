// Where the program finds the files that live beside it (language file, game catalogue,
// manual) and where it writes its reports.
#pragma once

#include <QString>

namespace brontevaskil {

// The folder of the running executable.
QString ProgramFolder();
// The per-user data folder (created when missing).
QString UserDataFolder();
// `name` in the program's folder when it exists there, otherwise in the per-user data
// folder when it exists there; empty when neither has it.
QString FindBesideProgram(const QString& name);
// The program's folder when it is writable, otherwise the per-user data folder.
QString ReportFolder();

}  // namespace brontevaskil

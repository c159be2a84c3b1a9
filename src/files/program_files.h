// Where the program finds the files that live beside it (language file, game catalogue,
// manual) and where it writes its reports.
#pragma once

#include <QString>

namespace brontevaskil {

// The manual that both help commands open.
inline const QString kManualFileName = QStringLiteral("ayudaBRONTEVASKIL.pdf");

// The folder of the running executable.
QString ProgramFolder();
// The per-user data folder, created when missing unless `create` is false (only to show it).
QString UserDataFolder(bool create = true);
// `name` in the first of DataSearchFolders() that holds it: the program's folder, the
// per-user data folders, the installation's and the system's data folders; empty when none
// has it.
QString FindBesideProgram(const QString& name);
// Where reports and the automatic save of an unsaved base go: a "BRONTEVASKIL" folder in the
// user's documents folder (the home folder when the desktop names none). Never the program's
// own folder: after an install that is bin/, and files there outlive the program. Not created
// here; the writers create it on first use.
QString ReportFolder();
// Creates `folder` when missing; false when it cannot be made.
bool EnsureFolder(const QString& folder);

}  // namespace brontevaskil

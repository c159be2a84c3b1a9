// The folders where the program looks for its own files (language file, game catalogue,
// manual), in the order it looks: beside the executable, then the user's data folders, then
// the installation's data folder and the system data folders. It lives at this level because
// the language file is the lowest reader that needs it.
#pragma once

#include <QString>
#include <QStringList>

namespace brontevaskil {

// Name of the data folder inside each data root ("share/brontevaskil").
inline const QString kDataFolderName = QStringLiteral("brontevaskil");

// The folders for an executable in `programFolder`, without repeats and in search order:
// 1. `programFolder` itself (a build or an unpacked copy keeps everything together);
// 2. the per-user data folders: the application's own (where reports go when the program
//    folder is read-only) and XDG_DATA_HOME/brontevaskil (a per-user install);
// 3. `programFolder`/../share/brontevaskil (the prefix the program was installed into,
//    wherever it is);
// 4. every XDG_DATA_DIRS entry + /brontevaskil (/usr/local/share, /usr/share, ...).
QStringList DataSearchFolders(const QString& programFolder);
// The same for the running executable.
QStringList DataSearchFolders();

// The first `folders` entry that holds a file called `name`; empty when none does.
QString FindInFolders(const QString& name, const QStringList& folders);

}  // namespace brontevaskil

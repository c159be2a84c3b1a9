// Asks for a file through the open or save dialog of `Dialogs`, with the program's filter
// texts ("description|pattern|" pairs) and the one filter index every dialog shares. Returns
// the cleaned path, or an empty text when the user cancelled.
#pragma once

#include <QString>

#include "app/common/dialogs.h"

namespace brontevaskil {

enum class FileDialogKind { Open, Save };

QString AskFileName(Dialogs& dialogs, FileDialogKind kind, const QString& title, const QString& filterText,
                    const QString& defaultName = QString());

}  // namespace brontevaskil

// Qt's own texts (file dialogs, message box buttons) in Spanish, whatever the system language:
// the program speaks Spanish throughout.
#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

namespace brontevaskil {

// Installs Qt's Spanish translations ("qtbase_es") from `folder`, or from Qt's own translations
// folder when `folder` is empty. Returns the installed translator (owned by `app`), or null when
// they are not there; Qt then speaks English.
QTranslator* InstallQtSpanish(QCoreApplication& app, const QString& folder = QString());

}  // namespace brontevaskil

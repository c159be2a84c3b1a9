// Where the file dialogs open and what they show: the folder last used (kept in the settings),
// the proposed name placed in it, and name filters that match either letter case, so that the
// ".xml" files the program writes show under "*.XML" on case-sensitive file systems.
#pragma once

#include <QString>
#include <QStringList>

class QSettings;

namespace brontevaskil {

// The folder the last dialog chose a file in, or empty.
QString LastDialogFolder(const QSettings& settings);
// Remembers the folder of `chosenPath`.
void RememberDialogFolder(QSettings& settings, const QString& chosenPath);

// Where a dialog starts: `proposed` (a name or a path) inside `folder` unless it is absolute.
QString DialogStartPath(const QString& folder, const QString& proposed);

// "Fichero BASE (*.XML)" -> "Fichero BASE (*.XML *.xml)"; patterns already in both cases stay.
QStringList CaseBlindNameFilters(const QStringList& filters);

}  // namespace brontevaskil

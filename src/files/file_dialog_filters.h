// File-dialog filters: the program writes them as "description|pattern|" pairs; Qt dialogs take
// name filters such as "Fichero BASE (*.XML *.xml)". Also the one filter index that every dialog
// of the program shares.
#pragma once

#include <QString>
#include <QStringList>

namespace brontevaskil {

// Filter texts of the program's dialogs.
inline const QString kBaseFileFilter =
    QStringLiteral("Fichero BASE (*.XML)|*.XML|Todos los archivos (*.*)|*.*|");
inline const QString kBetFileFilter = QStringLiteral(
    "Ficheros de Apuestas (*.TXT)|*.TXT|Ficheros de Apuestas (*.ASC)|*.ASC|Todos los archivos (*.*)|*.*|");

// One Qt name filter per description/pattern pair. Patterns match both letter cases of their
// extension (file systems here tell "base.xml" from "base.XML"), and "*.*" matches every file,
// also one without a dot. A trailing description without a pattern is dropped.
QStringList ToQtNameFilters(const QString& filterText);

// The patterns inside the last parentheses of a Qt name filter.
QStringList NameFilterPatterns(const QString& nameFilter);
// Whether a file name (without folders) passes a Qt name filter, letter case respected.
bool NameFilterMatches(const QString& nameFilter, const QString& fileName);

// A path as a dialog returned it: cut at its first NUL and stripped of surrounding blanks.
QString CleanDialogPath(const QString& path);

// The filter selected when a dialog opens is the one left selected when the previous dialog
// of any kind closed with a file chosen. Index from 0 into a dialog's filter list.
class SharedFilterIndex {
 public:
  // The index to open a dialog with `filterCount` filters on, clamped to its list.
  int selectedFor(int filterCount) const;
  // After a dialog closed with a file chosen: keep the filter the user left selected.
  void remember(int chosen, int filterCount);
  void reset() { index_ = 0; }

 private:
  int index_ = 0;
};

// The one shared index of the program.
SharedFilterIndex& ProgramFilterIndex();

}  // namespace brontevaskil

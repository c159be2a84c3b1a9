#include "app/common/ask_file_name.h"

#include "files/file_dialog_filters.h"

namespace brontevaskil {

QString AskFileName(Dialogs& dialogs, FileDialogKind kind, const QString& title, const QString& filterText,
                    const QString& defaultName) {
  const QStringList filters = ToQtNameFilters(filterText);
  SharedFilterIndex& shared = ProgramFilterIndex();
  int index = shared.selectedFor(static_cast<int>(filters.size()));
  const QString chosen = kind == FileDialogKind::Save
                             ? dialogs.saveFileName(title, defaultName, filters, &index)
                             : dialogs.openFileName(title, QString(), filters, &index);
  const QString path = CleanDialogPath(chosen);
  if (!path.isEmpty()) shared.remember(index, static_cast<int>(filters.size()));
  return path;
}

}  // namespace brontevaskil

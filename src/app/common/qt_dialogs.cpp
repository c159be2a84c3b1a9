/*
 * Implements the Dialogs calls with Qt's standard message boxes and file dialogs, all parented on
 * parent_. Messages are built by NewMessageBox and shown modally with exec. Both file calls share
 * RunFileDialog, which starts from the last folder kept in a default QSettings and preselects the
 * filter named by filterIndex. When a path is chosen it stores that filter's index and the path's
 * folder.
 */
#include "app/common/qt_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>

#include "app/common/dialog_places.h"

namespace brontevaskil {

namespace {

QMessageBox::Icon ToBoxIcon(MessageIcon icon) {
  // Error maps to Critical. None, and any value outside the listed cases, falls through to NoIcon.
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

QString SelectedFilter(const QStringList& filters, const int* filterIndex) {
  // A null pointer or an out-of-range index gives an empty string, which preselects no filter.
  if (!filterIndex || *filterIndex < 0 || *filterIndex >= filters.size()) return {};
  return filters.at(*filterIndex);
}

void StoreFilterIndex(const QStringList& filters, const QString& chosen, int* filterIndex) {
  if (!filterIndex) return;
  const int index = static_cast<int>(filters.indexOf(chosen));
  // filterIndex is left as it was when the chosen text is not one of the filters.
  if (index >= 0) *filterIndex = index;
}

// Both dialogs open in the folder last used and remember the folder of the file chosen.
QString RunFileDialog(bool save, QWidget* parent, const QString& caption, const QString& proposed,
                      const QStringList& given, int* filterIndex) {
  // The given filters are rewritten first, so the preselection and the stored index both refer to
  // the rewritten list.
  const QStringList filters = CaseBlindNameFilters(given);
  QSettings settings;
  const QString start = DialogStartPath(LastDialogFolder(settings), proposed);
  QString chosen = SelectedFilter(filters, filterIndex);
  const QString joined = filters.join(QStringLiteral(";;"));
  const QString path = save ? QFileDialog::getSaveFileName(parent, caption, start, joined, &chosen)
                            : QFileDialog::getOpenFileName(parent, caption, start, joined, &chosen);
  // A cancelled dialog returns an empty path, and then neither the filter nor the folder is
  // remembered.
  if (!path.isEmpty()) {
    StoreFilterIndex(filters, chosen, filterIndex);
    RememberDialogFolder(settings, path);
  }
  return path;
}

}  // namespace

std::unique_ptr<QMessageBox> NewMessageBox(const QString& text, MessageIcon icon, const QString& title,
                                           QMessageBox::StandardButtons buttons, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(ToBoxIcon(icon), title, text, buttons, parent);
  // Texts can come from outside (a portal's reply, a file name): never read them as markup.
  box->setTextFormat(Qt::PlainText);
  return box;
}

void QtDialogs::showMessage(const QString& text, MessageIcon icon, const QString& title) {
  NewMessageBox(text, icon, title, QMessageBox::Ok, parent_)->exec();
}

bool QtDialogs::askYesNo(const QString& text, MessageIcon icon, bool defaultYes, const QString& title) {
  const auto box = NewMessageBox(text, icon, title, QMessageBox::Yes | QMessageBox::No, parent_);
  box->setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
  // Escape answers No, so only an explicit Yes returns true.
  box->setEscapeButton(QMessageBox::No);
  return box->exec() == QMessageBox::Yes;
}

QString QtDialogs::openFileName(const QString& caption, const QString& directory, const QStringList& filters,
                                int* filterIndex) {
  return RunFileDialog(false, parent_, caption, directory, filters, filterIndex);
}

QString QtDialogs::saveFileName(const QString& caption, const QString& directory, const QStringList& filters,
                                int* filterIndex) {
  return RunFileDialog(true, parent_, caption, directory, filters, filterIndex);
}

}  // namespace brontevaskil

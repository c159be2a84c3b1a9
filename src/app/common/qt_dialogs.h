// The real message boxes and file dialogs of the program: QMessageBox with the program title
// and the stated icon, QFileDialog for opening and saving.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "app/common/dialogs.h"

namespace brontevaskil {

// The box QtDialogs shows, not yet shown: plain text, the stated icon and buttons.
std::unique_ptr<QMessageBox> NewMessageBox(const QString& text, MessageIcon icon, const QString& title,
                                           QMessageBox::StandardButtons buttons, QWidget* parent = nullptr);

class QtDialogs : public Dialogs {
 public:
  // Boxes are modal to `parent` (may be null).
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  void showMessage(const QString& text, MessageIcon icon, const QString& title = kProgramTitle) override;
  bool askYesNo(const QString& text, MessageIcon icon, bool defaultYes,
                const QString& title = kProgramTitle) override;
  QString openFileName(const QString& caption, const QString& directory, const QStringList& filters,
                       int* filterIndex) override;
  QString saveFileName(const QString& caption, const QString& directory, const QStringList& filters,
                       int* filterIndex) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace brontevaskil

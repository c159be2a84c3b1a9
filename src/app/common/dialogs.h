// Message boxes and file dialogs behind one interface, so that windows can be tested with
// scripted answers. Every box carries the program title unless a window says otherwise.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "model/message.h"

namespace brontevaskil {

inline const QString kProgramTitle = QStringLiteral("BRONTEVASKIL");

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A box with an OK button.
  virtual void showMessage(const QString& text, MessageIcon icon, const QString& title = kProgramTitle) = 0;
  // A Yes/No box; returns true for Yes. `defaultYes` chooses the default button.
  virtual bool askYesNo(const QString& text, MessageIcon icon, bool defaultYes,
                        const QString& title = kProgramTitle) = 0;

  // File dialogs. `filters` are Qt name filters ("Fichero BASE (*.xml *.XML)", ...);
  // `filterIndex` is the filter selected first and receives the one the user chose.
  // An empty result means the user cancelled.
  virtual QString openFileName(const QString& caption, const QString& directory, const QStringList& filters,
                               int* filterIndex) = 0;
  virtual QString saveFileName(const QString& caption, const QString& directory, const QStringList& filters,
                               int* filterIndex) = 0;

  // Runs one of the program's modal windows to its end. Tests answer it instead of blocking.
  virtual int runWindow(QDialog& window) { return window.exec(); }
};

}  // namespace brontevaskil

// The windows the manual shows, each with the small set-up that puts it in the state the
// manual describes. To show another window, add one entry to the table in
// screen_catalogue.cpp and name its file in the manual: ![...](file.png).
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "app/common/dialogs.h"
#include "files/opener.h"

namespace brontevaskil {
class frmPrincipal;
}

namespace brontevaskil::screens {

// Answers every question with its default (No), cancels every file dialog and opens nothing,
// so a set-up can never stop on a box or start another program.
class SilentDialogs : public Dialogs {
 public:
  void showMessage(const QString&, MessageIcon, const QString&) override {}
  bool askYesNo(const QString&, MessageIcon, bool defaultYes, const QString&) override { return defaultYes; }
  QString openFileName(const QString&, const QString&, const QStringList&, int*) override { return {}; }
  QString saveFileName(const QString&, const QString&, const QStringList&, int*) override { return {}; }
};

class NullOpener : public Opener {
 public:
  bool openFile(const QString&) override { return false; }
  bool openUrl(const QUrl&) override { return false; }
};

// What the set-ups share: the silent services and every window made so far (kept alive until
// the end, since a dialog may need its main window as parent).
class ScreenContext {
 public:
  SilentDialogs dialogs;
  NullOpener opener;

  // A new main window of the full (`fixed` false) or fixed edition, shown.
  frmPrincipal& newMainWindow(bool fixed);
  // Keeps `widget` alive until the end and returns it.
  template <typename T>
  T* keep(std::unique_ptr<T> widget) {
    T* raw = widget.get();
    windows_.push_back(std::move(widget));
    return raw;
  }
  // Lets queued events and a running computation finish.
  static void settle();

 private:
  std::vector<std::unique_ptr<QWidget>> windows_;
};

struct ScreenEntry {
  QString file;  // PNG name the manual uses
  QString what;  // one line for --list
  // Builds and shows the window in its state; returns the widget to photograph.
  std::function<QWidget*(ScreenContext&)> make;
};

const std::vector<ScreenEntry>& ScreenCatalogue();

}  // namespace brontevaskil::screens

// The program's QApplication: a command (an event handler) that throws shows the catch-all
// message "ERROR: " + what went wrong, and the program goes on, instead of ending.
#pragma once

#include <QApplication>

#include <functional>

#include "app/common/dialogs.h"

namespace brontevaskil {

class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  // Where the catch-all shows its message; none set: the failure is written to stderr.
  void setDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  Dialogs* dialogs_ = nullptr;
};

// Runs `command` and shows the catch-all message for anything it throws. Returns false then.
bool RunGuarded(Dialogs* dialogs, const std::function<void()>& command);

}  // namespace brontevaskil

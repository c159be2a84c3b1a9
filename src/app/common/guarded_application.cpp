/*
 * Keeps the program running when a command throws. notify passes each event delivery through
 * RunGuarded, which catches the exception and reports it. The report goes to the dialogs when they
 * are set, otherwise to stderr.
 */
#include "app/common/guarded_application.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <new>

#include "app/common/message_box.h"

namespace brontevaskil {
namespace {

void Report(Dialogs* dialogs, const QString& description) {
  if (dialogs != nullptr) {
    ShowCommandFailure(*dialogs, description);
  } else {
    std::fprintf(stderr, "ERROR: %s\n", description.toLocal8Bit().constData());
  }
}

}  // namespace

bool RunGuarded(Dialogs* dialogs, const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const std::bad_alloc&) {
    Report(dialogs, QStringLiteral("no hay memoria suficiente para terminar la operación"));
  } catch (const std::exception& e) {
    Report(dialogs, QString::fromLocal8Bit(e.what()));
  } catch (...) {
    Report(dialogs, QStringLiteral("fallo inesperado"));
  }
  return false;
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  // When the handler throws, handled stays false and the event counts as not handled.
  RunGuarded(dialogs_, [&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

}  // namespace brontevaskil

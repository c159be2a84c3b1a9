/*
 * Installs one guard object per window as an event filter and finds it again by its object name
 * among the window's direct children, so callers keep no pointer and a repeated call never adds a
 * second guard. CloseByProgram lowers the guard only for the length of its own close() call.
 */
#include "app/common/disable_close_box.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QWidget>

namespace brontevaskil {

namespace {

// Refuses the close requests of the window it is installed on, except the one the program
// makes through CloseByProgram().
class CloseBoxGuard : public QObject {
 public:
  explicit CloseBoxGuard(QObject* parent) : QObject(parent) { setObjectName(kName); }
  static constexpr const char* kName = "brontevaskilCloseBoxGuard";
  bool programCloses = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != parent()) return false;
    if (event->type() == QEvent::Close && !programCloses) {
      event->ignore();
      return true;
    }
    // Esc is swallowed here, before a dialog can treat it as a reject.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      event->accept();
      return true;
    }
    return false;
  }
};

CloseBoxGuard* FindGuard(const QWidget* window) {
  return window->findChild<CloseBoxGuard*>(QLatin1String(CloseBoxGuard::kName), Qt::FindDirectChildrenOnly);
}

}  // namespace

void DisableCloseBox(QWidget* window, bool on) {
  if (window == nullptr) return;
  CloseBoxGuard* guard = FindGuard(window);
  if (on && guard == nullptr) {
    guard = new CloseBoxGuard(window);
    window->installEventFilter(guard);
  } else if (!on && guard != nullptr) {
    window->removeEventFilter(guard);
    delete guard;
  }
  const bool visible = window->isVisible();
  Qt::WindowFlags flags = window->windowFlags();
  if (on) {
    // CustomizeWindowHint makes the listed hints decide the title bar, so the title stays and the
    // close button goes.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags &= ~Qt::WindowCloseButtonHint;
  } else {
    flags |= Qt::WindowCloseButtonHint;
  }
  // Flags are set only on a real change, so a repeated call with the same state does not hide and
  // reshow the window.
  if (flags != window->windowFlags()) {
    window->setWindowFlags(flags);
    // Changing the flags hides a shown window; bring it back as it was.
    if (visible) window->show();
  }
}

bool IsCloseBoxDisabled(const QWidget* window) {
  return window != nullptr && FindGuard(window) != nullptr;
}

bool CloseByProgram(QWidget* window) {
  if (window == nullptr) return false;
  CloseBoxGuard* guard = FindGuard(window);
  if (guard != nullptr) guard->programCloses = true;
  const bool closed = window->close();
  // Reset whether or not close() succeeded, so later requests from the user are refused again.
  if (guard != nullptr) guard->programCloses = false;
  return closed;
}

}  // namespace brontevaskil

/*
 * Frames a widget while the pointer is over it. An event filter parented to the widget switches a
 * style-sheet border on entry and off on leave or hide. It records the state in a dynamic
 * property, which HasHoverFrame reads.
 */
#include "app/filters/hover_frame.h"

#include <QEvent>

namespace brontevaskil {

namespace {

const char* const kFramed = "brontevaskilHoverFramed";

void SetFramed(QWidget* widget, bool on) {
  widget->setProperty(kFramed, on);
  // The off state keeps a transparent border of the same width, so the label does not resize when
  // the frame appears.
  widget->setStyleSheet(on ? QStringLiteral("QLabel { border: 1px solid #808080; }")
                           : QStringLiteral("QLabel { border: 1px solid transparent; }"));
}

class HoverWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = static_cast<QWidget*>(watched);
    // A disabled widget gets no frame on entry.
    if (event->type() == QEvent::Enter) SetFramed(widget, widget->isEnabled());
    if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) SetFramed(widget, false);
    // Returning false lets the widget still receive every event.
    return false;
  }
};

}  // namespace

void AddHoverFrame(QWidget* widget) {
  // The watcher is a child of the widget, so Qt deletes it together with the widget.
  widget->installEventFilter(new HoverWatcher(widget));
  SetFramed(widget, false);
}

bool HasHoverFrame(const QWidget* widget) {
  return widget->property(kFramed).toBool();
}

}  // namespace brontevaskil

// Keeps a numeric text box to digits: the characters "0".."9", Backspace and Esc pass; any
// other typed character is dropped with the system beep. Keys that type nothing (arrows,
// Home, Delete, Tab, Enter, shortcuts such as Ctrl+C) pass. Pasted or dropped text with
// anything but digits is refused by a validator installed with the filter.
#pragma once

#include <QLineEdit>
#include <QObject>

#include <functional>

namespace brontevaskil {

class DigitsOnlyKeyFilter : public QObject {
  Q_OBJECT

 public:
  using Beeper = std::function<void()>;

  // The filter belongs to `parent`; `beep` defaults to QApplication::beep (tests count beeps).
  explicit DigitsOnlyKeyFilter(QObject* parent = nullptr, Beeper beep = {});

  // Filters the keystrokes of `edit` and refuses non-digit text pasted into it. The filter is
  // owned by the box.
  static DigitsOnlyKeyFilter* install(QLineEdit* edit, Beeper beep = {});

  // Whether a keystroke with this key code and typed text reaches the box.
  static bool passes(int key, const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Beeper beep_;
};

}  // namespace brontevaskil

// A short numeric box of the filter windows (distance, sum and ending-sum bounds): digits
// only (DigitsOnlyKeyFilter), right-aligned, a fixed number of characters, and a signal for
// every keystroke that reaches it, typed or dropped, so that a window can switch its filter
// on whatever the key.
#pragma once

#include <QLineEdit>

namespace brontevaskil {

class DigitBox : public QLineEdit {
  Q_OBJECT

 public:
  DigitBox(const QString& name, int characters, QWidget* parent);

  bool isBlank() const { return text().trimmed().isEmpty(); }
  // The value typed, 0 when blank.
  int value() const { return text().trimmed().toInt(); }
  void setValue(int value) { setText(QString::number(value)); }

 signals:
  void keyTyped();
  void focusLeft();

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  // Enter moves on to the next box instead of reaching the window's buttons.
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace brontevaskil

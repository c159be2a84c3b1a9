#include "app/common/digit_box.h"

#include <QEvent>
#include <QKeyEvent>
#include <functional>

#include "app/common/digits_only_key_filter.h"

namespace brontevaskil {

namespace {

// Sees every key press before the digits filter decides on it.
class KeyWatcher : public QObject {
 public:
  KeyWatcher(DigitBox* box, std::function<void()> onKey) : QObject(box), onKey_(std::move(onKey)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) onKey_();
    return false;
  }

 private:
  std::function<void()> onKey_;
};

}  // namespace

DigitBox::DigitBox(const QString& name, int characters, QWidget* parent) : QLineEdit(parent) {
  setObjectName(name);
  setMaxLength(characters);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setFixedWidth(fontMetrics().horizontalAdvance(QString(characters + 1, QLatin1Char('8'))) + 14);
  DigitsOnlyKeyFilter::install(this);
  // Installed last, so it runs first: the filter may drop the key, the window still hears it.
  installEventFilter(new KeyWatcher(this, [this] { emit keyTyped(); }));
}

void DigitBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    focusNextChild();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void DigitBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  emit focusLeft();
}

}  // namespace brontevaskil

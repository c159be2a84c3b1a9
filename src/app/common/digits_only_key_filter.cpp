/*
 * Drops non-digit keystrokes in an event filter and backs it with a validator for text that
 * arrives other ways; install() puts both on a box, each parented to it.
 */
#include "app/common/digits_only_key_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace brontevaskil {

DigitsOnlyKeyFilter::DigitsOnlyKeyFilter(QObject* parent, Beeper beep)
    : QObject(parent), beep_(beep ? std::move(beep) : Beeper([] { QApplication::beep(); })) {}

DigitsOnlyKeyFilter* DigitsOnlyKeyFilter::install(QLineEdit* edit, Beeper beep) {
  auto* filter = new DigitsOnlyKeyFilter(edit, std::move(beep));
  edit->installEventFilter(filter);
  static const QRegularExpression digits(QStringLiteral("[0-9]*"));
  edit->setValidator(new QRegularExpressionValidator(digits, edit));
  return filter;
}

bool DigitsOnlyKeyFilter::passes(int key, const QString& text) {
  if (key == Qt::Key_Backspace || key == Qt::Key_Escape) return true;
  // A single digit passes; "a" fails in the loop below, while the empty text of an arrow key or a
  // tab character passes because neither is printable.
  if (text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9') return true;
  // Keys that type nothing printable (navigation, Delete, Tab, Enter, Ctrl+letter shortcuts)
  // are not characters for the box and pass untouched.
  for (const QChar c : text)
    if (c.isPrint()) return false;
  return true;
}

bool DigitsOnlyKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keys held with Ctrl or Meta skip the check, so Ctrl+V reaches the box and the validator
    // judges the pasted text.
    const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!shortcut && !passes(key->key(), key->text())) {
      beep_();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace brontevaskil

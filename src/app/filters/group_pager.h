// The small "-" and "+" buttons that page the group windows.
#pragma once

#include <QPushButton>

namespace brontevaskil {

inline QPushButton* PagerButton(const QString& name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  button->setFixedWidth(std::max(32, button->fontMetrics().horizontalAdvance(text) + 20));
  return button;
}

}  // namespace brontevaskil

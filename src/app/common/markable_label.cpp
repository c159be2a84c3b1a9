#include "app/common/markable_label.h"

#include <QMouseEvent>

namespace brontevaskil {

MarkableLabel::MarkableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setAlignment(Qt::AlignCenter);
  setCursor(Qt::PointingHandCursor);
  QFont f = font();
  f.setBold(true);
  setFont(f);
  applyLook();
}

void MarkableLabel::setMarked(bool marked) {
  if (marked_ == marked) return;
  marked_ = marked;
  applyLook();
}

void MarkableLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && isEnabled()) {
    emit clicked();
    event->accept();
    return;
  }
  QLabel::mousePressEvent(event);
}

void MarkableLabel::applyLook() {
  setAutoFillBackground(marked_);
  if (marked_) {
    setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: white; border: 1px solid %1; }")
                      .arg(QLatin1String(kMarkColour)));
  } else {
    setStyleSheet(QStringLiteral("QLabel { background-color: transparent; color: %1; border: 1px solid #a0a0a0; }")
                      .arg(QLatin1String(kMarkColour)));
  }
}

}  // namespace brontevaskil

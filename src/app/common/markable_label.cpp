/*
 * A bold, centred, clickable label whose stylesheet follows two pieces of state: the mark and the
 * look. Each setter returns early when nothing changes and otherwise rebuilds the whole stylesheet
 * through applyLook.
 */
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

void MarkableLabel::setLook(Look look) {
  if (look_ == look) return;
  look_ = look;
  applyLook();
}

void MarkableLabel::mousePressEvent(QMouseEvent* event) {
  // Only a left press on an enabled label emits clicked. The label never flips its own mark; other
  // presses go on to QLabel.
  if (event->button() == Qt::LeftButton && isEnabled()) {
    emit clicked();
    event->accept();
    return;
  }
  QLabel::mousePressEvent(event);
}

void MarkableLabel::applyLook() {
  // The background is filled when the label is marked, and always in the Choice look, whose
  // unmarked state is white rather than transparent.
  setAutoFillBackground(marked_ || look_ == Look::Choice);
  if (look_ == Look::Choice) {
    // A label that cannot be chosen is greyed whatever its mark, so that the user sees at once
    // which counts or numbers the window offers.
    const QString base =
        marked_ ? QStringLiteral("background-color: %1; color: white; border: 1px solid %1;")
                : QStringLiteral("background-color: white; color: %1; border: 1px solid #a0a0a0;");
    // base.arg first fills every %1 of base with the mark colour, then the outer %1 takes the
    // whole base. The :disabled rule follows it and wins while the label is disabled.
    setStyleSheet(QStringLiteral("QLabel { %1 } QLabel:disabled { background-color: #d4d4d4; color: #9a9a9a; "
                                 "border: 1px solid #c0c0c0; }")
                      .arg(base.arg(QLatin1String(kMarkColour))));
    return;
  }
  // Board look: marked and unmarked differ only in their colours. Both keep a one-pixel border, so
  // marking never changes the label's size.
  if (marked_) {
    setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: white; border: 1px solid %1; }")
                      .arg(QLatin1String(kMarkColour)));
  } else {
    setStyleSheet(
        QStringLiteral("QLabel { background-color: transparent; color: %1; border: 1px solid #a0a0a0; }")
            .arg(QLatin1String(kMarkColour)));
  }
}

}  // namespace brontevaskil

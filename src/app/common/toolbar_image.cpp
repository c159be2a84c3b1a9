/*
 * A toolbar button made from a frame: a 32-pixel icon above a bold caption, plus a child frame
 * drawn over the whole widget as a highlight. Pointer enter and leave switch the highlight, which
 * is never shown while the widget is disabled. A left press on an enabled widget emits clicked().
 * The overlay is kept out of the layout, refitted on each resize and transparent to the mouse, so
 * presses reach the ToolbarImage itself. The icon is kept so its pixmap can be redrawn in normal
 * or disabled mode.
 */
#include "app/common/toolbar_image.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace brontevaskil {

namespace {
constexpr int kIconSize = 32;
}

ToolbarImage::ToolbarImage(const QString& objectName, const QIcon& icon, const QString& caption,
                           const QString& toolTip, int frameIndex, QWidget* parent)
    : QFrame(parent), icon_(icon) {
  setObjectName(objectName);
  setToolTip(toolTip);
  setCursor(Qt::PointingHandCursor);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(2);
  picture_ = new QLabel(this);
  picture_->setPixmap(icon_.pixmap(kIconSize, kIconSize));
  picture_->setAlignment(Qt::AlignCenter);
  auto* text = new QLabel(caption, this);
  text->setAlignment(Qt::AlignCenter);
  QFont f = text->font();
  f.setBold(true);
  text->setFont(f);
  layout->addWidget(picture_);
  layout->addWidget(text);
  setMinimumWidth(84);

  // Not added to the layout, so it can cover the labels; its size is set only in resizeEvent.
  frame_ = new QFrame(this);
  frame_->setObjectName(QStringLiteral("ShapeBorde_") + QString::number(frameIndex));
  frame_->setStyleSheet(
      QStringLiteral("QFrame { border: 2px solid #1e4f8a; border-radius: 3px; background: transparent; }"));
  // Without this the overlay would take the clicks and mousePressEvent would never see them.
  frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
  frame_->hide();
}

void ToolbarImage::setHighlighted(bool on) {
  // Turning the highlight on for a disabled widget still hides it.
  frame_->setVisible(on && isEnabled());
  // Raising keeps the border above the labels, which were created earlier.
  if (on) frame_->raise();
}

bool ToolbarImage::isHighlighted() const {
  // isHidden reports the explicit show/hide state, which stays right even while the window itself
  // is not visible; isVisible would not.
  return !frame_->isHidden();
}

void ToolbarImage::enterEvent(QEnterEvent* event) {
  setHighlighted(true);
  QFrame::enterEvent(event);
}

void ToolbarImage::leaveEvent(QEvent* event) {
  setHighlighted(false);
  QFrame::leaveEvent(event);
}

void ToolbarImage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && isEnabled()) {
    emit clicked();
    // Accepting stops the press from reaching the parent once clicked() is emitted.
    event->accept();
    return;
  }
  QFrame::mousePressEvent(event);
}

void ToolbarImage::resizeEvent(QResizeEvent* event) {
  frame_->setGeometry(rect());
  QFrame::resizeEvent(event);
}

void ToolbarImage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    // The disabled mode gives the greyed pixmap; a widget disabled under the pointer also loses
    // its highlight.
    picture_->setPixmap(icon_.pixmap(kIconSize, kIconSize, isEnabled() ? QIcon::Normal : QIcon::Disabled));
    if (!isEnabled()) frame_->hide();
  }
  QFrame::changeEvent(event);
}

}  // namespace brontevaskil

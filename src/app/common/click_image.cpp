/*
 * A label that shows either a sized icon, redrawn greyed when disabled, or a styled text glyph,
 * and turns a left click while enabled into clicked(). Both public ways of building one go through
 * the private constructor, which sets the pointing-hand cursor.
 */
#include "app/common/click_image.h"

#include <QMouseEvent>

namespace brontevaskil {

ClickImage::ClickImage(QWidget* parent) : QLabel(parent) {
  setCursor(Qt::PointingHandCursor);
}

ClickImage::ClickImage(const QIcon& icon, int size, const QString& toolTip, QWidget* parent)
    : ClickImage(parent) {
  icon_ = icon;
  size_ = size;
  showIcon();
  // The box is four pixels larger than the icon: a size of 20 gives a fixed 24 by 24 box with the
  // icon centred.
  setFixedSize(size + 4, size + 4);
  setAlignment(Qt::AlignCenter);
  setToolTip(toolTip);
}

ClickImage* ClickImage::glyph(const QString& glyph, const QString& toolTip, QWidget* parent) {
  auto* image = new ClickImage(parent);
  image->setText(glyph);
  image->setAlignment(Qt::AlignCenter);
  image->setToolTip(toolTip);
  image->setStyleSheet(
      QStringLiteral("QLabel { color: #1e4f8a; font-weight: bold; } QLabel:disabled { color: #a0a0a0; }"));
  return image;
}

void ClickImage::showIcon() {
  // A glyph image has a null icon, so its text is never replaced by a pixmap.
  if (!icon_.isNull()) setPixmap(icon_.pixmap(size_, size_, isEnabled() ? QIcon::Normal : QIcon::Disabled));
}

void ClickImage::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) showIcon();
}

void ClickImage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && isEnabled()) {
    emit clicked();
    event->accept();
    return;
  }
  QLabel::mousePressEvent(event);
}

}  // namespace brontevaskil

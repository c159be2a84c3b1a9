#include "app/common/click_image.h"

#include <QMouseEvent>

namespace brontevaskil {

ClickImage::ClickImage(QWidget* parent) : QLabel(parent) { setCursor(Qt::PointingHandCursor); }

ClickImage::ClickImage(const QIcon& icon, int size, const QString& toolTip, QWidget* parent) : ClickImage(parent) {
  setPixmap(icon.pixmap(size, size));
  setFixedSize(size + 4, size + 4);
  setAlignment(Qt::AlignCenter);
  setToolTip(toolTip);
}

ClickImage* ClickImage::glyph(const QString& glyph, const QString& toolTip, QWidget* parent) {
  auto* image = new ClickImage(parent);
  image->setText(glyph);
  image->setAlignment(Qt::AlignCenter);
  image->setToolTip(toolTip);
  image->setStyleSheet(QStringLiteral("QLabel { color: #1e4f8a; font-weight: bold; }"));
  return image;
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

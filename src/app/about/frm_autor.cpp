#include "app/about/frm_autor.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include "app/common/click_image.h"

namespace brontevaskil {

namespace {

// The author's picture: a drawn portrait placeholder, since no photograph ships with the program.
QPixmap AuthorPicture() {
  QPixmap picture(160, 180);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(150, 150, 150));
  painter.drawEllipse(QPointF(80, 62), 34, 38);
  painter.drawRoundedRect(QRectF(26, 110, 108, 70), 40, 40);
  return picture;
}

}  // namespace

frmAutor::frmAutor(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAutor"));
  setWindowTitle(QStringLiteral("AUTOR"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
  setMouseTracking(true);

  auto* layout = new QVBoxLayout(this);
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("imgAutor"));
  picture->setPixmap(AuthorPicture());
  picture->setAlignment(Qt::AlignCenter);
  layout->addWidget(picture);

  const QIcon backIcon = style()->standardIcon(QStyle::SP_ArrowBack);
  back_ = new ClickImage(backIcon, 32, QStringLiteral("Vuelve al Menú anterior"), this);
  back_->setObjectName(QStringLiteral("cmdVolver_0"));
  layout->addWidget(back_, 0, Qt::AlignHCenter);
  hoverImages_ = new ClickImage(backIcon, 32, QString(), this);
  hoverImages_->setObjectName(QStringLiteral("cmdVolver_1"));
  hoverImages_->hide();
  back_->installEventFilter(this);
  connect(back_, &ClickImage::clicked, this, &QDialog::accept);
  showHover(false);
}

void frmAutor::showHover(bool on) {
  back_->setStyleSheet(on ? QStringLiteral("QLabel { background: #606060; border-radius: 4px; }")
                          : QStringLiteral("QLabel { background: transparent; }"));
}

bool frmAutor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == back_) {
    if (event->type() == QEvent::Enter) showHover(true);
    if (event->type() == QEvent::Leave) showHover(false);
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace brontevaskil

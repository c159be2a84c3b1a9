/*
 * Builds the wait panel from three parts: a caption, a bar drawn as a coloured label inside a
 * framed background, and a stop image whose click is re-emitted as stopRequested. The bar's width
 * is recomputed from percent_ whenever the percent changes or the background is resized, which an
 * event filter catches. While blinking, a 5 ms timer recolours the caption from the panel's own
 * RandomSource, and stopBlinking restores the panel's palette.
 */
#include "app/common/progress_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/common/click_image.h"

namespace brontevaskil {

ProgressPanel::ProgressPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("picVentanaEspera"));
  setFrameShape(QFrame::StyledPanel);
  setStyleSheet(QStringLiteral(
      "QFrame#picVentanaEspera { background: #e8e6e0; border: 2px solid #1e4f8a; border-radius: 4px; }"));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(8, 6, 8, 6);

  auto* column = new QVBoxLayout;
  caption_ = new QLabel(this);
  caption_->setObjectName(QStringLiteral("lbltituloProgress"));
  QFont f = caption_->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 2);
  caption_->setFont(f);
  caption_->setAlignment(Qt::AlignCenter);
  column->addWidget(caption_);

  barBackground_ = new QFrame(this);
  barBackground_->setObjectName(QStringLiteral("picFondoProgressBar"));
  barBackground_->setFixedHeight(16);
  barBackground_->setStyleSheet(
      QStringLiteral("QFrame#picFondoProgressBar { background: white; border: 1px solid #808080; }"));
  // The bar is a child of the background with no layout, so layoutBar places it by hand.
  bar_ = new QLabel(barBackground_);
  bar_->setObjectName(QStringLiteral("lblProgressBar"));
  bar_->setStyleSheet(QStringLiteral("QLabel { background: #1e4f8a; }"));
  // The filter sees the background's resizes, so the bar follows the panel's width.
  barBackground_->installEventFilter(this);
  column->addWidget(barBackground_);
  outer->addLayout(column, 1);

  stopPanel_ = new QFrame(this);
  stopPanel_->setObjectName(QStringLiteral("picDetener"));
  auto* stopLayout = new QVBoxLayout(stopPanel_);
  stopLayout->setContentsMargins(0, 0, 0, 0);
  stop_ = new ClickImage(style()->standardIcon(QStyle::SP_BrowserStop), 32,
                         QStringLiteral("Detener el proceso"), stopPanel_);
  stop_->setObjectName(QStringLiteral("cmdDETENER"));
  stopLayout->addWidget(stop_);
  outer->addWidget(stopPanel_);
  connect(stop_, &ClickImage::clicked, this, &ProgressPanel::stopRequested);

  blinkTimer_ = new QTimer(this);
  blinkTimer_->setObjectName(QStringLiteral("Timer1"));
  blinkTimer_->setInterval(5);
  connect(blinkTimer_, &QTimer::timeout, this, [this] {
    // Each colour channel is a separate draw, scaled by 256 and truncated to int.
    const int r = static_cast<int>(blinkColours_.draw() * 256);
    const int g = static_cast<int>(blinkColours_.draw() * 256);
    const int b = static_cast<int>(blinkColours_.draw() * 256);
    QPalette p = caption_->palette();
    p.setColor(QPalette::WindowText, QColor(r, g, b));
    caption_->setPalette(p);
  });
  // Lays out the bar once at zero, so the panel starts with an empty bar.
  setPercent(0);
}

void ProgressPanel::setCaption(const QString& text) {
  caption_->setText(text);
}

void ProgressPanel::setPercent(int percent) {
  // Values outside 0..100 are clamped: 150 shows a full bar and -5 an empty one.
  percent_ = std::clamp(percent, 0, 100);
  layoutBar();
}

void ProgressPanel::setBarVisible(bool visible) {
  barBackground_->setVisible(visible);
}

void ProgressPanel::setStopVisible(bool visible) {
  stopPanel_->setVisible(visible);
  stop_->setVisible(visible);
}

void ProgressPanel::startBlinking() {
  // Reseeds from the clock on every start. Only the panel's own generator is drawn from.
  blinkColours_.seedFromClock();
  blinkTimer_->start();
}

void ProgressPanel::stopBlinking() {
  blinkTimer_->stop();
  // Gives the caption the panel's palette again, which ends the last random colour.
  caption_->setPalette(palette());
}

bool ProgressPanel::isBlinking() const {
  return blinkTimer_->isActive();
}

bool ProgressPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == barBackground_ && event->type() == QEvent::Resize) layoutBar();
  // The event goes on to the base filter, so the background still handles its own resize.
  return QFrame::eventFilter(watched, event);
}

void ProgressPanel::layoutBar() {
  // The bar sits inside the one-pixel border, and integer division rounds down. A background 202
  // wide at 50 % gives an inner width of 200 and a bar 100 wide.
  const int inner = std::max(0, barBackground_->width() - 2);
  bar_->setGeometry(1, 1, inner * percent_ / 100, std::max(0, barBackground_->height() - 2));
}

}  // namespace brontevaskil

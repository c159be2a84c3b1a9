#include "app/about/frm_acerca_de.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "app/common/window_texts.h"
#include "files/opener.h"

namespace brontevaskil {

namespace {

// A label that opens the maker's web site when clicked.
class LinkLabel : public QLabel {
 public:
  LinkLabel(const QString& text, std::function<void()> onClick, QWidget* parent)
      : QLabel(text, parent), onClick_(std::move(onClick)) {}

 protected:
  void mousePressEvent(QMouseEvent*) override { onClick_(); }

 private:
  std::function<void()> onClick_;
};

QLabel* greyLabel(QLabel* label, int pointDelta, bool bold) {
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QStringLiteral("QLabel { color: #c0c0c0; background: transparent; }"));
  QFont f = label->font();
  f.setPointSize(f.pointSize() + pointDelta);
  f.setBold(bold);
  label->setFont(f);
  return label;
}

}  // namespace

frmAcercaDe::frmAcercaDe(const QString& versionLabel, const MakerLinks& links, Opener& opener,
                         QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmAcercaDe"));
  setWindowTitle(QStringLiteral("Acerca de ..."));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
  setFixedSize(420, 240);

  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  auto* program = greyLabel(new QLabel(QStringLiteral("BRONTEVASKIL ") + versionLabel, this), 8, true);
  program->setObjectName(QStringLiteral("lblPrograma"));
  layout->addWidget(program);
  auto* date = greyLabel(
      new QLabel(QStringLiteral("(") + QLatin1String(kVersionDate) + QStringLiteral(")"), this), 0, false);
  date->setObjectName(QStringLiteral("lblFecha"));
  layout->addWidget(date);
  layout->addStretch(1);
  const QUrl webUrl = links.webUrl();
  auto* link = greyLabel(new LinkLabel(
                             links.webAddress, [&opener, webUrl] { opener.openUrl(webUrl); }, this),
                         0, false);
  link->setObjectName(QStringLiteral("lblLinkTolviran"));
  link->setCursor(Qt::PointingHandCursor);
  link->setToolTip(QStringLiteral("Ir a ") + links.webAddress);
  QFont f = link->font();
  f.setUnderline(true);
  link->setFont(f);
  layout->addWidget(link);

  ApplyWindowTexts(this, QStringLiteral("FACERCADE"));
  random_.seedFromClock();
  timer_ = new QTimer(this);
  timer_->setInterval(16);
  connect(timer_, &QTimer::timeout, this, &frmAcercaDe::advance);
}

void frmAcercaDe::advance() {
  field_.step(width(), height(), random_);
  update();
}

void frmAcercaDe::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), Qt::black);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(192, 192, 192));
  for (const Star& star : field_.stars()) {
    if (star.x + star.size < 0) continue;
    painter.drawEllipse(QPointF(star.x, star.y), star.size, star.size);
  }
}

void frmAcercaDe::showEvent(QShowEvent* event) {
  if (!scattered_) {
    field_.scatter(width(), height(), random_);
    scattered_ = true;
  }
  timer_->start();
  QDialog::showEvent(event);
}

void frmAcercaDe::hideEvent(QHideEvent* event) {
  timer_->stop();
  QDialog::hideEvent(event);
}

}  // namespace brontevaskil

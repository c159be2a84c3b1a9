// A small clickable picture (a label holding an icon): the toggles of the number grid, the
// file images and the stop image. It emits clicked() on a left click.
#pragma once

#include <QIcon>
#include <QLabel>

namespace brontevaskil {

class ClickImage : public QLabel {
  Q_OBJECT

 public:
  ClickImage(const QIcon& icon, int size, const QString& toolTip, QWidget* parent = nullptr);

  // A text glyph instead of a picture (used for the small grid toggles).
  static ClickImage* glyph(const QString& glyph, const QString& toolTip, QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  // A disabled image is drawn greyed, like every other disabled control.
  void changeEvent(QEvent* event) override;

 private:
  ClickImage(QWidget* parent);
  void showIcon();
  QIcon icon_;
  int size_ = 0;
};

}  // namespace brontevaskil

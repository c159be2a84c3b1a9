// A toolbar image of the main window: a picture with its caption underneath and a highlight
// frame (one of the ShapeBorde frames) shown while the pointer is over it.
#pragma once

#include <QFrame>
#include <QIcon>

class QLabel;

namespace brontevaskil {

class ToolbarImage : public QFrame {
  Q_OBJECT

 public:
  ToolbarImage(const QString& objectName, const QIcon& icon, const QString& caption, const QString& toolTip,
               int frameIndex, QWidget* parent = nullptr);

  QFrame* highlightFrame() const { return frame_; }
  void setHighlighted(bool on);
  bool isHighlighted() const;

 signals:
  void clicked();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QIcon icon_;
  QLabel* picture_;
  QFrame* frame_;
};

}  // namespace brontevaskil

// The hidden author box: a picture of the author and a back image that closes it.
#pragma once

#include <QDialog>

namespace brontevaskil {

class ClickImage;

class frmAutor : public QDialog {
  Q_OBJECT

 public:
  explicit frmAutor(QWidget* parent = nullptr);
  ClickImage* backImage() const { return back_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showHover(bool on);
  ClickImage* back_;
  ClickImage* hoverImages_;  // holds the highlighted picture, never shown
};

}  // namespace brontevaskil

// A label that the user marks and unmarks by clicking it: the look of the numbers of the
// main grid, of the extra numbers, and of the counts and numbers the filter windows offer.
#pragma once

#include <QLabel>

namespace brontevaskil {

class MarkableLabel : public QLabel {
  Q_OBJECT

 public:
  explicit MarkableLabel(const QString& text, QWidget* parent = nullptr);

  // Board: the main window's look (unmarked = transparent). Choice: the filter windows' look
  // (unmarked = white, and a greyed look while the label cannot be chosen).
  enum class Look { Board, Choice };
  void setLook(Look look);
  Look look() const { return look_; }

  bool isMarked() const { return marked_; }
  // Changes the look only; emits nothing.
  void setMarked(bool marked);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void applyLook();
  bool marked_ = false;
  Look look_ = Look::Board;
};

// The two looks shared by every markable label: marked = dark grey background, white text;
// unmarked = transparent background, dark grey text.
inline constexpr const char* kMarkColour = "#404040";

}  // namespace brontevaskil

// A titled board of choosable numbers with its clearing image, bound to a table of
// membership flags (flags[n] for n = 1..count): the positions of POSICIONES (49 numbers) and
// the groups and subgroups of the group filters (90 numbers). Only numbers marked on the main
// board can be chosen; numbers above the game's highest number are hidden.
#pragma once

#include <QFrame>

#include <array>
#include <cstdint>

class QLabel;

namespace brontevaskil {

class ClickImage;
class NumberGrid;

struct NumberPanelShape {
  int count = 90;    // numbers 1..count
  int perLine = 10;  // numbers per column
  QString labelPrefix = QStringLiteral("lblNumero");
  QString titleName;  // objectName of the title label
  QString clearName;  // objectName of the clearing image
};

class NumberPanel : public QFrame {
  Q_OBJECT

 public:
  NumberPanel(const NumberPanelShape& shape, QWidget* parent);

  // Which numbers may be chosen: marked[n] for n = 1..90; numbers above `highest` are hidden.
  void setChoosable(const std::array<bool, 91>& marked, int highest);
  // Shows `flags` (flags[n], n = 1..count); a flag set on a number that cannot be chosen is
  // cleared in `flags`. Later clicks and the clearing image write into `flags`.
  void bind(uint8_t* flags);
  // Shows the bound flags again.
  void refresh();
  void setTitle(const QString& text);

  NumberGrid* grid() const { return grid_; }
  QLabel* title() const { return title_; }
  ClickImage* clearImage() const { return clear_; }

 signals:
  void numberToggled(int value);
  void cleared();

 private:
  NumberPanelShape shape_;
  QLabel* title_;
  NumberGrid* grid_;
  ClickImage* clear_;
  uint8_t* flags_ = nullptr;
};

}  // namespace brontevaskil

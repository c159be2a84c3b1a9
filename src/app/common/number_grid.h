// A board of markable number labels laid out in columns: the 90 numbers of the main window
// (nine columns of ten, with row and column toggles) and the 20 extra numbers (two rows of
// ten). Each label's objectName is prefix + "_" + index, index counted from 0.
#pragma once

#include <QWidget>
#include <vector>

namespace brontevaskil {

class ClickImage;
class MarkableLabel;

struct NumberGridShape {
  int first = 1;            // value shown by label 0
  int count = 90;           // number of labels
  int perLine = 10;         // labels per column (column-major) or per row (row-major)
  bool columnMajor = true;  // column c holds first + c*perLine .. ; row r holds first + r, ...
  QString labelPrefix = QStringLiteral("lblNumero");
  bool toggles = false;     // row toggles imgINIFila_r and column toggles imgINIColumna_c
  int cellSize = 26;        // at least; cells grow with the font so that "90" always fits
  bool choiceLook = false;  // the filter windows' look: white when not chosen, grey when not choosable
};

class NumberGrid : public QWidget {
  Q_OBJECT

 public:
  explicit NumberGrid(const NumberGridShape& shape, QWidget* parent = nullptr);

  int first() const { return shape_.first; }
  int last() const { return shape_.first + shape_.count - 1; }
  MarkableLabel* label(int value) const;
  bool isMarked(int value) const;
  void setMarked(int value, bool marked);
  void clearMarks();
  // A number that cannot be chosen is shown disabled and ignores clicks.
  void setChoosable(int value, bool choosable);
  bool isChoosable(int value) const;
  // Shows the labels of values up to `highest` and hides (and unmarks) the others.
  void setHighestShown(int highest);
  bool isShown(int value) const;
  // Shows the first `count` column toggles and hides the others.
  void setColumnTogglesShown(int count);
  ClickImage* rowToggle(int row) const { return rowToggles_.at(static_cast<size_t>(row)); }
  ClickImage* columnToggle(int column) const { return columnToggles_.at(static_cast<size_t>(column)); }

 signals:
  void valueClicked(int value);
  void rowToggleClicked(int row);
  void columnToggleClicked(int column);

 private:
  NumberGridShape shape_;
  std::vector<MarkableLabel*> labels_;
  std::vector<ClickImage*> rowToggles_;
  std::vector<ClickImage*> columnToggles_;
};

}  // namespace brontevaskil

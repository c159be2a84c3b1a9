/*
 * Builds a fixed grid with one MarkableLabel per value from first to last, plus optional row and
 * column toggles, kept in vectors indexed by value minus first. The grid only relays clicks as
 * signals carrying the value, row or column. Marks, choosability and visibility are set from
 * outside through the value-based calls, each of which ignores values out of range.
 */
#include "app/common/number_grid.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <algorithm>

#include "app/common/click_image.h"
#include "app/common/markable_label.h"

namespace brontevaskil {

NumberGrid::NumberGrid(const NumberGridShape& shape, QWidget* parent) : QWidget(parent), shape_(shape) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  // Lines are rounded up: 90 labels at 10 per line give 9 lines, and 95 give (95 + 9) / 10 = 10.
  const int lines = (shape_.count + shape_.perLine - 1) / shape_.perLine;
  const int offset = shape_.toggles ? 1 : 0;  // toggles take the first row and column
  QFont bold = font();
  bold.setBold(true);  // the labels are bold
  const QFontMetrics metrics(bold);
  // The width fits "90" in the bold font plus padding and is never less than cellSize. The height
  // is cellSize less 4 unless the font needs more.
  const int cellWidth = std::max(shape_.cellSize, metrics.horizontalAdvance(QStringLiteral("90")) + 10);
  const int cellHeight = std::max(shape_.cellSize - 4, metrics.height() + 4);

  for (int i = 0; i < shape_.count; ++i) {
    const int value = shape_.first + i;
    auto* cell = new MarkableLabel(QString::number(value), this);
    cell->setObjectName(shape_.labelPrefix + QLatin1Char('_') + QString::number(i));
    if (shape_.choiceLook) cell->setLook(MarkableLabel::Look::Choice);
    cell->setFixedSize(cellWidth, cellHeight);
    // Column-major, index 13 at 10 per line gives along 3 and across 1, so row 3, column 1;
    // row-major gives row 1, column 3. The offset leaves row and column 0 free for the toggles.
    const int along = i % shape_.perLine;
    const int across = i / shape_.perLine;
    const int row = shape_.columnMajor ? along : across;
    const int column = shape_.columnMajor ? across : along;
    grid->addWidget(cell, row + offset, column + offset);
    // Each lambda captures its own value, so the signal carries the number rather than the index.
    connect(cell, &MarkableLabel::clicked, this, [this, value] { emit valueClicked(value); });
    labels_.push_back(cell);
  }

  if (shape_.toggles) {
    // Column-major, 90 labels at 10 per line give 10 rows and 9 columns of toggles.
    const int rows = shape_.columnMajor ? shape_.perLine : lines;
    const int columns = shape_.columnMajor ? lines : shape_.perLine;
    for (int r = 0; r < rows; ++r) {
      auto* toggle =
          ClickImage::glyph(QStringLiteral("\u25B6"), QStringLiteral("Marca/Desmarca esta fila"), this);
      toggle->setObjectName(QStringLiteral("imgINIFila_") + QString::number(r));
      toggle->setFixedWidth(16);
      grid->addWidget(toggle, r + 1, 0);
      connect(toggle, &ClickImage::clicked, this, [this, r] { emit rowToggleClicked(r); });
      rowToggles_.push_back(toggle);
    }
    for (int c = 0; c < columns; ++c) {
      auto* toggle =
          ClickImage::glyph(QStringLiteral("\u25BC"), QStringLiteral("Marca/Desmarca esta columna"), this);
      toggle->setObjectName(QStringLiteral("imgINIColumna_") + QString::number(c));
      toggle->setFixedHeight(14);
      grid->addWidget(toggle, 0, c + 1, Qt::AlignHCenter);
      connect(toggle, &ClickImage::clicked, this, [this, c] { emit columnToggleClicked(c); });
      columnToggles_.push_back(toggle);
    }
  }
}

MarkableLabel* NumberGrid::label(int value) const {
  if (value < first() || value > last()) return nullptr;
  // The range check above keeps the index within 0..count-1.
  return labels_[static_cast<size_t>(value - shape_.first)];
}

bool NumberGrid::isMarked(int value) const {
  const MarkableLabel* cell = label(value);
  return cell != nullptr && cell->isMarked();
}

void NumberGrid::setMarked(int value, bool marked) {
  if (MarkableLabel* cell = label(value)) cell->setMarked(marked);
}

void NumberGrid::clearMarks() {
  for (MarkableLabel* cell : labels_) cell->setMarked(false);
}

void NumberGrid::setChoosable(int value, bool choosable) {
  if (MarkableLabel* cell = label(value)) cell->setEnabled(choosable);
}

bool NumberGrid::isChoosable(int value) const {
  const MarkableLabel* cell = label(value);
  return cell != nullptr && !cell->testAttribute(Qt::WA_Disabled);
}

// Every value from first to last is walked, so a highest above last shows them all.
void NumberGrid::setHighestShown(int highest) {
  for (int value = first(); value <= last(); ++value) {
    MarkableLabel* cell = label(value);
    const bool shown = value <= highest;
    // A hidden label keeps its place so that the grid does not reflow.
    QSizePolicy policy = cell->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    cell->setSizePolicy(policy);
    cell->setVisible(shown);
    // A number that is hidden is also unmarked, so no mark stays on a number the user cannot see.
    if (!shown) cell->setMarked(false);
  }
}

bool NumberGrid::isShown(int value) const {
  const MarkableLabel* cell = label(value);
  return cell != nullptr && !cell->isHidden();
}

void NumberGrid::setColumnTogglesShown(int count) {
  // Toggles from index count onward are hidden but keep their space; a count of 0 hides them all.
  for (size_t c = 0; c < columnToggles_.size(); ++c) {
    QSizePolicy policy = columnToggles_[c]->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    columnToggles_[c]->setSizePolicy(policy);
    columnToggles_[c]->setVisible(static_cast<int>(c) < count);
  }
}

}  // namespace brontevaskil

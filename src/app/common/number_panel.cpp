/*
 * Ties a NumberGrid to a flag table that the caller owns. A click on a choosable number flips both
 * its mark and flags[value], and the clearing image zeroes flags 1..count. refresh copies the
 * flags back onto the grid and clears the flag of any number that is not choosable at that moment,
 * so the order of setChoosable and bind or refresh decides which flags survive.
 */
#include "app/common/number_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "app/common/click_image.h"
#include "app/common/markable_label.h"
#include "app/common/number_grid.h"

namespace brontevaskil {

NumberPanel::NumberPanel(const NumberPanelShape& shape, QWidget* parent) : QFrame(parent), shape_(shape) {
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 6);
  layout->setSpacing(4);
  // A board is never squeezed: its numbers keep their cells whatever the window around it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* head = new QHBoxLayout;
  title_ = new QLabel(this);
  title_->setObjectName(shape_.titleName);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  clear_ = new ClickImage(style()->standardIcon(QStyle::SP_DialogResetButton), 16,
                          QStringLiteral("Inicializa todos los números"), this);
  clear_->setObjectName(shape_.clearName);
  head->addWidget(title_, 1);
  head->addWidget(clear_);
  layout->addLayout(head);

  NumberGridShape gridShape;
  gridShape.count = shape_.count;
  gridShape.perLine = shape_.perLine;
  gridShape.labelPrefix = shape_.labelPrefix;
  gridShape.cellSize = 24;
  gridShape.choiceLook = true;
  grid_ = new NumberGrid(gridShape, this);
  layout->addWidget(grid_, 0, Qt::AlignHCenter);

  connect(grid_, &NumberGrid::valueClicked, this, [this](int value) {
    // Clicks do nothing before bind and on numbers that cannot be chosen. Otherwise the mark and
    // the flag change together, so they stay equal.
    if (flags_ == nullptr || !grid_->isChoosable(value)) return;
    const bool on = !grid_->isMarked(value);
    grid_->setMarked(value, on);
    flags_[value] = on ? 1 : 0;
    emit numberToggled(value);
  });
  connect(clear_, &ClickImage::clicked, this, [this] {
    if (flags_ == nullptr) return;
    // Entries 1..count are written, so the table must hold count + 1 entries; entry 0 is never
    // touched.
    for (int n = 1; n <= shape_.count; ++n) flags_[n] = 0;
    grid_->clearMarks();
    emit cleared();
  });
}

void NumberPanel::setChoosable(const std::array<bool, 91>& marked, int highest) {
  // A number is choosable only when it is at most highest and marked[n] is set. With highest 49 on
  // a 90-number board, 50..90 are hidden and disabled.
  grid_->setHighestShown(std::min(highest, shape_.count));
  for (int n = 1; n <= shape_.count; ++n)
    grid_->setChoosable(n, n <= highest && marked[static_cast<size_t>(n)]);
}

void NumberPanel::bind(uint8_t* flags) {
  flags_ = flags;
  refresh();
}

void NumberPanel::refresh() {
  for (int n = 1; n <= shape_.count; ++n) {
    const bool choosable = grid_->isChoosable(n);
    // The flag is cleared in the caller's table itself, not only left unshown.
    if (flags_ != nullptr && flags_[n] != 0 && !choosable) flags_[n] = 0;
    grid_->setMarked(n, flags_ != nullptr && flags_[n] != 0);
  }
}

void NumberPanel::setTitle(const QString& text) {
  title_->setText(text);
}

}  // namespace brontevaskil

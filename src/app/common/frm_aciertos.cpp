/*
 * Builds the count picker as one clickable label per count in rows of seven, with two images that
 * clear or fill the range and a default Volver button that accepts. Clicks change only the public
 * working set; showWorkingSet() repaints every label from working, MinimoAcierto and MaximoAcierto
 * and runs again on each show, so a caller may set those fields after construction. With the close
 * box and Esc disabled, the user ends the window only through Volver.
 */
#include "app/common/frm_aciertos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/common/click_image.h"
#include "app/common/disable_close_box.h"
#include "app/common/markable_label.h"

namespace brontevaskil {

frmAciertos::frmAciertos(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAciertos"));
  setWindowTitle(QStringLiteral("ACIERTOS"));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setSpacing(3);
  for (int c = 0; c < kCountSetSize; ++c) {
    auto* cell = new MarkableLabel(QString::number(c), this);
    cell->setObjectName(QStringLiteral("lblAciertos_") + QString::number(c));
    cell->setLook(MarkableLabel::Look::Choice);
    // Cells are at least 28 wide or the width of "12" plus 14, and at least 24 high, so every
    // number gets the same box.
    const int side = std::max(28, cell->fontMetrics().horizontalAdvance(QStringLiteral("12")) + 14);
    cell->setFixedSize(side, std::max(24, cell->fontMetrics().height() + 8));
    // Keep the places of hidden labels so that "1" stays where it is when "0" is hidden.
    QSizePolicy policy = cell->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    cell->setSizePolicy(policy);
    grid->addWidget(cell, c / 7, c % 7);
    connect(cell, &MarkableLabel::clicked, this, [this, c] {
      // Any nonzero flag becomes 0 and zero becomes 1, so a clicked count always reads back as 0
      // or 1.
      working.flags[static_cast<size_t>(c)] = working.flags[static_cast<size_t>(c)] ? 0 : 1;
      showWorkingSet();
    });
    lblAciertos_[static_cast<size_t>(c)] = cell;
  }
  layout->addLayout(grid);

  auto* row = new QHBoxLayout;
  imgNinguno_ = new ClickImage(style()->standardIcon(QStyle::SP_DialogResetButton), 20,
                               QStringLiteral("Inicializa todos los aciertos"), this);
  imgNinguno_->setObjectName(QStringLiteral("imgNinguno"));
  imgTodos_ = new ClickImage(style()->standardIcon(QStyle::SP_DialogApplyButton), 20,
                             QStringLiteral("Selecciona todos los aciertos"), this);
  imgTodos_->setObjectName(QStringLiteral("imgTodos"));
  cmdVolver_ = new QPushButton(QStringLiteral("&Volver"), this);
  cmdVolver_->setObjectName(QStringLiteral("cmdVolver"));
  cmdVolver_->setDefault(true);
  row->addWidget(imgNinguno_);
  row->addWidget(imgTodos_);
  row->addStretch(1);
  row->addWidget(cmdVolver_);
  layout->addLayout(row);

  connect(imgNinguno_, &ClickImage::clicked, this, [this] { setRange(false); });
  connect(imgTodos_, &ClickImage::clicked, this, [this] { setRange(true); });
  connect(cmdVolver_, &QPushButton::clicked, this, &QDialog::accept);
  DisableCloseBox(this, true);
  showWorkingSet();
}

void frmAciertos::showEvent(QShowEvent* event) {
  showWorkingSet();
  QDialog::showEvent(event);
}

void frmAciertos::setRange(bool on) {
  for (int c = 0; c < kCountSetSize; ++c)
    if (inRange(c)) working.flags[static_cast<size_t>(c)] = on ? 1 : 0;
  showWorkingSet();
}

void frmAciertos::showWorkingSet() {
  for (int c = 0; c < kCountSetSize; ++c) {
    MarkableLabel* cell = lblAciertos_[static_cast<size_t>(c)];
    // Counts above MaximoAcierto stay visible but disabled; only those below MinimoAcierto are
    // hidden, and their retained size keeps the grid from shifting.
    cell->setVisible(c >= MinimoAcierto);
    cell->setEnabled(inRange(c));
    // A flag outside the range never shows as marked, even when it is set.
    cell->setMarked(inRange(c) && working.flags[static_cast<size_t>(c)] != 0);
  }
}

}  // namespace brontevaskil

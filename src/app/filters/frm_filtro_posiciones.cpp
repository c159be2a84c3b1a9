/*
 * Builds one number panel per bet position, each bound straight to that position's numbers in
 * settings_.posiciones. A click therefore edits the settings and switches the filter on, with
 * nothing left to store on closing.
 */
#include "app/filters/frm_filtro_posiciones.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/common/number_panel.h"

namespace brontevaskil {

frmFiltroPOSICIONES::frmFiltroPOSICIONES(FilterSettings& settings, const FilterWindowInputs& inputs,
                                         FilterWindowServices& services, QWidget* parent)
    : FilterWindow(FilterId::POSICIONES, QStringLiteral("frmFiltroPOSICIONES"), settings, inputs, services,
                   parent) {
  auto* grid = new QGridLayout;
  for (int p = 1; p <= kPositionCount; ++p) {
    NumberPanelShape shape;
    shape.count = kPositionHighest;
    // Seven numbers per line, and three panels per grid row, so position 4 lands in row 1, column
    // 0. The first panel's labels use "lblNumero" and the others "lblNumero_G2" onward.
    shape.perLine = 7;
    shape.labelPrefix =
        p == 1 ? QStringLiteral("lblNumero") : QStringLiteral("lblNumero_G") + QString::number(p);
    shape.titleName = QStringLiteral("lblTitBola_") + QString::number(p - 1);
    shape.clearName = QStringLiteral("imgININumeros_") + QString::number(p - 1);
    auto* panel = new NumberPanel(shape, this);
    panel->setTitle(QStringLiteral("BOLA ") + QString::number(p));
    panel->setChoosable(inputs_.marked, inputs_.highestNumber);
    // Binding clears the numbers of this position that are no longer marked on the board.
    panel->bind(settings_.posiciones[static_cast<size_t>(p - 1)].numbers.data());
    connect(panel, &NumberPanel::numberToggled, this, &frmFiltroPOSICIONES::switchOn);
    grid->addWidget(panel, (p - 1) / 3, (p - 1) % 3);
    panels_[static_cast<size_t>(p - 1)] = panel;
  }
  body()->addLayout(grid);
}

}  // namespace brontevaskil

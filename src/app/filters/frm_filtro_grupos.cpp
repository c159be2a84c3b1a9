/*
 * Shows the number groups three to a page. Each slot pairs a number panel with a hit-count box,
 * and both are rebound to a new group from settings_.grupos whenever the page changes. The current
 * page lives in settings_.currentGruposBlock, so reopening the window returns to the same page.
 * The panels and boxes are bound straight to the groups' data, which is why storeOnClosing stores
 * nothing itself and only checks consistency. The window title counts, across all groups, those
 * whose hit counts are in use.
 */
#include "app/filters/frm_filtro_grupos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/common/count_set_box.h"
#include "app/common/number_panel.h"
#include "app/filters/group_pager.h"

namespace brontevaskil {

frmFiltroGRUPOS::frmFiltroGRUPOS(FilterSettings& settings, const FilterWindowInputs& inputs,
                                 FilterWindowServices& services, QWidget* parent)
    : FilterWindow(FilterId::GRUPOS, QStringLiteral("frmFiltroGRUPOS"), settings, inputs, services, parent) {
  auto* row = new QHBoxLayout;
  for (int slot = 0; slot < kGroupsPerPage; ++slot) {
    const QString index = QString::number(slot);
    auto* column = new QVBoxLayout;
    NumberPanelShape shape;
    // Slot 0 keeps the plain prefix "lblNumero", while slots 1 and 2 get "lblNumero_G2" and
    // "lblNumero_G3".
    shape.labelPrefix =
        slot == 0 ? QStringLiteral("lblNumero") : QStringLiteral("lblNumero_G%1").arg(slot + 1);
    shape.titleName = QStringLiteral("lblTitGrupo_") + index;
    shape.clearName = QStringLiteral("imgININumeros_") + index;
    auto* panel = new NumberPanel(shape, this);
    // Only numbers marked on the main board, up to the game's highest number, can be chosen in a
    // group.
    panel->setChoosable(inputs_.marked, inputs_.highestNumber);
    // Toggling a number does not refresh the title, because the title counts only groups whose hit
    // counts are in use.
    connect(panel, &NumberPanel::numberToggled, this, &frmFiltroGRUPOS::switchOn);
    connect(panel, &NumberPanel::cleared, this, &frmFiltroGRUPOS::refreshCaption);
    column->addWidget(panel);
    // The box starts with no set; showPage binds it to the group shown in its slot.
    auto* box = countBox(QStringLiteral("txtAciertos_") + index, QStringLiteral("cmdModificar_") + index,
                         nullptr, 0, k(), this, QStringLiteral("Modificar"));
    // Editing the counts can change how many groups are in use, so the title is refreshed.
    connect(box, &CountSetBox::edited, this, &frmFiltroGRUPOS::refreshCaption);
    column->addWidget(box);
    row->addLayout(column);
    panels_[static_cast<size_t>(slot)] = panel;
    hits_[static_cast<size_t>(slot)] = box;
  }
  body()->addLayout(row);

  auto* paging = new QHBoxLayout;
  cmdMENOSBloque_ = PagerButton(QStringLiteral("cmdMENOSBloque"), QStringLiteral("-"), this);
  cmdMASBloque_ = PagerButton(QStringLiteral("cmdMASBloque"), QStringLiteral("+"), this);
  paging->addWidget(cmdMENOSBloque_);
  paging->addWidget(cmdMASBloque_);
  paging->addStretch(1);
  body()->addLayout(paging);
  connect(cmdMENOSBloque_, &QPushButton::clicked, this,
          [this] { showPage(settings_.currentGruposBlock - 1); });
  connect(cmdMASBloque_, &QPushButton::clicked, this, [this] { showPage(settings_.currentGruposBlock + 1); });

  // Opens on the stored page, which showPage clamps into range.
  showPage(settings_.currentGruposBlock);
}

void frmFiltroGRUPOS::showPage(int page) {
  // Out-of-range requests are pulled into 1..kPages. A stored page of 0 shows page 1, and asking
  // for the page after the last shows the last one.
  page = std::clamp(page, 1, kPages);
  settings_.currentGruposBlock = page;
  for (int slot = 0; slot < kGroupsPerPage; ++slot) {
    // Groups are numbered from 1: page 2 shows groups 4, 5 and 6 in slots 0 to 2.
    const int number = kGroupsPerPage * (page - 1) + slot + 1;
    NumberGroup& group = settings_.grupos[static_cast<size_t>(number - 1)];
    panels_[static_cast<size_t>(slot)]->setTitle(QStringLiteral("GRUPO ") + QString::number(number));
    // Binding drops the numbers no longer marked on the board.
    panels_[static_cast<size_t>(slot)]->bind(group.members.data());
    hits_[static_cast<size_t>(slot)]->bind(&group.aciertos, 0, k());
  }
  // The minus button is disabled on the first page and the plus button on the last.
  cmdMENOSBloque_->setEnabled(page > 1);
  cmdMASBloque_->setEnabled(page < kPages);
  refreshCaption();
}

void frmFiltroGRUPOS::refreshCaption() {
  int used = 0;
  // Counts over every group, not just the three on the current page.
  for (const NumberGroup& group : settings_.grupos) used += group.aciertos.inUse(k()) ? 1 : 0;
  setWindowTitle(QStringLiteral("GRUPOS DE NUMEROS (%1/%2)").arg(used).arg(kGroupCount));
}

bool frmFiltroGRUPOS::storeOnClosing() {
  // Runs through the groups in order and reports only the first inconsistent one, using its
  // 1-based number. A group with neither numbers nor counts passes.
  for (int g = 1; g <= kGroupCount; ++g) {
    const NumberGroup& group = settings_.grupos[static_cast<size_t>(g - 1)];
    const bool numbers = group.hasNumbers();
    const bool hits = group.aciertos.inUse(k());
    if (numbers && !hits) {
      showError(QStringLiteral("ERROR en GRUPO%1 : Debe rellenar al menos un acierto").arg(g));
      return false;
    }
    if (hits && !numbers) {
      showError(QStringLiteral("ERROR en GRUPO%1 : No ha marcado ningún número y hay aciertos seleccionados")
                    .arg(g));
      return false;
    }
  }
  return true;
}

}  // namespace brontevaskil

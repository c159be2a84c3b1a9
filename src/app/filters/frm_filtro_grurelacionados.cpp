/*
 * Edits the related-groups filter one block at a time. showBlock binds every number panel and
 * condition box to the rows of the chosen block in settings_, so edits land in the settings at
 * once and paging only rebinds the widgets. The block number is kept in
 * settings_.currentGruposRelacionadosBlock, so the window reopens on the last page shown.
 * storeOnClosing validates every block before compacting any of them, so a refused close leaves
 * all blocks as they were.
 */
#include "app/filters/frm_filtro_grurelacionados.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/common/count_set_box.h"
#include "app/common/disable_close_box.h"
#include "app/common/number_panel.h"
#include "app/common/widget_helpers.h"
#include "app/filters/group_pager.h"

namespace brontevaskil {

// Uses two indexes: r reads every row, and next marks where the next row with numbers goes.
// Example: with numbers only in rows 1, 3 and 4 (zero-based), the copies are 1→0, 3→1 and 4→2, and
// rows 3 onward are then zeroed, so no subgroup is left in two rows.
void CompactRelatedBlock(RelatedBlock& block) {
  size_t next = 0;
  for (size_t r = 0; r < block.rows.size(); ++r) {
    if (!block.rows[r].hasNumbers()) continue;
    if (r != next) block.rows[next].members = block.rows[r].members;
    ++next;
  }
  for (; next < block.rows.size(); ++next) block.rows[next].members.fill(0);
}

namespace {

// A scrolled area whose small step is a fifth of the visible height and whose large step is
// all of it. The area sets its own steps whenever it lays itself out, so they are set after.
class SteppedScrollArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    applySteps();
  }
  // Runs for events the area watches on its content widget. The base class may rework its scroll
  // bars there, so the steps are set again after it, and its result is returned unchanged.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool handled = QScrollArea::eventFilter(watched, event);
    applySteps();
    return handled;
  }

 private:
  // Example: a viewport 300 pixels high gives a single step of 60 and a page step of 300. std::max
  // keeps both steps at least 1 when the viewport is under 5 pixels high.
  void applySteps() {
    const int visible = viewport()->height();
    verticalScrollBar()->setSingleStep(std::max(1, visible / 5));
    verticalScrollBar()->setPageStep(std::max(1, visible));
  }
};

}  // namespace

frmFiltroGRURELACIONADOS::frmFiltroGRURELACIONADOS(FilterSettings& settings, const FilterWindowInputs& inputs,
                                                   FilterWindowServices& services, QWidget* parent)
    : FilterWindow(FilterId::GRUPOSRELACIONADOS, QStringLiteral("frmFiltroGRURELACIONADOS"), settings, inputs,
                   services, parent) {
  auto* head = new QHBoxLayout;
  lblNumeroGrupo_ = FilterLabel(QString(), this, QStringLiteral("lblNumeroGrupo"));
  head->addWidget(lblNumeroGrupo_);
  head->addSpacing(24);
  head->addWidget(FilterLabel(QStringLiteral("Subgrupos :"), this));
  lblIntervaloSubgrupos_ = FilterLabel(QString(), this, QStringLiteral("lblIntervaloSubgrupos"));
  head->addWidget(lblIntervaloSubgrupos_);
  head->addStretch(1);
  cmdMENOSBloque_ = PagerButton(QStringLiteral("cmdMENOSBloque"), QStringLiteral("-"), this);
  cmdMASBloque_ = PagerButton(QStringLiteral("cmdMASBloque"), QStringLiteral("+"), this);
  head->addWidget(cmdMENOSBloque_);
  head->addWidget(cmdMASBloque_);
  body()->addLayout(head);

  auto* row = new QHBoxLayout;
  scroll_ = new SteppedScrollArea(this);
  scroll_->setObjectName(QStringLiteral("picSubgrupos"));
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll_);
  auto* grid = new QGridLayout(content);
  // The panels are built once and only rebound later by showBlock. The first panel's labels use
  // "lblNumero" and the others "lblNumero_G2", "lblNumero_G3" and so on, while the title and
  // clear-image names count from 0.
  for (int r = 1; r <= kRowsPerBlock; ++r) {
    NumberPanelShape shape;
    shape.labelPrefix = r == 1 ? QStringLiteral("lblNumero") : QStringLiteral("lblNumero_G%1").arg(r);
    shape.titleName = QStringLiteral("lblTitGrupo_%1").arg(r - 1);
    shape.clearName = QStringLiteral("imgININumeros_%1").arg(r - 1);
    auto* panel = new NumberPanel(shape, content);
    panel->setChoosable(inputs_.marked, inputs_.highestNumber);
    // Toggling a number switches the filter on and updates the caption; clearing a panel only
    // updates the caption.
    connect(panel, &NumberPanel::numberToggled, this, [this] {
      switchOn();
      refreshCaption();
    });
    connect(panel, &NumberPanel::cleared, this, &frmFiltroGRURELACIONADOS::refreshCaption);
    // Two panels per grid row: row 3 goes to grid row 1, column 0.
    grid->addWidget(panel, (r - 1) / 2, (r - 1) % 2);
    panels_[static_cast<size_t>(r - 1)] = panel;
  }
  content->adjustSize();  // the content keeps its own size; the area scrolls over it
  scroll_->setWidget(content);
  // Two panels side by side; the other rows are reached by scrolling.
  scroll_->setMinimumWidth(content->sizeHint().width() + scroll_->verticalScrollBar()->sizeHint().width() +
                           4);
  scroll_->setMinimumHeight(panels_[0]->sizeHint().height() + 24);
  row->addWidget(scroll_, 1);

  auto* hits = new QGroupBox(QStringLiteral("ACIERTOS EN CUALQUIERA DE LOS SUBGRUPOS"), this);
  // a group box's size hint leaves its title out, and the style draws that title in bold
  const QFontMetrics title = BoldMetrics(hits);
  hits->setMinimumWidth(title.horizontalAdvance(hits->title()) + 4 * title.averageCharWidth());
  auto* hitRows = new QVBoxLayout(hits);
  for (int r = 1; r <= kRowsPerBlock; ++r) {
    // Each box offers 0..k() hits; showBlock later binds it to a subgroup's condition with the
    // same range.
    auto* box =
        countBox(QStringLiteral("txtAciertos_%1").arg(r - 1), QStringLiteral("cmdModificar_%1").arg(r - 1),
                 nullptr, 0, k(), hits, QStringLiteral("Modificar"));
    hitRows->addWidget(box);
    conditions_[static_cast<size_t>(r - 1)] = box;
  }
  hitRows->addStretch(1);
  row->addWidget(hits);
  body()->addLayout(row, 1);

  // showBlock clamps its argument, so these steps cannot leave 1..kRelatedBlockCount.
  connect(cmdMENOSBloque_, &QPushButton::clicked, this,
          [this] { showBlock(settings_.currentGruposRelacionadosBlock - 1); });
  connect(cmdMASBloque_, &QPushButton::clicked, this,
          [this] { showBlock(settings_.currentGruposRelacionadosBlock + 1); });
  DisableCloseBox(this, true);
  // Opens on the stored block; the clamp also corrects a stored value that is out of range.
  showBlock(settings_.currentGruposRelacionadosBlock);
}

void frmFiltroGRURELACIONADOS::showBlock(int block) {
  block = std::clamp(block, 1, kRelatedBlockCount);
  settings_.currentGruposRelacionadosBlock = block;
  RelatedBlock& related = settings_.gruposRelacionados[static_cast<size_t>(block - 1)];
  lblNumeroGrupo_->setText(QStringLiteral("GRUPO ") + QString::number(block));
  lblIntervaloSubgrupos_->setText(QStringLiteral("%1 - %2")
                                      .arg(GlobalSubgroupNumber(block, 1))
                                      .arg(GlobalSubgroupNumber(block, kRowsPerBlock)));
  for (int r = 1; r <= kRowsPerBlock; ++r) {
    Subgroup& subgroup = related.rows[static_cast<size_t>(r - 1)];
    panels_[static_cast<size_t>(r - 1)]->setTitle(QStringLiteral("SUBGRUPO ") +
                                                  QString::number(GlobalSubgroupNumber(block, r)));
    // The panel edits the row's members array in place, so nothing has to be copied back when the
    // page changes.
    panels_[static_cast<size_t>(r - 1)]->bind(subgroup.members.data());
    conditions_[static_cast<size_t>(r - 1)]->bind(&subgroup.condition, 0, k());
  }
  cmdMENOSBloque_->setEnabled(block > 1);
  cmdMASBloque_->setEnabled(block < kRelatedBlockCount);
  refreshCaption();
}

void frmFiltroGRURELACIONADOS::refreshCaption() {
  int used = 0;
  // Counts blocks, not subgroups: any_of adds 0 or 1, so a block with three filled subgroups adds
  // 1.
  for (const RelatedBlock& block : settings_.gruposRelacionados)
    used +=
        std::any_of(block.rows.begin(), block.rows.end(), [](const Subgroup& s) { return s.hasNumbers(); });
  setWindowTitle(QStringLiteral("GRUPOS RELACIONADOS (%1/%2)").arg(used).arg(kRelatedBlockCount));
}

void frmFiltroGRURELACIONADOS::resizeEvent(QResizeEvent* event) {
  FilterWindow::resizeEvent(event);
  // Styles settle the panels' frames only once shown: keep the content at its full size.
  scroll_->widget()->resize(scroll_->widget()->sizeHint().expandedTo(scroll_->widget()->minimumSizeHint()));
}

// Stops at the first bad block without touching settings_. Both counts cover every row, so a
// condition that sits in a row whose subgroup is empty still counts.
bool frmFiltroGRURELACIONADOS::storeOnClosing() {
  for (int b = 1; b <= kRelatedBlockCount; ++b) {
    const RelatedBlock& block = settings_.gruposRelacionados[static_cast<size_t>(b - 1)];
    const auto subgroups =
        std::count_if(block.rows.begin(), block.rows.end(), [](const Subgroup& s) { return s.hasNumbers(); });
    const auto conditions = std::count_if(block.rows.begin(), block.rows.end(),
                                          [this](const Subgroup& s) { return s.condition.inUse(k()); });
    // Example: two subgroups with numbers and three conditions in use fail here.
    if (conditions > subgroups) {
      showError(
          QStringLiteral("ERROR en GRUPO%1 : No puede haber más condiciones que subgrupos activados").arg(b));
      return false;
    }
    // A block with no subgroups and no conditions passes both tests.
    if (subgroups > 0 && conditions == 0) {
      showError(QStringLiteral(
                    "ERROR en GRUPO%1 : Si activa un subgrupo, debe de haber al menos una condición marcada")
                    .arg(b));
      return false;
    }
  }
  // Compacting happens only once every block has passed.
  for (RelatedBlock& block : settings_.gruposRelacionados) CompactRelatedBlock(block);
  return true;
}

}  // namespace brontevaskil

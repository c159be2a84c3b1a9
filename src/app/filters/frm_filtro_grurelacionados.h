// "GRUPOS RELACIONADOS": 60 blocks of six subgroups, one block a page, with six hit
// conditions that any subgroup of the block may meet. Only "&Volver" closes it; it first
// checks every block, then moves each block's subgroups up into rows 1..k without gaps
// (the conditions stay in their rows), which the filter rule relies on.
#pragma once

#include <array>

#include "app/filters/filter_window.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace brontevaskil {

class CountSetBox;
class NumberPanel;

class frmFiltroGRURELACIONADOS : public FilterWindow {
  Q_OBJECT

 public:
  frmFiltroGRURELACIONADOS(FilterSettings& settings, const FilterWindowInputs& inputs,
                           FilterWindowServices& services, QWidget* parent = nullptr);

  NumberPanel* panel(int row) const { return panels_.at(static_cast<size_t>(row - 1)); }
  CountSetBox* condition(int row) const { return conditions_.at(static_cast<size_t>(row - 1)); }
  QScrollArea* scrollArea() const { return scroll_; }
  // Moves to block `block` (1..60).
  void showBlock(int block);

 protected:
  bool storeOnClosing() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refreshCaption();

  std::array<NumberPanel*, kRowsPerBlock> panels_{};
  std::array<CountSetBox*, kRowsPerBlock> conditions_{};
  QLabel* lblNumeroGrupo_;
  QLabel* lblIntervaloSubgrupos_;
  QScrollArea* scroll_;
  QPushButton* cmdMENOSBloque_;
  QPushButton* cmdMASBloque_;
};

// Moves the subgroups holding numbers up into rows 1..k of the block, keeping their order;
// the rows after them become empty. The conditions stay in their rows.
void CompactRelatedBlock(RelatedBlock& block);

}  // namespace brontevaskil

// "GRUPOS DE NUMEROS": 210 groups of numbers, three a page, each with the hit counts it
// accepts. Closing is refused while a group has numbers without counts or counts without
// numbers.
#pragma once

#include <array>

#include "app/filters/filter_window.h"

class QPushButton;

namespace brontevaskil {

class CountSetBox;
class NumberPanel;

class frmFiltroGRUPOS : public FilterWindow {
  Q_OBJECT

 public:
  static constexpr int kGroupsPerPage = 3;
  static constexpr int kPages = kGroupCount / kGroupsPerPage;  // 70

  frmFiltroGRUPOS(FilterSettings& settings, const FilterWindowInputs& inputs, FilterWindowServices& services,
                  QWidget* parent = nullptr);

  NumberPanel* panel(int slot) const { return panels_.at(static_cast<size_t>(slot)); }
  CountSetBox* hits(int slot) const { return hits_.at(static_cast<size_t>(slot)); }
  // Moves to page `page` (1..70).
  void showPage(int page);

 protected:
  bool storeOnClosing() override;

 private:
  void refreshCaption();

  std::array<NumberPanel*, kGroupsPerPage> panels_{};
  std::array<CountSetBox*, kGroupsPerPage> hits_{};
  QPushButton* cmdMENOSBloque_;
  QPushButton* cmdMASBloque_;
};

}  // namespace brontevaskil

// "POSICIONES": which numbers may stand as a bet's first, second, ... sixth smallest number.
// Only numbers marked on the main board can be chosen; a click writes at once.
#pragma once

#include <array>

#include "app/filters/filter_window.h"

namespace brontevaskil {

class NumberPanel;

class frmFiltroPOSICIONES : public FilterWindow {
  Q_OBJECT

 public:
  frmFiltroPOSICIONES(FilterSettings& settings, const FilterWindowInputs& inputs,
                      FilterWindowServices& services, QWidget* parent = nullptr);

  NumberPanel* panel(int position) const { return panels_.at(static_cast<size_t>(position - 1)); }

 private:
  std::array<NumberPanel*, kPositionCount> panels_{};
};

}  // namespace brontevaskil

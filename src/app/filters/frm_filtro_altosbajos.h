// "BAJOS Y ALTOS": how many numbers of a bet are 1..24 and how many above.
#pragma once

#include "app/filters/filter_window.h"

namespace brontevaskil {

class frmFiltroALTOSBAJOS : public FilterWindow {
  Q_OBJECT

 public:
  frmFiltroALTOSBAJOS(FilterSettings& settings, const FilterWindowInputs& inputs,
                      FilterWindowServices& services, QWidget* parent = nullptr);
};

}  // namespace brontevaskil

// "PARES E IMPARES": which counts of even numbers a bet may have; a box writes at once.
#pragma once

#include <array>

#include "app/filters/filter_window.h"

class QCheckBox;

namespace brontevaskil {

class frmFiltroPARESIMPARES : public FilterWindow {
  Q_OBJECT

 public:
  frmFiltroPARESIMPARES(FilterSettings& settings, const FilterWindowInputs& inputs,
                        FilterWindowServices& services, QWidget* parent = nullptr);

 private:
  std::array<QCheckBox*, 7> chkParesImpares_{};
};

}  // namespace brontevaskil

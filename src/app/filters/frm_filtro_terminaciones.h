// "TERMINACIONES": how many numbers end in each digit, the range of the sum of the last
// digits and the ending figures. The range and the figures are stored on closing.
#pragma once

#include "app/filters/filter_window.h"

namespace brontevaskil {

class DigitBox;
class FigurePanel;

class frmFiltroTERMINACIONES : public FilterWindow {
  Q_OBJECT

 public:
  frmFiltroTERMINACIONES(FilterSettings& settings, const FilterWindowInputs& inputs,
                         FilterWindowServices& services, QWidget* parent = nullptr);

 protected:
  bool storeOnClosing() override;

 private:
  DigitBox* txtSumaTerminacionesMinimo_;
  DigitBox* txtSumaTerminacionesMaximo_;
  FigurePanel* figures_;
};

}  // namespace brontevaskil

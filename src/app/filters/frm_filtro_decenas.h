// "DECENAS": how many numbers fall in each decade 1..9 .. 40..49, and the decade figures.
#pragma once

#include "app/filters/filter_window.h"

namespace brontevaskil {

class FigurePanel;

class frmFiltroDECENAS : public FilterWindow {
  Q_OBJECT

 public:
  frmFiltroDECENAS(FilterSettings& settings, const FilterWindowInputs& inputs, FilterWindowServices& services,
                   QWidget* parent = nullptr);

 protected:
  bool storeOnClosing() override;

 private:
  FigurePanel* figures_;
};

}  // namespace brontevaskil

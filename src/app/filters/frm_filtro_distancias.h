// "DISTANCIAS": bounds on the gaps between neighbouring numbers of a six-number bet and on
// the gap from its smallest to its largest number. The bounds are stored on closing, once
// every pair is filled in and ordered.
#pragma once

#include <array>

#include "app/filters/filter_window.h"

class QCheckBox;
class QLabel;

namespace brontevaskil {

class DigitBox;

class frmFiltroDISTANCIAS : public FilterWindow {
  Q_OBJECT

 public:
  frmFiltroDISTANCIAS(FilterSettings& settings, const FilterWindowInputs& inputs,
                      FilterWindowServices& services, QWidget* parent = nullptr);

 protected:
  bool storeOnClosing() override;

 private:
  void showDifference(int interval);

  std::array<DigitBox*, 6> min_{};
  std::array<DigitBox*, 6> max_{};
  std::array<QLabel*, 5> lblDiferencia_{};
  QCheckBox* chkOrdenadas_;
};

}  // namespace brontevaskil

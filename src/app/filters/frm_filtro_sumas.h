// "SUMAS": up to six alternative ranges for the sum of a bet's numbers, stored on closing
// once every range is filled in and valid.
#pragma once

#include <array>

#include "app/filters/filter_window.h"

namespace brontevaskil {

class DigitBox;

class frmFiltroSUMAS : public FilterWindow {
  Q_OBJECT

 public:
  frmFiltroSUMAS(FilterSettings& settings, const FilterWindowInputs& inputs, FilterWindowServices& services,
                 QWidget* parent = nullptr);

 protected:
  bool storeOnClosing() override;

 private:
  std::array<DigitBox*, kSumIntervalCount> txtSumaMinima_{};
  std::array<DigitBox*, kSumIntervalCount> txtSumaMaxima_{};
};

}  // namespace brontevaskil

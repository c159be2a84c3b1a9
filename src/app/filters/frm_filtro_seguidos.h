// "SEGUIDOS": the length of a bet's longest run of consecutive numbers, and the run figures.
#pragma once

#include "app/filters/filter_window.h"

namespace brontevaskil {

class FigurePanel;

class frmFiltroSEGUIDOS : public FilterWindow {
  Q_OBJECT

 public:
  frmFiltroSEGUIDOS(FilterSettings& settings, const FilterWindowInputs& inputs,
                    FilterWindowServices& services, QWidget* parent = nullptr);

 protected:
  bool storeOnClosing() override;

 private:
  FigurePanel* figures_;
};

}  // namespace brontevaskil

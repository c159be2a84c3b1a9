// "HOMOLOGOS": how many numbers of one digit-sum class a bet must hold in some class.
#pragma once

#include "app/filters/filter_window.h"

namespace brontevaskil {

class frmFiltroHOMOLOGOS : public FilterWindow {
  Q_OBJECT

 public:
  frmFiltroHOMOLOGOS(FilterSettings& settings, const FilterWindowInputs& inputs,
                     FilterWindowServices& services, QWidget* parent = nullptr);
};

// "Del uno :   01  10  19  28  37  46": the numbers 1..49 of homologous class c (1..9).
QString HomologousClassLine(int c);

}  // namespace brontevaskil

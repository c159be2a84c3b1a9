// What the main window shows about the base after every change of marks, highest number, K
// or game type: V, the initial count C(V,K) and the notation texts. The conditioned count
// starts equal to the initial one and the reduced count at 0.
#pragma once

#include "model/base_combination.h"
#include "model/notation.h"

namespace brontevaskil {

struct BaseSummary {
  int16_t v = 0;              // lblTipoCombinacion
  double initialCount = 0.0;  // txtApuestasIniciales (and txtApuestasCondicionadas)
  NotationTexts notation;
};

BaseSummary SummarizeBase(const BaseCombination& base);

}  // namespace brontevaskil

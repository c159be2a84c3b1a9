// The two notation texts of the main window: the system as C(V,K,T,M L=1) and its inverse.
#pragma once

#include <string>

#include "model/base_combination.h"

namespace brontevaskil {

struct NotationTexts {
  std::string m;          // lblM: K
  std::string tipologia;  // txtTipologiaCombinacion
  std::string inversa;    // txtInversaCombinacion
};

// V is the number of marked numbers, `level` the guarantee level (0 = n). M is always K;
// `l` is the text of lblL ("1").
NotationTexts BuildNotationTexts(int v, int k, GuaranteeLevel level, BaseOrigin origin,
                                 const std::string& l = "1");

}  // namespace brontevaskil

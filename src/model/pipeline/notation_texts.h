// The two notation texts of a base: its type C(V,K,T,M L=1) and the inverse construction.
#pragma once

#include <string>

#include "model/base_combination.h"

namespace brontevaskil {

struct NotationTexts {
  std::string tipologia;  // "C(V,K,T,M L=1)=>C(12,6,5,6 L=1)"
  std::string inversa;    // "IC(V,V-K,(V-M)-(K-T),V-M L=1)=>IC(12,6,5,6 L=1)"
};

// V marked numbers, K per bet, guarantee level 0..4; an imported base has no notation of its own.
NotationTexts BuildNotationTexts(int v, int k, GuaranteeLevel level, BaseOrigin origin);

}  // namespace brontevaskil

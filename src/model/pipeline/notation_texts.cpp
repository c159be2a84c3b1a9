/*
 * Builds the type and inverse notation texts of a base, with L fixed at 1 and no M text. An
 * imported base gets the "Combinación Importada" texts.
 */
#include "model/pipeline/notation_texts.h"

namespace brontevaskil {

NotationTexts BuildNotationTexts(int v, int k, GuaranteeLevel level, BaseOrigin origin) {
  const std::string typeHead = "C(V,K,T,M L=1)=>";
  const std::string inverseHead = "IC(V,V-K,(V-M)-(K-T),V-M L=1)=>";
  if (origin == BaseOrigin::FromFile)
    return {typeHead + "Combinación Importada", inverseHead + "Combinación Importada"};
  const int m = k;  // M is always K, L always 1
  const auto s = [](int x) { return std::to_string(x); };
  NotationTexts out;
  out.tipologia = typeHead + "C(" + s(v) + "," + s(k) + "," + s(k - level) + "," + s(m) + " L=1)";
  // With V=10, K=6 and level 2, V - M - level is 2, giving IC(10,4,2,4 L=1). Level 4 makes it 0,
  // which produces the impossible text.
  if (v > k && v - m - level > 0) {
    out.inversa =
        inverseHead + "IC(" + s(v) + "," + s(v - k) + "," + s(v - m - level) + "," + s(v - m) + " L=1)";
  } else {
    out.inversa = inverseHead + "Imposible construcción";
  }
  return out;
}

}  // namespace brontevaskil

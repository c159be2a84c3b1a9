/*
 * Builds the lblM, type and inverse texts shown for a base. An imported base gets the fixed
 * "Combinación Importada" texts instead of computed ones.
 */
#include "model/notation.h"

namespace brontevaskil {

namespace {
const std::string kTipologiaPrefix = "C(V,K,T,M L=1)=>";
const std::string kInversaPrefix = "IC(V,V-K,(V-M)-(K-T),V-M L=1)=>";
}  // namespace

NotationTexts BuildNotationTexts(int v, int k, GuaranteeLevel level, BaseOrigin origin,
                                 const std::string& l) {
  NotationTexts texts;
  // Because M equals K, the inverse's third field (V-M)-(K-T) reduces to V - K - level, since T is
  // K - level.
  const int m = k;
  texts.m = std::to_string(m);
  if (origin == BaseOrigin::FromFile) {
    // texts.m is filled before this return, so lblM still shows K for an imported base.
    texts.tipologia = kTipologiaPrefix + "Combinación Importada";
    texts.inversa = kInversaPrefix + "Combinación Importada";
    return texts;
  }
  using std::to_string;
  texts.tipologia = kTipologiaPrefix + "C(" + to_string(v) + "," + to_string(k) + "," + to_string(k - level) +
                    "," + to_string(m) + " L=" + l + ")";
  // With V=12, K=6 and level 1, the type is C(12,6,5,6 L=1) and the inverse is IC(12,6,5,6 L=1).
  // If V equals K, or V - K does not exceed the level, the inverse cannot be built.
  if (v > k && v - m - level > 0)
    texts.inversa = kInversaPrefix + "IC(" + to_string(v) + "," + to_string(v - k) + "," +
                    to_string(v - m - level) + "," + to_string(v - m) + " L=" + l + ")";
  else
    texts.inversa = kInversaPrefix + "Imposible construcción";
  return texts;
}

}  // namespace brontevaskil

/*
 * Turns the raw options into the one view a run acts on, repairing out-of-range values, deciding
 * whether a reduction is needed, and refusing the exact count for bases with numbers outside
 * 1..49. reset restores the defaults but keeps GuardarAuto.
 */
#include "reduction/reduction_options.h"

#include <algorithm>

namespace brontevaskil {

void ReductionOptions::reset() {
  // GuardarAuto is saved before the whole struct is replaced and restored afterwards.
  const int16_t keep = GuardarAuto;
  *this = ReductionOptions{};
  GuardarAuto = keep;
}

EffectiveReductionOptions NormaliseReductionOptions(const ReductionOptions& options, int k) {
  EffectiveReductionOptions out;
  // A base file may hold any value; a level beyond K-1 would make every bet cover every other.
  const int highestLevel = std::clamp(k - 1, 0, 4);
  // With K=3 the highest level is 2, so Tipo 4 becomes 2; with K=1 only level 0 remains.
  out.level = static_cast<GuaranteeLevel>(std::clamp<int>(options.Tipo, 0, highestLevel));
  // Porcentaje 0 or 150 both act as 100.
  out.percentage = (options.Porcentaje <= 0 || options.Porcentaje > 100) ? 100 : options.Porcentaje;
  out.betsMode = options.ActivarNumeroApuestas == 1;
  // A NuApuestas of 0 or below becomes 1.
  out.bets = std::max<int32_t>(options.NuApuestas, 1);
  // The exact count also needs bets mode, so ApuestasExactas set while ActivarNumeroApuestas is 0
  // gives false.
  out.exact = options.ApuestasExactas == 1 && k == 6 && out.betsMode;
  out.cycles = options.ActivarCiclos == 1;
  out.random = options.Aleatorio == 1;
  // the exact count is what the user asked for: nothing to optimise
  out.optimise = options.Optimizar == 1 && !out.exact;
  // 0 gives the 30-second default; 100000 is cut to 86400.
  out.optimiseSeconds = options.SegundosOptimizar < 1
                            ? kDefaultOptimiseSeconds
                            : std::min(options.SegundosOptimizar, kLongestOptimiseSeconds);
  return out;
}

bool ReductionNeeded(const EffectiveReductionOptions& options) {
  return options.percentage != 100 || options.level > 0 || options.betsMode;
}

std::optional<Message> ExactCountRefusal(const EffectiveReductionOptions& options,
                                         const std::vector<uint8_t>& numberList) {
  if (!options.exact) return std::nullopt;
  // An empty number list is never refused.
  const bool beyondRankSpace =
      std::any_of(numberList.begin(), numberList.end(), [](uint8_t n) { return n < 1 || n > 49; });
  if (!beyondRankSpace) return std::nullopt;
  return Message::fixed(MessageIcon::Error,
                        "ERROR: EL NÚMERO EXACTO DE APUESTAS SÓLO ES POSIBLE CON NÚMEROS DEL 1 AL 49, "
                        "DESMARQUE LOS NÚMEROS MAYORES O DESACTIVE LA OPCIÓN DE APUESTAS EXACTAS");
}

}  // namespace brontevaskil

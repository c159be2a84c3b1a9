/*
 * Turns an import's per-number counts and extra numbers into the base's marks, and reports when
 * the imported bets carry several different extra numbers.
 */
#include "files/bet_import_apply.h"

#include <array>

namespace brontevaskil {

std::optional<Message> ApplyImportToBase(const BetImportResult& imported, bool extrasRead,
                                         BaseCombination& base) {
  base.marked.fill(false);
  for (int n = 1; n <= base.highestNumber && n <= kMaxNumber; ++n)
    base.marked[n] = imported.numberCounts[n] > 0;
  if (!extrasRead) return std::nullopt;

  base.markedExtras.fill(false);
  std::array<int32_t, 10> perExtra{};
  // Extras above 9 are skipped, so they mark nothing and never index past perExtra.
  for (const uint8_t e : imported.extras)
    if (e <= 9) ++perExtra[e];
  int marked = 0;
  for (int e = 0; e <= 9; ++e) {
    base.markedExtras[e] = perExtra[e] > 0;
    marked += base.markedExtras[e] ? 1 : 0;
  }
  // Zero or one distinct extra number leaves nothing to warn about.
  if (marked <= 1) return std::nullopt;
  return Message::fixed(
      MessageIcon::Warning,
      "AVISO: LA COMBINACION IMPORTADA TIENE MAS DE 1 REINTEGRO Y SE PERDERA EL ORDEN DE LOS "
      "REINTEGROS SI LA REDUCE O LA FILTRA");
}

}  // namespace brontevaskil

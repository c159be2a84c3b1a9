// The text report of a holes check: the same figures the window shows, for a text editor.
#include <string>

#include "evaluation/holes.h"
#include "evaluation/text_format.h"
#include "model/number_text.h"

namespace brontevaskil {

namespace {

// Two-digit numbers separated by one blank, so {3, 17} gives "03 17". An empty list gives an empty
// string.
std::string Numbers(const std::vector<uint8_t>& numbers) {
  std::string text;
  for (const uint8_t n : numbers) {
    if (!text.empty()) text += ' ';
    text += TwoDigits(n);
  }
  return text;
}

// Pads until CharacterCount reaches the width. Longer text is returned as it is.
std::string PadRight(std::string text, int width) {
  while (CharacterCount(text) < width) text += ' ';
  return text;
}

std::string ClosestText(int closest) {
  // closestBets is capped at kHoleClosestCap, so the capped group reads "4 o más".
  if (closest >= kHoleClosestCap) return std::to_string(kHoleClosestCap) + " o más";
  return std::to_string(closest);
}

}  // namespace

std::string HolesGuaranteeText(int required, int hitsDrawn, int level) {
  // For example, required 4, hitsDrawn 6 and level 2 give "4 si 6 (n-2)". Level 0 gives "(n)".
  return std::to_string(required) + " si " + std::to_string(hitsDrawn) + " (n" +
         (level == 0 ? std::string() : "-" + std::to_string(level)) + ")";
}

std::string HolesReportText(const HolesResult& r, const std::string& thousands, const std::string& decimal) {
  const auto count = [&](int64_t n) { return GroupedNumber(n, thousands); };
  std::string t;
  const auto line = [&](const std::string& text) { t += text + kCrLf; };
  line("AGUJEROS DEL SISTEMA");
  line("--------------------");
  line("Apuestas: " + count(r.bets));
  line("Garantía pedida: " + HolesGuaranteeText(r.required, r.hitsDrawn, r.level));
  line("Sorteos comprobados: " + count(r.draws) +
       (r.conditioned ? " (los que dejan los filtros)"
                      : " (todas las combinaciones de " + std::to_string(r.hitsDrawn) + " de los " +
                            std::to_string(r.marked) + " números marcados)"));
  // With no draws this is 0 while coveredPercent is 100, so the two percentages still add up to
  // 100.
  const double holesPercent =
      r.draws > 0 ? 100.0 * static_cast<double>(r.holes) / static_cast<double>(r.draws) : 0;
  line("Sorteos con la garantía: " + count(r.draws - r.holes) + " (" +
       Percent000(r.coveredPercent(), decimal) + "%)");
  line("Agujeros: " + count(r.holes) + " (" + Percent000(holesPercent, decimal) + "%)");
  // With no holes there are no groups or examples to list, so the report ends here.
  if (r.holes == 0) {
    line("");
    line("El sistema cumple la garantía en todos los sorteos.");
    return t;
  }
  // When the grouping budget ran out, the group counts below cover only the first grouped holes.
  if (r.grouped < r.holes) line("Agrupados: los " + count(r.grouped) + " primeros agujeros");
  line("");
  line("Mejor premio  Apuestas más cercanas  Agujeros");
  for (const HoleGroup& g : r.groups)
    line(PadRight(std::to_string(g.bestHits) + " aciertos", 14) + PadRight(ClosestText(g.closestBets), 23) +
         count(g.holes));
  line("");
  line("Ejemplos (sorteo -> apuesta más cercana):");
  // Examples follow the groups' order: most hits first, then fewest closest bets.
  for (const HoleGroup& g : r.groups)
    for (const HoleExample& e : g.examples)
      line(Numbers(e.draw) + " -> " + Numbers(e.closest) + " (" + std::to_string(g.bestHits) + " aciertos)");
  return t;
}

}  // namespace brontevaskil

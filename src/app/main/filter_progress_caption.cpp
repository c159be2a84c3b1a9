/*
 * Turns the filter number a run reports into the wait panel's caption.
 */
#include "app/main/filter_progress_caption.h"

#include <array>

#include "filters/filter_settings.h"

namespace brontevaskil {

namespace {
// In FilterId order.
constexpr std::array<const char*, kFilterCount> kCaptions = {
    "Filtrando ... Bajos y Altos",     "Filtrando ... Decenas",
    "Filtrando ... Distancias",        "Filtrando ... Grupos de números",
    "Filtrando ... Gru. Relacionados", "Filtrando ... Pares e Impares",
    "Filtrando ... Seguidos",          "Filtrando ... Sumas",
    "Filtrando ... Terminaciones",     "Filtrando ... Posiciones",
    "Filtrando ... Homólogos",         "Filtrando ... Gru. de Apuestas"};
}  // namespace

QString FilterProgressCaption(int filter) {
  // Numbers are 1-based: filter 3 reads kCaptions[2], "Filtrando ... Distancias". fromUtf8 keeps
  // the accents of the literals.
  if (filter < 1 || filter > kFilterCount) return {};
  return QString::fromUtf8(kCaptions[static_cast<size_t>(filter - 1)]);
}

}  // namespace brontevaskil

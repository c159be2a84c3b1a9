/*
 * Maps each filter id to its base-file name and window caption through one table indexed by
 * FilterIndex, and finds an id back from a name without regard to case. It also answers whether
 * the settings' flag and membership sets hold anything, and resets or toggles a FilterSettings in
 * place.
 */
#include "filters/filter_settings.h"

#include <algorithm>
#include <cctype>

namespace brontevaskil {

namespace {

struct FilterText {
  std::string_view name;
  std::string_view caption;
};

// Entries must stay in FilterId order, because FilterName and FilterCaption index this table with
// FilterIndex(id), so id 1 reads entry 0.
constexpr std::array<FilterText, kFilterCount> kFilterTexts = {{
    {"ALTOSBAJOS", "BAJOS Y ALTOS"},
    {"DECENAS", "DECENAS"},
    {"DISTANCIAS", "DISTANCIAS"},
    {"GRUPOS", "GRUPOS DE NUMEROS"},
    {"GRUPOSRELACIONADOS", "GRUPOS RELACIONADOS"},
    {"PARESIMPARES", "PARES E IMPARES"},
    {"SEGUIDOS", "SEGUIDOS"},
    {"SUMAS", "SUMAS"},
    {"TERMINACIONES", "TERMINACIONES"},
    {"POSICIONES", "POSICIONES"},
    {"HOMOLOGOS", "HOMOLOGOS"},
    {"GRUPOSDEAPUESTAS", "GRUPOS DE APUESTAS"},
}};

// Scans from `from` to the end; membership tables pass 1 so that the unused entry 0 is skipped.
template <size_t N>
bool AnySet(const std::array<uint8_t, N>& flags, size_t from) {
  for (size_t i = from; i < N; ++i)
    if (flags[i] != 0) return true;
  return false;
}

}  // namespace

std::string_view FilterName(FilterId id) {
  return kFilterTexts[FilterIndex(id)].name;
}
std::string_view FilterCaption(FilterId id) {
  return kFilterTexts[FilterIndex(id)].caption;
}

std::optional<FilterId> FilterFromName(std::string_view name) {
  for (FilterId id : kAllFilters) {
    const std::string_view known = FilterName(id);
    if (known.size() != name.size()) continue;
    // The stored names are upper case, so only the input side is folded: "Sumas" matches SUMAS,
    // while a name of a different length is skipped before any comparison.
    const bool same = std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
      return a == std::toupper(static_cast<unsigned char>(b));
    });
    if (same) return id;
  }
  return std::nullopt;
}

bool RequiresSixNumbers(FilterId id) {
  return id == FilterId::DISTANCIAS || id == FilterId::POSICIONES || id == FilterId::HOMOLOGOS ||
         id == FilterId::GRUPOSDEAPUESTAS;
}

bool CountSet::inUse(int k) const {
  // Clamps k to the last flag, 12; with k = 6 only flags 0..6 count, so a flag set at 8 leaves the
  // set out of use, and a negative k checks nothing.
  const int last = std::min(k, kCountSetSize - 1);
  for (int c = 0; c <= last; ++c)
    if (flags[c] != 0) return true;
  return false;
}

const CountSet& DecenasSettings::decade(int d) const {
  switch (d) {
    case 0:
      return Decena0109;
    case 1:
      return Decena1019;
    case 2:
      return Decena2029;
    case 3:
      return Decena3039;
    // Every d outside 0..3, negatives included, falls here and reads the 40..49 decade.
    default:
      return Decena4049;
  }
}

CountSet& DecenasSettings::decade(int d) {
  return const_cast<CountSet&>(static_cast<const DecenasSettings&>(*this).decade(d));
}

bool NumberGroup::hasNumbers() const {
  return AnySet(members, 1);
}
bool Subgroup::hasNumbers() const {
  return AnySet(members, 1);
}
bool PositionFlags::inUse() const {
  return AnySet(numbers, 1);
}

void ResetFilterSettings(FilterSettings& s) {
  s.enabled.fill(0);
  s.altosBajos = {};
  s.decenas = {};
  s.distancias = {};
  s.grupos = {};
  s.gruposRelacionados = {};
  s.ParesActivos.clear();
  s.seguidos = {};
  s.sumas = {};
  s.terminaciones = {};  // SumaTerminaciones back to 2..53
  s.posiciones = {};
  s.HomologosAcertados.clear();
  // The 12000-slot bet vectors are not reassigned, so their storage and contents stay.
  for (BetGroup& g : s.gruposDeApuestas) {
    g.nombreFicheroGRUPOSdeAPUESTAS.clear();
    g.betCount = 0;
    g.aciertosMinimoGRUPOSdeAPUESTAS = 0;
    g.aciertosMaximoGRUPOSdeAPUESTAS = 0;
  }
  s.currentGruposBlock = 1;
  s.currentGruposRelacionadosBlock = 1;
  s.currentGruposDeApuestasBlock = 1;
}

bool IsEnabled(const FilterSettings& s, FilterId id) {
  return s.enabled[FilterIndex(id)] != 0;
}
void SetEnabled(FilterSettings& s, FilterId id, bool on) {
  s.enabled[FilterIndex(id)] = on ? 1 : 0;
}

int EnabledCount(const FilterSettings& s) {
  return static_cast<int>(
      std::count_if(s.enabled.begin(), s.enabled.end(), [](uint8_t f) { return f != 0; }));
}

}  // namespace brontevaskil

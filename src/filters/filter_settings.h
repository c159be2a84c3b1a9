// Everything the user sets for the twelve condition filters, including which are enabled.
// One instance lives for the whole run of the program; the filter windows edit it, the
// filter engine reads it, the base file saves and restores it.
//
// Indexing: counts are 0-based (CountSet flag c for count c); numbers index membership
// tables directly (members[n] for n = 1..90, entry 0 unused); groups, blocks, rows,
// intervals, positions and bet slots are 1-based in the user's eyes and stored at entry
// number − 1 of their std::array / std::vector.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brontevaskil {

// The twelve filters in their fixed order: order of evaluation, of the filter list, of the
// elimination counters and of the report sections.
enum class FilterId : int {
  ALTOSBAJOS = 1,
  DECENAS = 2,
  DISTANCIAS = 3,
  GRUPOS = 4,
  GRUPOSRELACIONADOS = 5,
  PARESIMPARES = 6,
  SEGUIDOS = 7,
  SUMAS = 8,
  TERMINACIONES = 9,
  POSICIONES = 10,
  HOMOLOGOS = 11,
  GRUPOSDEAPUESTAS = 12,
};

inline constexpr int kFilterCount = 12;
inline constexpr int kCountSetSize = 13;  // counts 0..12, 12 being the largest K
inline constexpr int kGroupCount = 210;
inline constexpr int kRelatedBlockCount = 60;
inline constexpr int kRowsPerBlock = 6;
inline constexpr int kSumIntervalCount = 6;
inline constexpr int kPositionCount = 6;
inline constexpr int kPositionHighest = 49;  // position flags exist for 1..49
inline constexpr int kBetGroupCount = 5;
inline constexpr int kMaxGroupBets = 12000;
inline constexpr int kMembershipSize = 91;  // members[n] for n = 1..90

// All twelve ids, in order, for range-for loops.
inline constexpr std::array<FilterId, kFilterCount> kAllFilters = {
    FilterId::ALTOSBAJOS,         FilterId::DECENAS,      FilterId::DISTANCIAS, FilterId::GRUPOS,
    FilterId::GRUPOSRELACIONADOS, FilterId::PARESIMPARES, FilterId::SEGUIDOS,   FilterId::SUMAS,
    FilterId::TERMINACIONES,      FilterId::POSICIONES,   FilterId::HOMOLOGOS,  FilterId::GRUPOSDEAPUESTAS};

inline constexpr int FilterIndex(FilterId id) {
  return static_cast<int>(id) - 1;
}  // 0..11

// The upper-case name stored in the base file ("ALTOSBAJOS", ...).
std::string_view FilterName(FilterId id);
// The window and button caption ("BAJOS Y ALTOS", ...).
std::string_view FilterCaption(FilterId id);
// The id for a base-file name, compared without regard to case; none for an unknown name.
std::optional<FilterId> FilterFromName(std::string_view name);
// DISTANCIAS, POSICIONES, HOMOLOGOS and GRUPOSDEAPUESTAS work on six-number bets only.
bool RequiresSixNumbers(FilterId id);

// One flag per count 0..12: flag c = 1 accepts a bet whose counted quantity is c.
struct CountSet {
  std::array<uint8_t, kCountSetSize> flags{};

  // True when one of the flags 0..k is set; a set out of use accepts everything.
  bool inUse(int k) const;
  // The flag for `count`; counts outside 0..12 are never accepted.
  bool accepts(int count) const { return count >= 0 && count < kCountSetSize && flags[count] != 0; }
  void clear() { flags.fill(0); }
  bool operator==(const CountSet&) const = default;
};

// One flag per figure, figures numbered from 1 (flags[f - 1]).
template <int N>
struct FigureSet {
  static constexpr int kSize = N;
  std::array<uint8_t, N> flags{};

  bool inUse() const {
    for (uint8_t f : flags)
      if (f != 0) return true;
    return false;
  }
  bool has(int figure) const { return figure >= 1 && figure <= N && flags[figure - 1] != 0; }
  void set(int figure, bool on) {
    if (figure >= 1 && figure <= N) flags[figure - 1] = on ? 1 : 0;
  }
  void clear() { flags.fill(0); }
  bool operator==(const FigureSet&) const = default;
};

// Figure captions, figure f at entry f − 1.
// FigurasDecenas: "6-0" .. "2-1-1-1-1"; FigurasSeguidos adds "1-1-1-1-1-1".
inline constexpr std::array<std::string_view, 11> kDecadeRunFigureCaptions = {
    "6-0", "5-1", "4-2", "4-1-1", "3-3", "3-2-1", "3-1-1-1", "2-2-2", "2-2-1-1", "2-1-1-1-1", "1-1-1-1-1-1"};
inline constexpr std::array<std::string_view, 10> kEndingFigureCaptions = {
    "5-1", "4-2", "4-1-1", "3-3", "3-2-1", "3-1-1-1", "2-2-2", "2-2-1-1", "2-1-1-1-1", "1-1-1-1-1-1"};

struct AltosBajosSettings {
  CountSet Bajos;  // how many numbers are 1..24
  CountSet Altos;  // how many numbers are above 24
};

struct DecenasSettings {
  CountSet Decena0109;
  CountSet Decena1019;
  CountSet Decena2029;
  CountSet Decena3039;
  CountSet Decena4049;
  FigureSet<10> FigurasDecenas;

  // Decade d = 0..4 (1..9, 10..19, 20..29, 30..39, 40..49).
  const CountSet& decade(int d) const;
  CountSet& decade(int d);
};

// A minimum and a maximum; in use when either is not 0.
struct Interval16 {
  int16_t minimum = 0;
  int16_t maximum = 0;
  bool inUse() const { return minimum != 0 || maximum != 0; }
  bool operator==(const Interval16&) const = default;
};

// The six distance intervals, in this order.
enum class DistanceInterval : int { D12 = 0, D23 = 1, D34 = 2, D45 = 3, D56 = 4, D16 = 5 };
// "12", "23", "34", "45", "56", "16": the middle of the base-file names
// Distancia12Minima / Distancia12Maxima and so on.
inline constexpr std::array<std::string_view, 6> kDistanceIntervalNames = {"12", "23", "34",
                                                                           "45", "56", "16"};

struct DistanciasSettings {
  // intervals[i]: Distancia<name>Minima / Distancia<name>Maxima, i in DistanceInterval order.
  std::array<Interval16, 6> intervals{};
  int16_t DistanciasOrdenadas = 0;  // 0 or 1
};

// A set of numbers (membership flags 1..90) and the hit counts it accepts.
struct NumberGroup {
  std::array<uint8_t, kMembershipSize> members{};  // members[n], n = 1..90
  CountSet aciertos;
  bool hasNumbers() const;
};

// One row of a related block: its numbers and the hit condition attached to the row.
struct Subgroup {
  std::array<uint8_t, kMembershipSize> members{};  // members[n], n = 1..90
  CountSet condition;                              // matched against the hits of any subgroup of the block
  bool hasNumbers() const;
};

struct RelatedBlock {
  std::array<Subgroup, kRowsPerBlock> rows{};  // row r at rows[r - 1]
};

// Global subgroup number of row r (1..6) of block b (1..60).
inline constexpr int GlobalSubgroupNumber(int block, int row) {
  return (block - 1) * kRowsPerBlock + row;
}

struct SeguidosSettings {
  CountSet NumerosSeguidos;  // by the length of the longest run; flag 0 stays 0
  FigureSet<11> FigurasSeguidos;
};

struct TerminacionesSettings {
  std::array<CountSet, 10> TerminadosEn{};  // by last digit 0..9
  uint8_t SumaTerminacionesMinima = 2;
  uint8_t SumaTerminacionesMaxima = 53;
  FigureSet<10> FigurasTerminaciones;
};

// Numbers accepted as the bet's i-th smallest number ("BOLA i").
struct PositionFlags {
  std::array<uint8_t, kPositionHighest + 1> numbers{};  // numbers[n], n = 1..49
  bool inUse() const;
};

// One reference bet of a bet group and the hit range that counts as a match.
struct GroupBet {
  std::array<uint8_t, 6> numbers{};
  uint8_t minimumHits = 0;
  uint8_t maximumHits = 6;
};

struct BetGroup {
  std::string nombreFicheroGRUPOSdeAPUESTAS;  // empty = group not in use
  int32_t betCount = 0;                       // 0..12000
  int32_t aciertosMinimoGRUPOSdeAPUESTAS = 0;
  int32_t aciertosMaximoGRUPOSdeAPUESTAS = 0;
  std::vector<GroupBet> bets = std::vector<GroupBet>(kMaxGroupBets);  // slot i at bets[i - 1]

  bool inUse() const { return !nombreFicheroGRUPOSdeAPUESTAS.empty(); }
};

struct FilterSettings {
  std::array<uint8_t, kFilterCount> enabled{};  // enabled[FilterIndex(id)], 0 or 1

  AltosBajosSettings altosBajos;
  DecenasSettings decenas;
  DistanciasSettings distancias;
  std::array<NumberGroup, kGroupCount> grupos{};                      // group g at grupos[g - 1]
  std::array<RelatedBlock, kRelatedBlockCount> gruposRelacionados{};  // block b at [b - 1]
  CountSet ParesActivos;                                              // by the number of even numbers
  SeguidosSettings seguidos;
  std::array<Interval16, kSumIntervalCount> sumas{};  // interval i at sumas[i - 1]
  TerminacionesSettings terminaciones;
  std::array<PositionFlags, kPositionCount> posiciones{};   // "BOLA i" at posiciones[i - 1]
  CountSet HomologosAcertados;                              // only 1..6 are ever set
  std::array<BetGroup, kBetGroupCount> gruposDeApuestas{};  // group g at [g - 1]

  // Window state kept beside the settings, not saved.
  int currentGruposBlock = 1;              // GRUPOS window page 1..70
  int currentGruposRelacionadosBlock = 1;  // 1..60
  int currentGruposDeApuestasBlock = 1;    // 1..5
};

// Back to the defaults: every flag, membership and position 0, every bound 0,
// SumaTerminaciones 2..53, bet groups unnamed with 0 bets and 0..0 matches, the window
// pages 1, every filter off. Stored group bets are left as they are (count 0 hides them).
void ResetFilterSettings(FilterSettings& settings);
bool IsEnabled(const FilterSettings& settings, FilterId id);
void SetEnabled(FilterSettings& settings, FilterId id, bool on);
int EnabledCount(const FilterSettings& settings);

}  // namespace brontevaskil

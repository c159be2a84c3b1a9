// What the covering reduction aims at, as the user chose it in the reduction options window
// and as the base file stores it, plus the one normalised view that every run uses.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/base_combination.h"
#include "model/message.h"

namespace brontevaskil {

// Field names are those of the base file elements.
struct ReductionOptions {
  int16_t Tipo = 0;                   // guarantee level 0..4: n, n-1, n-2, n-3, n-4
  int16_t Porcentaje = 100;           // target coverage in percentage mode
  int16_t ActivarNumeroApuestas = 0;  // 1: aim at NuApuestas bets; 0: aim at Porcentaje
  int32_t NuApuestas = 1;             // requested number of bets
  int16_t ApuestasExactas = 0;        // 1: end with exactly NuApuestas bets (K = 6 only)
  int16_t ActivarCiclos = 1;          // repeat the search in cycles and keep the best
  int16_t Aleatorio = 0;              // seed the shuffles from the clock
  int16_t GuardarAuto = 0;            // auto-save box of the main window; only stored
  int16_t Optimizar = 0;              // 1: run the optimising pass after the reduction
  int32_t SegundosOptimizar = 30;     // the optimising pass's time budget, in seconds

  // Back to the defaults; GuardarAuto is left as it is.
  void reset();

  friend bool operator==(const ReductionOptions&, const ReductionOptions&) = default;
};

// The optimising pass's time budget: the default, and the longest a base file may ask for.
inline constexpr int32_t kDefaultOptimiseSeconds = 30;
inline constexpr int32_t kLongestOptimiseSeconds = 86400;

// The options as a run acts on them. Built once by NormaliseReductionOptions; the pipeline
// and the reduction both read this instead of the raw fields.
struct EffectiveReductionOptions {
  GuaranteeLevel level = 0;                           // Tipo limited to the levels K allows (0..min(4, K-1))
  int percentage = 100;                               // Porcentaje, with <= 0 and > 100 acting as 100
  bool betsMode = false;                              // ActivarNumeroApuestas == 1
  int32_t bets = 1;                                   // NuApuestas, at least 1
  bool exact = false;                                 // ApuestasExactas, only with K = 6 in bets mode
  bool cycles = true;                                 // ActivarCiclos
  bool random = false;                                // Aleatorio
  bool optimise = false;                              // Optimizar, never with the exact count
  int32_t optimiseSeconds = kDefaultOptimiseSeconds;  // SegundosOptimizar, 1..kLongestOptimiseSeconds

  // The coverage a pass aims at: 100 in bets mode and with the exact count.
  int targetPercentage() const { return (exact || betsMode) ? 100 : percentage; }
  // Bets mode without the exact count: passes may end at `bets` bets.
  bool countLimited() const { return betsMode && !exact; }

  friend bool operator==(const EffectiveReductionOptions&, const EffectiveReductionOptions&) = default;
};

EffectiveReductionOptions NormaliseReductionOptions(const ReductionOptions& options, int k);

// Whether a computation must reduce at all: a level below n, a percentage below 100, or a
// number of bets to aim at. Otherwise the conditioned table is the result as it is.
bool ReductionNeeded(const EffectiveReductionOptions& options);

// The exact count works on the ranks of 6-number combinations of 1..49; a base holding a
// larger number cannot use it. Returns the error to show, or nothing when the run may go on.
std::optional<Message> ExactCountRefusal(const EffectiveReductionOptions& options,
                                         const std::vector<uint8_t>& numberList);

}  // namespace brontevaskil

/*
 * Runs the whole computation in a fixed order: the V < K and bet-group checks, then the initial
 * table (the full system generated, or the imported bets index-coded), the filters, the
 * conditioned table, and finally either decoding or reduction, with an optional exact-count
 * adjustment or optimising pass. Every stage writes into one ComputeResult, and every exit sets
 * `ending`. Stops and failures go through EndWithoutTables, so the counts and tables read zero
 * together. Progress checkpoints before and after the filters let a stop end the run before any
 * reduction.
 */
#include "pipeline/compute_system.h"

#include <cmath>
#include <limits>

#include "model/generation.h"
#include "pipeline/table_coding.h"
#include "reduction/exact_count.h"
#include "reduction/lower_bound.h"
#include "reduction/optimise_reduction.h"
#include "reduction/reduce_system.h"

namespace brontevaskil {

namespace {

// Gives every run failure the same "ERROR: " prefix as a fixed, non-catalog message.
Message Failure(const std::string& description) {
  return Message::fixed(MessageIcon::Error, "ERROR: " + description);
}

// Every count that the run reset at its start goes back to "0" and takes its table along.
void EndWithoutTables(ComputeResult& result, ComputeEnding ending) {
  // `initialCount` is left as it is, so a CountedOnly ending still reports the full system's size.
  result.ending = ending;
  result.conditionedCount = 0;
  result.reducedCount = 0;
  result.conditioned.clear();
  result.reduced.clear();
}

void Fail(ComputeResult& result, const std::string& description) {
  result.messages.push_back(Failure(description));
  EndWithoutTables(result, ComputeEnding::Failed);
}

// The initial table: the full system of the base, or the imported bets index-coded.
// Returns false when the run ended here (counted only, or failed).
bool BuildInitialTable(const ComputeRequest& request, ComputeResult& result, BetTable& initial) {
  const int v = static_cast<int>(result.numberList.size());
  const int k = request.base.k;
  // A file base with no imported bets is not a failure: the initial count is 0, and the
  // `conditionedCount <= 0` check further down ends the run as NoBetsLeft.
  if (request.base.origin == BaseOrigin::FromFile) {
    if (request.imported == nullptr || request.imported->empty()) {
      result.initialCount = 0;
      initial = BetTable(k, BetCoding::Index);
      return true;
    }
    // The width must match K before index-coding; for example, bets of 5 numbers are refused when
    // K is 6.
    if (request.imported->width() != k) {
      Fail(result, "Las apuestas importadas no tienen " + std::to_string(k) + " números");
      return false;
    }
    result.initialCount = request.imported->count();
    std::string error;
    // Translates each number into its position in the number list; the coder's own error text,
    // such as one for a number the base does not mark, becomes the failure.
    if (!IndexCodeTable(*request.imported, request.imported->count(), result.numberList, initial, error)) {
      Fail(result, error);
      return false;
    }
    return true;
  }

  // The count comes back as a double and is rounded before the comparison; the limit is INT32_MAX
  // because every count here is int32_t. For example, C(49,6) = 13,983,816 passes.
  const double full = std::round(CombinationCount(v, k));
  if (full > static_cast<double>(std::numeric_limits<int32_t>::max())) {
    Fail(result, "El número de apuestas (" + std::to_string(static_cast<long long>(full)) +
                     ") supera el máximo de 2.147.483.647");
    return false;
  }
  result.initialCount = static_cast<int32_t>(full);
  // In disk mode the run only counts: no table is generated, and both tables stay empty.
  if (request.generateToDisk) {
    EndWithoutTables(result, ComputeEnding::CountedOnly);
    return false;
  }
  request.progress.setPhase(RunPhase::Generating);
  const GenerationResult generated = GenerateFullSystem(v, k, initial, request.progress);
  if (!generated.ok()) {
    Fail(result, generated.error);
    return false;
  }
  return true;
}

// Steps after the conditioned table exists: the checks, then reduction or decoding.
void ReduceOrDecode(const ComputeRequest& request, ComputeResult& result) {
  const int k = request.base.k;
  // The options as the run will act on them (level limited to K) are stored, so callers can show
  // what was actually used.
  const EffectiveReductionOptions options = NormaliseReductionOptions(request.options, k);
  result.effectiveOptions = options;

  // Refused before any reduction. The conditioned table and its count stay in the result, and the
  // reduced table stays empty.
  if (options.exact && result.conditionedCount < options.bets) {
    result.messages.push_back(Message::catalog(MessageIcon::Error, "FPRINCIPAL0038",
                                               "ERROR: HA ELEGIDO REDUCIR CON NUMERO EXACTO DE APUESTAS Y "
                                               "DICHO NUMERO SUPERA EL SISTEMA CONDICIONADO "
                                               "GENERADO, CAMBIE EL NUMERO PEDIDO DE APUESTAS"));
    result.ending = ComputeEnding::ConditionedOnly;
    return;
  }

  // With no reduction, the reduced table is the conditioned one decoded back to numbers, with the
  // same count.
  if (!ReductionNeeded(options)) {
    std::string error;
    if (!DecodeTable(result.conditioned, result.conditionedCount, result.numberList, result.reduced, error)) {
      Fail(result, error);
      return;
    }
    result.reducedCount = result.conditionedCount;
    result.ending = ComputeEnding::Done;
    return;
  }

  // The exact count works on ranks of 1..49; refused before a long reduction, not after.
  if (const auto refusal = ExactCountRefusal(options, result.numberList)) {
    result.messages.push_back(*refusal);
    result.ending = ComputeEnding::ConditionedOnly;
    return;
  }

  const ReductionInputs inputs{.conditioned = result.conditioned,
                               .count = result.conditionedCount,
                               .numberList = result.numberList,
                               .v = static_cast<int>(result.numberList.size()),
                               .k = k,
                               .level = options.level,
                               .options = options,
                               .allPresent = result.allPresent,
                               .random = request.random,
                               .progress = request.progress};
  // imported bets may repeat; generated ones never do
  const int64_t distinct = request.base.origin == BaseOrigin::FromFile
                               ? DistinctBets(result.conditioned, result.conditionedCount, k)
                               : result.conditionedCount;
  // The bound uses both the count and the distinct count, which are the same for generated bets.
  // It is given to the progress reporter before the reduction starts, so hosts can show it during
  // the run.
  result.lowerBound = static_cast<int32_t>(CoverLowerBound({.v = inputs.v,
                                                            .k = k,
                                                            .level = options.level,
                                                            .percentage = options.targetPercentage(),
                                                            .count = result.conditionedCount,
                                                            .distinct = distinct}));
  request.progress.setLowerBound(result.lowerBound);
  request.progress.setPhase(RunPhase::Reducing);
  ReductionResult reduction = ReduceSystem(inputs);
  // These fields are filled before the ok() check, so a failed reduction still reports that it ran
  // and its cycle figures.
  result.reductionRan = true;
  result.reductionStopped = reduction.stopped;
  result.cycles = reduction.cycles;
  result.cycleFound = reduction.cycleFound;
  // A failed reduction keeps the conditioned table as the result and adds the reduction's own
  // error message.
  if (!reduction.ok()) {
    result.messages.push_back(reduction.error);
    result.ending = ComputeEnding::ConditionedOnly;
    return;
  }
  result.reduced = std::move(reduction.reduced);
  result.reducedCount = reduction.count;

  // The adjustment runs only when an exact count was asked for and the reduction made at least one
  // cycle; otherwise the reduced table stands as it is.
  if (options.exact && reduction.cycles >= 1) {
    request.progress.setProgress(0);
    request.progress.setPhase(RunPhase::Adjusting);
    const ExactCountInputs exactInputs{.reduced = result.reduced,
                                       .conditioned = result.conditioned,
                                       .conditionedCount = result.conditionedCount,
                                       .numberList = result.numberList,
                                       .wanted = options.bets,
                                       .random = request.random,
                                       .progress = request.progress};
    ExactCountResult adjusted = AdjustToExactCount(exactInputs);
    // A failed adjustment drops the reduced table entirely instead of keeping the unadjusted one.
    if (!adjusted.ok()) {
      result.messages.push_back(adjusted.error);
      result.reduced.clear();
      result.reducedCount = 0;
      result.ending = ComputeEnding::ConditionedOnly;
      return;
    }
    result.reduced = std::move(adjusted.adjusted);
    result.reducedCount = adjusted.count;
    result.exactCountAdjusted = true;
  }
  // The optimising pass is skipped in exact-count mode and when the reduction kept no bets.
  if (options.optimise && !options.exact && result.reducedCount > 0) {
    // with cycles on, the stop button ends the reduction; the pass then runs until its time
    // is up or the button is pressed again
    if (reduction.stopped) request.progress.acknowledgeStop();
    // The bar is reset so the new phase starts from zero.
    request.progress.setProgress(0);
    request.progress.setPhase(RunPhase::Optimising);
    OptimiseResult optimised = OptimiseReduction({.conditioned = result.conditioned,
                                                  .count = result.conditionedCount,
                                                  .numberList = result.numberList,
                                                  .v = static_cast<int>(result.numberList.size()),
                                                  .k = k,
                                                  .level = options.level,
                                                  .options = options,
                                                  .reduced = result.reduced,
                                                  .seconds = static_cast<double>(options.optimiseSeconds),
                                                  .moves = request.optimiseMoves,
                                                  .seed = request.optimiseSeed,
                                                  .progress = request.progress,
                                                  .knownSystem = request.knownSystem,
                                                  .knownCount = request.knownCount});
    if (!optimised.ok()) {
      result.messages.push_back(optimised.error);  // the reduced table stays the result
    } else {
      // The reduction's own count is kept so it can be compared with the optimised count.
      result.reducedBeforeOptimising = result.reducedCount;
      result.reduced = std::move(optimised.optimised);
      result.reducedCount = optimised.count;
      result.optimised = true;
    }
  }
  // Keeps the rule that a table is empty wherever its count is 0.
  if (result.reducedCount == 0) result.reduced.clear();
  result.ending = ComputeEnding::Done;
}

}  // namespace

// The warning is built from catalog pieces; for example, K = 6 reads "...MINIMO 6 NUMEROS".
// NotStarted makes replacesTables() false, so the owner keeps its tables.
bool CheckBeforeCompute(const BaseCombination& base, FilterSettings& filters, ComputeResult& result) {
  const int v = base.markedCount();
  if (v < base.k) {
    result.messages.push_back(
        Message::catalog(MessageIcon::Warning, "FPRINCIPAL0001", "AVISO : DEBE SELECCIONAR MINIMO")
            .append(std::string(1, ' ').append(std::to_string(base.k)))
            .appendCatalog("FPRINCIPAL0027", " NUMEROS"));
    result.ending = ComputeEnding::NotStarted;
    return false;
  }
  if (IsEnabled(filters, FilterId::GRUPOSDEAPUESTAS)) {
    // A group counts as named when its file name has any character other than a space or a tab.
    // The first named group with no bets switches off the whole filter and ends the loop, so at
    // most one warning is added.
    for (int g = 1; g <= kBetGroupCount; ++g) {
      const BetGroup& group = filters.gruposDeApuestas[g - 1];
      const bool named = group.nombreFicheroGRUPOSdeAPUESTAS.find_first_not_of(" \t") != std::string::npos;
      if (!named || group.betCount > 0) continue;
      result.messages.push_back(Message::fixed(
          MessageIcon::Warning,
          "AVISO: El grupo " + std::to_string(g) +
              " del filtro (GRUPOS de APUESTAS) no tiene cargadas las Apuestas, tiene que cargarlas "
              "manualmente "
              "entrando en la pantalla del filtro.\r\nEl filtro no será tenido en cuenta al condicionar."));
      SetEnabled(filters, FilterId::GRUPOSDEAPUESTAS, false);
      result.betGroupFilterDisabled = true;
      break;
    }
  }
  return true;
}

ComputeResult ComputeSystem(const ComputeRequest& request) {
  ComputeResult result;
  const int k = request.base.k;
  if (!CheckBeforeCompute(request.base, request.filters, result)) return result;
  // K is checked after the V < K refusal, so a base with too few numbers gets that warning rather
  // than this failure.
  if (k < kMinK || k > kMaxK) {
    Fail(result, "K=" + std::to_string(k) + " fuera del intervalo " + std::to_string(kMinK) + "-" +
                     std::to_string(kMaxK));
    return result;
  }
  // Fresh tables of width K: the conditioned one index-coded and the reduced one number-coded,
  // replacing the width-6 defaults.
  result.conditioned = BetTable(k, BetCoding::Index);
  result.reduced = BetTable(k, BetCoding::Number);
  result.numberList = request.base.numberList();

  BetTable initial(k, BetCoding::Index);
  if (!BuildInitialTable(request, result, initial)) return result;
  const int32_t initialCount = result.initialCount;
  // A stop asked for while the full system was generated ends the run before the filters.
  if (request.progress.checkpoint()) {
    EndWithoutTables(result, ComputeEnding::Stopped);
    return result;
  }

  {
    ApplyFiltersInput filterInput{.table = initial,
                                  .count = initialCount,
                                  .k = static_cast<int16_t>(k),
                                  .numbers = result.numberList,
                                  .settings = request.filters,
                                  .progress = request.progress};
    request.progress.setPhase(RunPhase::Filtering);
    ApplyFiltersResult filtered = ApplyFilters(filterInput);
    // Read after ApplyFilters, so a filter the run switched off, such as a six-number filter when
    // K is not 6, shows as not run.
    for (FilterId id : kAllFilters) result.filtersRun[FilterIndex(id)] = IsEnabled(request.filters, id);
    // EndWithoutTables leaves the elimination counts alone, so a stopped run still reports them.
    result.eliminations = filtered.counts;
    if (filtered.stopped) {
      EndWithoutTables(result, ComputeEnding::Stopped);
      return result;
    }
    // True only for a base from scratch with nothing eliminated; it is passed on to the reduction.
    result.allPresent = request.base.origin == BaseOrigin::FromScratch && filtered.eliminated == 0;
    // For example, 210 initial bets with 60 eliminated leave 150 conditioned.
    result.conditionedCount = initialCount - filtered.eliminated;
    if (filtered.eliminated == 0) {
      // nothing removed: the initial table is the conditioned one, no copy needed
      result.conditioned = std::move(initial);
    } else {
      std::string error;
      // Copies the rows that `marks` left in place into the conditioned table, which must end up
      // holding exactly `conditionedCount` rows.
      if (!CopySurvivors(initial, initialCount, filtered.marks, result.conditionedCount, result.conditioned,
                         error)) {
        Fail(result, error);
        return result;
      }
    }
  }
  // Frees the initial table before the long steps that follow; in the branch that moved it, this
  // call has no effect.
  initial.clear();
  // A stop seen after the filters still leaves no conditioned system behind.
  if (request.progress.checkpoint()) {
    EndWithoutTables(result, ComputeEnding::Stopped);
    return result;
  }

  // the conditioned count is known from here: hosts show it before any reduction
  request.progress.setBetCount(result.conditionedCount);
  request.progress.setPhase(RunPhase::Filtered);

  // Every bet was filtered out: there is nothing to reduce, so both tables are cleared.
  if (result.conditionedCount <= 0) {
    result.messages.push_back(
        Message::catalog(MessageIcon::Error, "FPRINCIPAL0025",
                         "ERROR: Se han generado 0 apuestas después de condicionar, cambie las condiciones"));
    EndWithoutTables(result, ComputeEnding::NoBetsLeft);
    return result;
  }
  ReduceOrDecode(request, result);
  return result;
}

}  // namespace brontevaskil

/*
 * Tests each enabled filter against history. The past draws become a number-coded table that runs
 * through ApplyFilters. The whole game, every K-subset of 1..highest, is streamed through
 * StreamFilteredSystem into a sink that only counts. Each filter runs alone, then all of them
 * together, and every run reports as one slice of the outer progress. FilterVerdict then compares
 * the two removed shares against a chance margin.
 */
#include "pipeline/filter_backtest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "filters/apply_filters.h"
#include "model/bet_table.h"
#include "model/number_text.h"
#include "pipeline/stream_system.h"

namespace brontevaskil {
namespace {

class CountingSink final : public BetSink {
 public:
  // Accepts every bet and stores nothing; the stream result's counts carry all that is needed.
  bool write(const uint8_t*, int32_t, int) override { return true; }
};

// Reports each sub-run as a slice of the whole.
class SliceProgress final : public ProgressReporter {
 public:
  SliceProgress(ProgressReporter& outer, int slice, int slices)
      : outer_(outer), slice_(slice), slices_(slices) {}
  // Maps a run's percent into its slice of the whole; for example, with 3 slices, slice 1 at 50 %
  // shows (100 + 50) / 3 = 50 %.
  void setProgress(int percent) override { outer_.setProgress((slice_ * 100 + percent) / slices_); }
  void setFilter(int filter) override { outer_.setFilter(filter); }
  bool checkpoint() override { return outer_.checkpoint(); }
  bool stopPending() override { return outer_.stopPending(); }

 private:
  ProgressReporter& outer_;
  int slice_, slices_;
};

// With a null id the settings are copied unchanged (the "together" run). Otherwise every filter
// except `id` is switched off, and each filter keeps its own parameters.
FilterSettings Only(const FilterSettings& all, const FilterId* id) {
  FilterSettings one = all;
  if (id)
    for (FilterId f : kAllFilters) SetEnabled(one, f, f == *id);
  return one;
}

}  // namespace

FilterBacktestResult RunFilterBacktest(const FilterBacktestInput& input, ProgressReporter& progress) {
  FilterBacktestResult result;
  // Missing inputs return ok = false without stopped, so callers can tell this apart from a stop.
  if (!input.draws || !input.filters) return result;
  const int k = input.shape.k;
  FilterSettings enabled = *input.filters;
  // Six-number filters are switched off when K is not 6, the same as in the computation, so both
  // passes run the same filters.
  if (k != 6)
    for (FilterId id : kAllFilters)
      if (RequiresSixNumbers(id)) SetEnabled(enabled, id, false);

  BetTable draws(k, BetCoding::Number);
  draws.reserve(static_cast<int32_t>(input.draws->size()));
  for (const PastDraw& d : *input.draws) draws.append(d.numbers.data());
  result.drawCount = draws.count();

  BaseCombination whole;
  whole.highestNumber = static_cast<int16_t>(input.shape.highest);
  whole.k = static_cast<int16_t>(k);
  // Every number from 1 to highest is marked, so the number list is 1..highest and position p is
  // number p.
  for (int n = 1; n <= input.shape.highest; ++n) whole.marked[n] = true;
  const std::vector<uint8_t> numbers = whole.numberList();
  result.combinationCount = ExactCombinationCount(input.shape.highest, k);

  std::vector<FilterShare> runs;
  for (FilterId id : kAllFilters)
    if (IsEnabled(enabled, id)) runs.push_back({false, id, 0, 0});
  // With no filter on there is nothing to compare: the result is ok with no shares.
  if (runs.empty()) {
    result.ok = true;
    return result;
  }
  runs.push_back({true, FilterId{}, 0, 0});

  const int slices = static_cast<int>(runs.size());
  for (int r = 0; r < slices; ++r) {
    FilterShare& share = runs[r];
    FilterSettings settings = Only(enabled, share.together ? nullptr : &share.id);
    SliceProgress slice(progress, r, slices);
    const ApplyFiltersResult onDraws =
        ApplyFilters({draws, draws.count(), static_cast<int16_t>(k), numbers, settings, slice});
    CountingSink sink;
    const StreamResult onGame =
        StreamFilteredSystem({.base = whole, .filters = settings, .sink = sink, .progress = slice});
    // A stop in either pass ends the whole backtest and drops the shares computed so far.
    if (onDraws.stopped || onGame.ending == StreamEnding::Stopped) {
      result.stopped = true;
      return result;
    }
    // Any other stream ending that is not Done returns ok = false.
    if (onGame.ending != StreamEnding::Done) return result;
    share.drawsRemoved = onDraws.eliminated;
    share.combinationsRemoved = onGame.initialCount - onGame.conditionedCount;
  }
  result.shares = std::move(runs);
  result.ok = true;
  return result;
}

std::string FilterVerdict(const FilterShare& share, int64_t drawCount, uint64_t combinationCount) {
  if (drawCount == 0 || combinationCount == 0) return "No hay sorteos con los que comparar.";
  const double onDraws = static_cast<double>(share.drawsRemoved) / static_cast<double>(drawCount);
  const double onGame =
      static_cast<double>(share.combinationsRemoved) / static_cast<double>(combinationCount);
  // Two standard errors of a share of draws drawn at random from the game: within them, the
  // filter behaved as chance would.
  const double margin = 2 * std::sqrt(onGame * (1 - onGame) / static_cast<double>(drawCount)) + 1e-9;
  // one decimal after the program's decimal comma, as every other text shows it
  const auto percent = [](double share) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.1f", 100 * share);
    std::string out = digits;
    // Only the first character of the separator replaces the point.
    std::replace(out.begin(), out.end(), '.', kDecimalSeparator[0]);
    return out;
  };
  const std::string a = percent(onGame), b = percent(onDraws);
  char text[400];
  // Within the margin means chance; outside it, fewer draws removed than combinations reads as
  // better than chance and more reads as worse.
  if (std::fabs(onDraws - onGame) <= margin)
    std::snprintf(text, sizeof text,
                  "Quita el %s %% de las combinaciones y habría quitado el %s %% de los sorteos: "
                  "ahorra dinero, pero no predice nada.",
                  a.c_str(), b.c_str());
  else if (onDraws < onGame)
    std::snprintf(
        text, sizeof text,
        "Quita el %s %% de las combinaciones y sólo habría quitado el %s %% de los sorteos: "
        "en este histórico ha acertado más que el azar, lo que no asegura nada para el próximo sorteo.",
        a.c_str(), b.c_str());
  else
    std::snprintf(text, sizeof text,
                  "Quita el %s %% de las combinaciones y habría quitado el %s %% de los sorteos: "
                  "en este histórico ha descartado premios más a menudo que el azar.",
                  a.c_str(), b.c_str());
  return text;
}

}  // namespace brontevaskil

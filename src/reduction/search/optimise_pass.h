// The optimising pass step by step (see optimise_reduction.h): the reduced cover without its
// redundant bets, the starts found apart from the conditioned table, then the searches over
// the whole system. Internal to OptimiseReduction.
#pragma once

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "model/memory_budget.h"
#include "reduction/lower_bound.h"
#include "reduction/optimise_reduction.h"
#include "reduction/search/annealing_search.h"
#include "reduction/search/cover_keys.h"
#include "reduction/search/pass_result.h"
#include "reduction/search/split_search.h"
#include "reduction/search/twin_search.h"
#include "reduction/starts/built_starts.h"

namespace brontevaskil::reduction_detail {

// Beyond this many bets around a bet, a search over the whole system makes a few moves a
// second: a start put together is then the result.
inline constexpr uint64_t kMostNeighboursSearched = uint64_t{1} << 20;

// The pass, step by step: the reduced cover without its redundant bets, starts put together
// where the level allows one, then the searches; each step goes on from the smallest cover so
// far (`best_`). A step returns false on a stop before the first cover is whole.
template <typename Mask>
class OptimisePass {
 public:
  explicit OptimisePass(const OptimiseInputs& in)
      : in_(in),
        swaps_(std::clamp<int>(in.level, 0, std::min(4, in.k - 1))),
        budget_(BudgetFromNow(in)),
        result_(Unchanged(in)) {}

  OptimiseResult run() {
    switch (
        index_.build<Mask>(in_.conditioned, in_.count, in_.v, in_.k, KeyIndexKind::Automatic, in_.progress)) {
      case KeyIndexBuild::OutOfMemory:
        return Unchanged(in_, NotRun("no hay memoria suficiente"));
      case KeyIndexBuild::Stopped:
        return Stopped(in_);
      case KeyIndexBuild::Built:
        break;
    }
    const std::vector<int32_t> reducedKeys = KeysOfTable<Mask>(in_.reduced, in_.numberList, in_.k, index_);
    if (reducedKeys.empty())
      return Unchanged(in_, NotRun("la reducción tiene apuestas que no están condicionadas"));
    if (PartitionStartFits(in_.v, in_.k, swaps_) &&
        NeighbourhoodSize(in_.v, in_.k, swaps_) > kMostNeighboursSearched) {
      if (std::optional<OptimiseResult> alone = partitionStartAlone(reducedKeys.size())) return *alone;
    }
    if (!FitsInMemory(problemBytes())) return Unchanged(in_, NotRun("no hay memoria suficiente"));
    if (!setUpProblem() || !holdWithoutRedundant(reducedKeys) || !goOnFromBuiltStarts()) return Stopped(in_);
    const size_t fewest = fewestPossible();
    const bool searching = in_.seconds > 0 || in_.moves > 0;
    if (searching && !goOnFromOrbitSearch(fewest)) return Stopped(in_);
    if (searching && !goOnFromFixedSizeSearch(fewest)) return Stopped(in_);
    if (searching && !searchSplitCovers() && !result_.stopped) searchSideBySide(fewest);
    BetTable table = TableOfKeys(problem_, in_.numberList, best_);
    result_.optimised.swap(table);
    result_.count = result_.optimised.count();
    in_.progress.setBetCount(result_.count);
    return result_;
  }

 private:
  // The time asked for counts from here: the first step is part of it.
  static SearchBudget BudgetFromNow(const OptimiseInputs& in) {
    const SearchBudget::Clock::time_point now = SearchBudget::Clock::now();
    const auto time =
        std::chrono::duration_cast<SearchBudget::Clock::duration>(std::chrono::duration<double>(in.seconds));
    return {now, in.seconds > 0 ? now + time : SearchBudget::Clock::time_point::max(), in.seconds, in.moves};
  }

  // At two matches of K on large systems a move walks millions of bets (2.1 M at 6/49 n-4): no
  // search improves on the start in the time a player gives, so it is the result when it beats
  // the reduction (nothing otherwise: the pass goes on). So is a known system whose bets the
  // filters all left, when smaller still.
  std::optional<OptimiseResult> partitionStartAlone(size_t reducedBets) {
    std::vector<std::vector<int>> bets = builtStarts_.partition();
    if (in_.progress.stopPending()) return Stopped(in_);
    if (in_.knownSystem != nullptr) {
      std::vector<std::vector<int>> known = PositionsOfKnown(*in_.knownSystem, in_.knownCount, in_.v, in_.k);
      if (!known.empty() && known.size() < bets.size() &&
          KeysOfStart<Mask>(index_, known).size() == known.size())
        bets.swap(known);
    }
    const std::vector<int32_t> keys = KeysOfStart<Mask>(index_, bets);
    if (keys.empty() || keys.size() != bets.size() || keys.size() >= reducedBets) return std::nullopt;
    result_.optimised = TableOfPositions(bets, in_.numberList, in_.k);
    result_.count = result_.built = result_.optimised.count();
    in_.progress.setBetCount(result_.count);
    return result_;
  }

  // Per key and search: four counts, the uncovered list and a few bits; a bet per key; and the
  // counts per subset of numbers while a start is built.
  uint64_t problemBytes() const {
    const auto keys = static_cast<uint64_t>(index_.keySpace());
    return keys * 4 + 2 * keys * (6 * 4 + 3) + CoverCounts<Mask>::ExactGainsBytes(in_.v, in_.k, swaps_);
  }

  bool setUpProblem() {
    // the first copy of each bet carries its key
    if (!FillInStretches(problem_.betOfKey, static_cast<size_t>(index_.keySpace()), 0, in_.progress) ||
        !ForEachInStretches(0, in_.count, in_.progress, [&](int64_t i) {
          const auto b = static_cast<int32_t>(in_.count - i);
          problem_.betOfKey[index_.keyOfBet(b)] = b;
        }))
      return false;
    if (!CoverRows::Affordable(index_.keySpace())) return true;
    auto maskOf = [&](int32_t key) {
      return MaskOfBet<Mask>(in_.conditioned.bet(problem_.betOfKey[key]), in_.k);
    };
    if (!rows_.build<Mask>(index_, in_.v, swaps_, maskOf, in_.progress)) return false;
    problem_.rows = &rows_;
    return true;
  }

  // The reduced cover, then what must stay covered (what the reduction covered, or the
  // percentage asked for when that is less), then the cover without its redundant bets.
  bool holdWithoutRedundant(const std::vector<int32_t>& reducedKeys) {
    if (!first_.start(in_.progress)) return false;
    for (size_t i = 0; i < reducedKeys.size(); ++i) {
      if (i % twin_search::kBetsPerLook == 0 && in_.progress.stopPending()) return false;
      first_.choose(reducedKeys[i]);
    }
    required_ = first_.coveredWeight();
    const int pct =
        in_.options.percentage <= 0 || in_.options.percentage > 100 ? 100 : in_.options.percentage;
    if (!in_.options.betsMode) required_ = std::min(required_, (int64_t{pct} * in_.count + 99) / 100);
    problem_.allowed = in_.count - required_;
    if (!first_.dropRedundant(in_.progress)) return false;
    best_ = first_.chosen();
    result_.afterRedundant = static_cast<int32_t>(best_.size());
    in_.progress.setBetCount(result_.afterRedundant);
    return true;
  }

  // The known system first: on a full system it is the start at once.
  bool goOnFromBuiltStarts() {
    if (in_.knownSystem != nullptr &&
        !takeFromStarts(builtStarts_.tryKnown(
            problem_, PositionsOfKnown(*in_.knownSystem, in_.knownCount, in_.v, in_.k))))
      return false;
    return takeFromStarts(builtStarts_.tryAll());
  }

  // What the starts found apart have done so far (they are the pass's first searches); passes
  // `whole` on.
  bool takeFromStarts(bool whole) {
    result_.built = builtStarts_.built;
    result_.moves = builtStarts_.moves;
    result_.stopped = builtStarts_.stopped;
    return whole;
  }

  // No system that covers everything has fewer bets: the searches end there.
  size_t fewestPossible() const {
    if (required_ < in_.count) return 1;
    return static_cast<size_t>(std::max<int64_t>(1, CoverLowerBound({.v = in_.v,
                                                                     .k = in_.k,
                                                                     .level = swaps_,
                                                                     .percentage = 100,
                                                                     .count = in_.count,
                                                                     .distinct = index_.distinctCount()})));
  }

  // Every bet of K of the numbers is conditioned, once, and must be covered.
  bool fullSystem() const {
    const auto all = static_cast<int64_t>(kBinomial.value[in_.v][in_.k]);
    return required_ == in_.count && in_.count == all && index_.distinctCount() == all;
  }

  bool goOnFromOrbitSearch(size_t fewest) {
    return takeFromStarts(builtStarts_.tryOrbits(fullSystem(), fewest));
  }

  bool goOnFromFixedSizeSearch(size_t fewest) {
    return takeFromStarts(builtStarts_.tryFixedSize(fullSystem(), fewest));
  }

  // On full systems of six at n-2, the search for the small covers of the split start; true
  // when its start stands.
  bool searchSplitCovers() {
    if (!SplitSearchFits(problem_)) return false;
    const auto stopRequested = [&] {
      if (in_.seconds > 0) in_.progress.setProgress(budget_.percentOfTime());
      return in_.progress.checkpoint();
    };
    const auto onSmaller = [&](size_t bets) {
      in_.progress.setBetCount(static_cast<int32_t>(std::min(bets, best_.size())));
    };
    SplitOutcome split = SplitSearch<Mask>(problem_, in_.seed, in_.moves, budget_.deadline, stopRequested,
                                           onSmaller, in_.progress);
    result_.moves += split.moves;
    result_.stopped = split.stopped;
    result_.built = static_cast<int32_t>(split.keys.size());
    const bool stands = !split.keys.empty() && split.keys.size() < best_.size();
    if (stands) best_.swap(split.keys);
    return stands;
  }

  void searchSideBySide(size_t fewest) {
    const TwinOutcome twin =
        TwinSearch<Mask>(problem_, first_, in_.progress, budget_, fewest).run(best_, in_.seed);
    result_.moves += twin.moves;
    result_.stopped = result_.stopped || twin.stopped;
    if (twin.built > 0 && (result_.built == 0 || twin.built < result_.built)) result_.built = twin.built;
  }

  const OptimiseInputs& in_;
  const int swaps_;
  const SearchBudget budget_;
  OptimiseResult result_;
  KeyIndex index_;
  CoverProblem problem_{index_, {}, in_.conditioned, in_.v, in_.k, swaps_, in_.count, 0};
  CoverRows rows_;
  AnnealingSearch<Mask> first_{problem_, in_.seed};
  int64_t required_ = 0;
  std::vector<int32_t> best_;
  BuiltStarts<Mask> builtStarts_{
      {in_.v, in_.k, swaps_, in_.seed, budget_}, index_, first_, best_, in_.progress};
};

}  // namespace brontevaskil::reduction_detail

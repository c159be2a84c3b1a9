#include "reduction/search/fixed_size_search.h"

#include <algorithm>
#include <atomic>
#include <bit>

#include "reduction/core/beside_helper.h"
#include "reduction/starts/small_covering.h"

namespace brontevaskil::reduction_detail {
namespace {

// Up to 20 numbers the draws fit the annealer's counts many times over and a move costs a
// few dozen counts; beyond, the whole-system search and the starts put together take over.
constexpr int kMostNumbers = 20;
constexpr int kMostPerBet = 8;

// Hot and long cycles: whole systems want them (bench/NOTES.md).
constexpr Cooling kCooling{1.0, 0.3, 100};

}  // namespace

bool FixedSizeSearchFits(int v, int k, int swaps) {
  return swaps >= 1 && swaps <= 2 && k > swaps + 1 && k <= kMostPerBet && v > k && v <= kMostNumbers;
}

FixedSizeOutcome FixedSizeSearch(int v, int k, int swaps, uint64_t seed, int64_t moves, size_t fewest,
                                 const std::function<bool()>& stopRequested,
                                 const std::function<void(size_t)>& onSmaller,
                                 const std::vector<uint32_t>& start) {
  FixedSizeOutcome outcome;
  if (!FixedSizeSearchFits(v, k, swaps)) return outcome;
  std::atomic<bool> stop{false};
  std::atomic<size_t> smallest{SIZE_MAX};
  // A search at the fewest bets possible ends; without a move budget the other ends too (with
  // one, it goes on, so that the result does not hang on which thread got there first).
  std::atomic<bool> reached[2] = {false, false};
  const auto heard = [&](int s, size_t bets) {
    size_t was = smallest.load();
    while (bets < was && !smallest.compare_exchange_weak(was, bets)) {
    }
    if (bets > fewest) return;
    reached[s].store(true);
    if (moves == 0) stop.store(true);
  };
  SmallCovering found[2];
  const auto request = [&](int s) {
    SmallCoveringRequest r{v, k, k - swaps, {}, seed + static_cast<uint64_t>(s), moves, k};
    r.cooling = kCooling;
    r.start = start;
    return r;
  };
  size_t shown = SIZE_MAX;
  const auto look = [&] {
    if (!stop.load() && stopRequested()) stop.store(true);
    const size_t now = smallest.load();
    if (now < shown && onSmaller) onSmaller(now);
    shown = std::min(shown, now);
    return stop.load() || reached[0].load();
  };
  RunBesideHelper(
      [&](bool onItsOwnThread) {
        const std::function<bool()> stopHere = [&] {
          if (!onItsOwnThread) look();
          return stop.load() || reached[1].load();
        };
        found[1] = FindSmallCovering(request(1), stopHere, [&](size_t bets) { heard(1, bets); });
      },
      [&] { found[0] = FindSmallCovering(request(0), look, [&](size_t bets) { heard(0, bets); }); },
      [&] { look(); });
  look();
  const int better = found[1].blocks.size() < found[0].blocks.size() ? 1 : 0;
  outcome.moves = found[0].moves + found[1].moves;
  for (const uint32_t block : found[better].blocks) {
    std::vector<int> bet;
    for (uint32_t m = block; m != 0; m &= m - 1) bet.push_back(std::countr_zero(m));
    outcome.bets.push_back(std::move(bet));
  }
  return outcome;
}

}  // namespace brontevaskil::reduction_detail

#include "reduction/starts/split_start.h"

#include <atomic>

#include "reduction/core/beside_helper.h"
#include "reduction/starts/small_covering.h"

namespace brontevaskil::reduction_detail {
namespace {

// Pair covers of a dozen numbers are tiny: these moves find the smallest known ones.
constexpr int64_t kPairCoverMoves = 200000;

// Triples of a side of `size` numbers (bit 0: its first) covering every pair inside each of its
// halves: the smallest of a few ways to halve it.
std::vector<uint32_t> PairCoverOfHalves(int size, uint64_t seed, const std::function<bool()>& stop) {
  std::vector<uint32_t> best;
  for (int first = size / 2 - 2; first <= size / 2 + 2; ++first) {
    const int second = size - first;
    if (first < 3 || second < 3) continue;
    const SmallCovering low = FindSmallCovering({first, 3, 2, {}, seed, kPairCoverMoves}, stop);
    const SmallCovering high = FindSmallCovering({second, 3, 2, {}, seed, kPairCoverMoves}, stop);
    if (!best.empty() && low.blocks.size() + high.blocks.size() >= best.size()) continue;
    best = low.blocks;
    for (uint32_t t : high.blocks) best.push_back(t << first);
  }
  return best;
}

}  // namespace

SplitStart BuildSplitStart(int v, uint64_t seed, int64_t movesPerSide,
                           const std::function<bool()>& stopRequested,
                           const std::function<void(size_t)>& onSmaller) {
  if (v < kSplitStartMinNumbers || v > kSplitStartMaxNumbers) return {};
  const int sizes[2] = {v / 2, v - v / 2};
  // The second side's sixes are searched for on a helper thread, which only the calling
  // thread tells to stop.
  std::atomic<bool> stop{false};
  std::atomic<size_t> sixes[2] = {0, 0};
  size_t products = 0;
  size_t shown = 0;
  const std::function<bool()> look = [&] {
    if (!stop.load() && stopRequested()) stop.store(true);
    const size_t a = sixes[0].load();
    const size_t b = sixes[1].load();
    if (a > 0 && b > 0 && onSmaller && products + a + b != shown) onSmaller(shown = products + a + b);
    return stop.load();
  };
  // a stop here still leaves full pair covers, so that the start stays whole
  const std::vector<uint32_t> pairs[2] = {PairCoverOfHalves(sizes[0], seed, look),
                                          PairCoverOfHalves(sizes[1], seed, look)};
  products = pairs[0].size() * pairs[1].size();
  SmallCovering found[2];
  auto search = [&](int side, const std::function<bool()>& stopHere) {
    found[side] =
        FindSmallCovering({sizes[side], 6, 4, pairs[side], seed + static_cast<uint64_t>(side), movesPerSide},
                          stopHere, [&](size_t blocks) { sixes[side].store(blocks); });
  };
  RunBesideHelper(
      [&](bool onItsOwnThread) { search(1, onItsOwnThread ? [&] { return stop.load(); } : look); },
      [&] { search(0, look); }, [&] { look(); });

  SplitStart start;
  start.moves = found[0].moves + found[1].moves;
  start.bets.reserve(products + found[0].blocks.size() + found[1].blocks.size());
  for (uint32_t t : pairs[0])
    for (uint32_t u : pairs[1]) start.bets.push_back(uint64_t{t} | uint64_t{u} << sizes[0]);
  for (uint32_t s : found[0].blocks) start.bets.push_back(s);
  for (uint32_t s : found[1].blocks) start.bets.push_back(uint64_t{s} << sizes[0]);
  return start;
}

}  // namespace brontevaskil::reduction_detail

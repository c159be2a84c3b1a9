#include "reduction/starts/small_covering.h"

#include <algorithm>
#include <bit>

#include "reduction/core/annealing.h"
#include "reduction/core/bet_mask.h"

namespace brontevaskil::reduction_detail {
namespace {

constexpr int kMaxPoints = 32;
constexpr int kMaxBlock = 8;
// required subsets counted: the counts take a few bytes each
constexpr uint64_t kMostSubsets = uint64_t{1} << 22;
// (t − 1)-subsets of a required subset: C(8, 4) at most
constexpr int kMostParts = 70;

// Position of a subset among all subsets of its size, ordered as numbers (colex).
uint32_t RankOf(uint32_t mask) {
  return static_cast<uint32_t>(ColexRank(uint64_t{mask}));
}

// Calls f(mask) for each subset of `t` of the points of `block`.
template <typename F>
void ForEachSubset(uint32_t block, int t, F&& f) {
  uint32_t points[kMaxPoints];
  int n = 0;
  for (uint32_t m = block; m != 0; m &= m - 1) points[n++] = m & (~m + 1);
  neighbour_walk::XorSubsets(points, n, t, 0, uint32_t{0}, f);
}

// Calls f(s | x) for each subset s of `t` points of `inside` and x of `r` points of `outside`.
template <typename F>
void ForEachPair(uint32_t inside, int t, uint32_t outside, int r, F&& f) {
  uint32_t points[kMaxPoints];
  int n = 0;
  for (uint32_t m = outside; m != 0; m &= m - 1) points[n++] = m & (~m + 1);
  ForEachSubset(inside, t, [&](uint32_t s) { neighbour_walk::XorSubsets(points, n, r, 0, s, f); });
}

class Covering {
 public:
  explicit Covering(const SmallCoveringRequest& r)
      : r_(r),
        p_(r.p == 0 ? r.t : r.p),
        all_(r.v == 32 ? ~uint32_t{0} : (uint32_t{1} << r.v) - 1),
        random_(r.seed) {
    const auto subsets = static_cast<uint32_t>(kBinomial.value[r.v][p_]);
    covers_.assign(subsets, 0);
    where_.assign(subsets, -1);
    required_.assign(subsets, 1);
    masks_.resize(subsets);
    // all subsets of p points in rank order: increasing masks with p bits
    uint32_t m = (uint32_t{1} << p_) - 1;
    for (uint32_t i = 0; i < subsets; ++i) {
      masks_[i] = m;
      bool exempt = false;
      for (uint32_t e : r.exempt) exempt = exempt || (m & e) == e;
      required_[i] = !exempt;
      if (!exempt) addUncovered(i);
      const uint32_t low = m & (~m + 1);
      const uint32_t ripple = m + low;
      m = ripple | (((m ^ ripple) >> 2) / low);
    }
  }

  // The blocks given, then blocks until every required subset is covered: each starts from
  // an uncovered subset and takes, one by one, the points that cover most uncovered subsets
  // with it.
  void greedy() {
    for (const uint32_t block : r_.start) {
      if ((block & ~all_) != 0 || std::popcount(block) != r_.k) continue;
      add(block);
      blocks_.push_back(block);
    }
    while (!uncovered_.empty()) {
      uint32_t block = masks_[uncovered_[pick(uncovered_.size())]];
      while (std::popcount(block) < r_.k) {
        int bestPoint = -1;
        int bestGain = -1;
        for (int p = 0; p < r_.v; ++p) {
          const uint32_t bit = uint32_t{1} << p;
          if (block & bit) continue;
          // the subsets the point brings to t shared points
          int gain = 0;
          ForEachPair(block, r_.t - 1, all_ & ~(block | bit), p_ - r_.t, [&](uint32_t s) {
            if (where_[RankOf(s | bit)] >= 0) ++gain;  // required, uncovered
          });
          if (gain > bestGain) {
            bestGain = gain;
            bestPoint = p;
          }
        }
        block |= uint32_t{1} << bestPoint;
      }
      add(block);
      blocks_.push_back(block);
    }
  }

  // Anneals, fewer blocks after each full cover; returns the smallest full cover met (the
  // greedy one when none smaller).
  SmallCovering anneal(const std::function<bool()>& stopRequested,
                       const std::function<void(size_t)>& onSmaller) {
    SmallCovering best{blocks_, 0};
    constexpr int64_t kMovesPerLook = 4096;
    indexAll();
    int64_t& move = best.moves;
    for (; (r_.moves == 0 || move < r_.moves) && blocks_.size() > 1; ++move) {
      if (move % kMovesPerLook == 0 && stopRequested()) break;
      if (uncovered_.empty()) {
        best.blocks = blocks_;
        if (onSmaller) onSmaller(blocks_.size());
        dropCheapest();
        reheat();
        continue;
      }
      step();
      if (cycle_.cool()) reheat();
    }
    if (uncovered_.empty() && blocks_.size() < best.blocks.size()) best.blocks = blocks_;
    return best;
  }

 private:
  size_t pick(size_t n) { return random_.pick(n); }
  uint32_t randomPoint(uint32_t m) { return static_cast<uint32_t>(random_.bit(uint64_t{m})); }

  void addUncovered(uint32_t rank) {
    where_[rank] = static_cast<int32_t>(uncovered_.size());
    uncovered_.push_back(rank);
  }
  void removeUncovered(uint32_t rank) {
    const int32_t at = where_[rank];
    where_[uncovered_.back()] = at;
    uncovered_[static_cast<size_t>(at)] = uncovered_.back();
    uncovered_.pop_back();
    where_[rank] = -1;
  }
  // Calls f(s) for each subset s of p points that shares at least t with `block`.
  template <typename F>
  void forEachMet(uint32_t block, F&& f) const {
    for (int in = r_.t; in <= p_; ++in) ForEachPair(block, in, all_ & ~block, p_ - in, f);
  }
  void add(uint32_t block) {
    forEachMet(block, [&](uint32_t s) {
      const uint32_t rank = RankOf(s);
      if (covers_[rank]++ == 0 && required_[rank]) removeUncovered(rank);
    });
  }
  void remove(uint32_t block) {
    forEachMet(block, [&](uint32_t s) {
      const uint32_t rank = RankOf(s);
      if (--covers_[rank] == 0 && required_[rank]) addUncovered(rank);
    });
  }

  // A block trades one of its points outside an uncovered subset for one of that subset's:
  // one sharing t − 1 of the subset's points when there is such a block, so that the subset
  // is covered, otherwise any.
  void step() {
    const uint32_t target = masks_[uncovered_[pick(uncovered_.size())]];
    uint32_t parts[kMostParts];
    int nParts = 0;
    size_t near = 0;
    ForEachSubset(target, r_.t - 1, [&](uint32_t s) {
      parts[nParts] = RankOf(s);
      near += holders_[parts[nParts++]].size();
    });
    size_t j = 0;
    uint32_t leaving = 0;
    uint32_t coming = 0;
    if (near > 0) {
      size_t at = pick(near);
      for (int i = 0;; ++i) {
        if (at < holders_[parts[i]].size()) {
          j = holders_[parts[i]][at];
          break;
        }
        at -= holders_[parts[i]].size();
      }
      // a lone missing point (always so when p = t) takes no random draw
      const uint32_t missing = target & ~blocks_[j];
      coming = std::popcount(missing) == 1 ? missing : randomPoint(missing);
      leaving = randomPoint(blocks_[j] & ~target);
    } else {
      j = pick(blocks_.size());
      const uint32_t out = blocks_[j] & ~target;
      const uint32_t in = target & ~blocks_[j];
      if (out == 0 || in == 0) return;
      leaving = randomPoint(out);
      coming = randomPoint(in);
    }
    const uint32_t from = blocks_[j];
    const int64_t delta = deltaOf(from, leaving, coming);
    if (cycle_.accepts(delta, random_)) {
      const uint32_t to = from ^ leaving ^ coming;
      unindex(j, from);
      remove(from);
      add(to);
      index(j, to);
      blocks_[j] = to;
    }
  }

  // The change in uncovered required subsets when `block` trades point `leaving` for `coming`:
  // only subsets sharing t − 1 points with the rest of the block and none with the others
  // outside it but one of the two change.
  int64_t deltaOf(uint32_t block, uint32_t leaving, uint32_t coming) const {
    int64_t delta = 0;
    ForEachPair(block & ~leaving, r_.t - 1, all_ & ~(block | coming), p_ - r_.t, [&](uint32_t s) {
      const uint32_t lost = RankOf(s | leaving);
      const uint32_t gained = RankOf(s | coming);
      delta += (required_[lost] && covers_[lost] == 1) ? 1 : 0;
      delta -= (required_[gained] && covers_[gained] == 0) ? 1 : 0;
    });
    return delta;
  }

  // holders_: for each subset of t − 1 points, the blocks holding it
  void index(size_t j, uint32_t block) {
    ForEachSubset(block, r_.t - 1,
                  [&](uint32_t s) { holders_[RankOf(s)].push_back(static_cast<int32_t>(j)); });
  }
  void unindex(size_t j, uint32_t block) {
    ForEachSubset(block, r_.t - 1, [&](uint32_t s) {
      std::vector<int32_t>& list = holders_[RankOf(s)];
      *std::find(list.begin(), list.end(), static_cast<int32_t>(j)) = list.back();
      list.pop_back();
    });
  }
  void indexAll() {
    holders_.assign(kBinomial.value[r_.v][r_.t - 1], {});
    for (size_t j = 0; j < blocks_.size(); ++j) index(j, blocks_[j]);
  }

  void dropCheapest() {
    size_t cheapest = 0;
    int fewest = -1;
    for (size_t j = 0; j < blocks_.size(); ++j) {
      int only = 0;
      forEachMet(blocks_[j], [&](uint32_t s) {
        const uint32_t rank = RankOf(s);
        if (covers_[rank] == 1 && required_[rank]) ++only;
      });
      if (fewest < 0 || only < fewest) {
        fewest = only;
        cheapest = j;
      }
    }
    remove(blocks_[cheapest]);
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(cheapest));
    indexAll();
  }

  void reheat() {
    const Cooling& c = r_.cooling;
    cycle_.reheat(c.start, c.end / c.start,
                  std::max<int64_t>(
                      1000, c.cyclePerChange * static_cast<int64_t>(blocks_.size()) * r_.k * (r_.v - r_.k)));
  }

  const SmallCoveringRequest& r_;
  const int p_;         // points per required subset
  const uint32_t all_;  // every point
  RandomPicks random_;
  std::vector<uint16_t> covers_;     // blocks holding each subset, by rank
  std::vector<int32_t> where_;       // place in uncovered_, −1 when covered or not required
  std::vector<char> required_;       // by rank: not exempt
  std::vector<uint32_t> masks_;      // the subsets, by rank
  std::vector<uint32_t> uncovered_;  // ranks of required subsets no block holds
  std::vector<uint32_t> blocks_;
  std::vector<std::vector<int32_t>> holders_;  // by rank of t − 1 points: blocks holding them
  CoolingCycle cycle_;
};

}  // namespace

SmallCovering FindSmallCovering(const SmallCoveringRequest& request,
                                const std::function<bool()>& stopRequested,
                                const std::function<void(size_t)>& onSmaller) {
  const int p = request.p == 0 ? request.t : request.p;
  if (request.v < 1 || request.v > kMaxPoints || request.t < 1 || request.k <= request.t ||
      request.k > std::min(request.v, kMaxBlock) || p < request.t || p > request.k ||
      kBinomial.value[request.v][p] > kMostSubsets || !(request.cooling.start > 0) ||
      !(request.cooling.end > 0) || request.cooling.cyclePerChange < 1)
    return {};
  Covering covering(request);
  covering.greedy();
  return covering.anneal(stopRequested, onSmaller);
}

}  // namespace brontevaskil::reduction_detail

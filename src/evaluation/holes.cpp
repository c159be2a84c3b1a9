// Two exact ways to find the holes, the cheaper one chosen for each check:
// - walking: every bet marks the draws it gives the level (the sets of m marked numbers that
//   share at least m − ℓ numbers with it) in a bit per draw; the holes are the draws left
//   unmarked. On 6/49 at n-2 a bet marks 13,804 draws, so 1,000 bets cost 14 M marks
//   instead of 14 M draws × 1,000 bets.
// - scanning: every draw is compared with the bets (bit masks) until one gives the level.
//   Cheaper when the draws are few (the filters kept few, or a small base).
// Holes are then grouped by comparing each with every bet, which only the holes need.
#include "evaluation/holes.h"

#include <algorithm>
#include <map>
#include <utility>

#include "model/combinatorics.h"
#include "model/system_positions.h"

namespace brontevaskil {

namespace {

// Grouping compares each hole with every bet; beyond this many comparisons the first holes
// alone are grouped (about a second of work).
constexpr uint64_t kGroupingWork = uint64_t{1} << 29;
// Largest draw space the walk keeps a bit for (256 MB).
constexpr uint64_t kMostWalkedDraws = uint64_t{1} << 31;

template <typename Mask>
Mask MaskOfPositions(const uint8_t* positions, int k) {
  Mask m = 0;
  for (int i = 0; i < k; ++i) m |= Mask{1} << (positions[i] - 1);
  return m;
}

// The m-subset of v positions with colexicographic rank `rank`.
template <typename Mask>
Mask ColexUnrank(uint64_t rank, int m, int v) {
  Mask out = 0;
  int c = v - 1;
  for (int i = m; i >= 1; --i) {
    while (kBinomial.value[c][i] > rank) --c;
    out |= Mask{1} << c;
    rank -= kBinomial.value[c][i];
    --c;
  }
  return out;
}

// Calls f(acc | bits of an r-subset of bits[start..n)) for every such subset.
template <typename Mask, typename F>
void ForEachUnion(const Mask* bits, int n, int r, int start, Mask acc, F& f) {
  if (r == 0) {
    f(acc);
    return;
  }
  for (int i = start; i <= n - r; ++i) ForEachUnion(bits, n, r - 1, i + 1, acc | bits[i], f);
}

// Every m-subset of the v positions that shares at least `required` positions with `bet`.
template <typename Mask, typename F>
void ForEachDrawReached(Mask bet, int v, int m, int required, F&& f) {
  Mask inside[128];
  Mask outside[128];
  int nIn = 0;
  int nOut = 0;
  for (int p = 0; p < v; ++p) {
    const Mask bit = Mask{1} << p;
    if (bet & bit)
      inside[nIn++] = bit;
    else
      outside[nOut++] = bit;
  }
  for (int j = std::max(required, 0); j <= std::min(m, nIn); ++j) {
    if (m - j > nOut) continue;
    auto addOutside = [&](Mask fromInside) { ForEachUnion(outside, nOut, m - j, 0, fromInside, f); };
    ForEachUnion(inside, nIn, j, 0, Mask{0}, addOutside);
  }
}

template <typename Mask>
class HoleCheck {
 public:
  HoleCheck(const HolesInput& in, const BetTable& positions, HolesResult& out, ProgressReporter& progress)
      : in_(in), out_(out), progress_(progress), v_(static_cast<int>(in.numberList.size())) {
    masks_.reserve(static_cast<size_t>(positions.count()));
    for (int32_t b = 1; b <= positions.count(); ++b)
      masks_.push_back(MaskOfPositions<Mask>(positions.bet(b), in.k));
    groupLimit_ = static_cast<int64_t>(kGroupingWork / std::max<uint64_t>(masks_.size(), 1));
  }

  // Returns false when stopped.
  bool run() {
    const int m = out_.hitsDrawn;
    const uint64_t space = kBinomial.value[v_][m];
    uint64_t perBet = 0;
    for (int j = std::max(out_.required, 0); j <= std::min(m, in_.k); ++j)
      perBet += kBinomial.value[in_.k][j] * kBinomial.value[v_ - in_.k][m - j];
    const double walkCost =
        static_cast<double>(masks_.size()) * static_cast<double>(perBet) + static_cast<double>(space) / 8.0;
    const double scanCost = static_cast<double>(out_.draws) * static_cast<double>(masks_.size());
    const bool walkable = space <= kMostWalkedDraws;
    if (walkable && (in_.strategy == HoleStrategy::Walk ||
                     (in_.strategy == HoleStrategy::Automatic && walkCost < scanCost)))
      return walk(space);
    return scan();
  }

 private:
  bool walk(uint64_t space) {
    std::vector<uint64_t> reached(static_cast<size_t>((space + 63) / 64), 0);
    const int m = out_.hitsDrawn;
    for (size_t b = 0; b < masks_.size(); ++b) {
      if (b % 64 == 0) {
        progress_.setProgress(static_cast<int>(70 * b / masks_.size()));
        if (progress_.checkpoint()) return false;
      }
      ForEachDrawReached(masks_[b], v_, m, out_.required, [&](Mask d) {
        const uint64_t rank = ColexRank(d);
        reached[rank / 64] |= uint64_t{1} << (rank % 64);
      });
    }
    if (in_.conditioned == nullptr) {
      for (size_t w = 0; w < reached.size(); ++w) {
        uint64_t missing = ~reached[w];
        if (w + 1 == reached.size() && space % 64 != 0) missing &= (uint64_t{1} << (space % 64)) - 1;
        for (; missing != 0; missing &= missing - 1) {
          const uint64_t rank = w * 64 + static_cast<uint64_t>(LowestBit(missing));
          if (!hole(ColexUnrank<Mask>(rank, m, v_))) return false;
        }
      }
      return true;
    }
    for (int32_t d = 1; d <= in_.conditioned->count(); ++d) {
      const Mask draw = MaskOfPositions<Mask>(in_.conditioned->bet(d), in_.k);
      const uint64_t rank = ColexRank(draw);
      if (!((reached[rank / 64] >> (rank % 64)) & 1) && !hole(draw)) return false;
    }
    return true;
  }

  bool scan() {
    const int64_t draws = out_.draws;
    for (int64_t d = 0; d < draws; ++d) {
      if (d % 300 == 0) {
        progress_.setProgress(static_cast<int>(100 * d / std::max<int64_t>(draws, 1)));
        if (progress_.checkpoint()) return false;
      }
      const Mask draw = in_.conditioned != nullptr
                            ? MaskOfPositions<Mask>(in_.conditioned->bet(static_cast<int32_t>(d + 1)), in_.k)
                            : ColexUnrank<Mask>(static_cast<uint64_t>(d), out_.hitsDrawn, v_);
      bool reached = false;
      for (const Mask bet : masks_)
        if (PopCount(bet & draw) >= out_.required) {
          reached = true;
          break;
        }
      if (!reached && !hole(draw)) return false;
    }
    return true;
  }

  // One more hole; groups it while the budget lasts. Returns false when stopped.
  bool hole(Mask draw) {
    ++out_.holes;
    if (out_.grouped >= groupLimit_) return true;
    if (++out_.grouped % 4096 == 0 && progress_.checkpoint()) return false;
    int best = -1;
    int closest = 0;
    size_t first = 0;
    for (size_t b = 0; b < masks_.size(); ++b) {
      const int hits = PopCount(masks_[b] & draw);
      if (hits > best) {
        best = hits;
        closest = 1;
        first = b;
      } else if (hits == best) {
        ++closest;
      }
    }
    HoleGroup& g = groups_[{best, std::min(closest, kHoleClosestCap)}];
    g.bestHits = best;
    g.closestBets = std::min(closest, kHoleClosestCap);
    ++g.holes;
    if (static_cast<int>(g.examples.size()) < in_.examplesPerGroup)
      g.examples.push_back({numbersOf(draw), numbersOf(masks_[first])});
    return true;
  }

  std::vector<uint8_t> numbersOf(Mask m) const {
    std::vector<uint8_t> numbers;
    for (; m != 0; m &= m - 1) numbers.push_back(in_.numberList[static_cast<size_t>(LowestBit(m))]);
    return numbers;
  }

 public:
  std::vector<HoleGroup> groups() const {
    std::vector<HoleGroup> list;
    for (const auto& [key, g] : groups_) list.push_back(g);
    std::sort(list.begin(), list.end(), [](const HoleGroup& a, const HoleGroup& b) {
      return a.bestHits != b.bestHits ? a.bestHits > b.bestHits : a.closestBets < b.closestBets;
    });
    return list;
  }

 private:
  const HolesInput& in_;
  HolesResult& out_;
  ProgressReporter& progress_;
  int v_;
  std::vector<Mask> masks_;
  int64_t groupLimit_ = 0;
  std::map<std::pair<int, int>, HoleGroup> groups_;
};

}  // namespace

HolesResult CountHoles(const HolesInput& in, ProgressReporter& progress) {
  HolesResult out;
  out.k = in.k;
  out.level = in.level;
  out.conditioned = in.conditioned != nullptr;
  const int v = static_cast<int>(in.numberList.size());
  out.marked = v;
  if (in.bets == nullptr || in.bets->count() == 0) {
    out.error = Message::catalog(MessageIcon::Error, "FPRINCIPAL0004", "ERROR: No hay apuestas generadas");
    return out;
  }
  if (in.k < 1 || in.k > BinomialTable::kMaxR || v < in.k || v > 90 || in.level < 0 || in.level > 4) {
    out.error = Message::fixed(MessageIcon::Error, "ERROR: La base no admite esta comprobación");
    return out;
  }
  out.hitsDrawn = in.conditioned != nullptr || in.hitsDrawn <= 0 ? in.k : std::min(in.hitsDrawn, in.k);
  out.required = out.hitsDrawn - in.level;
  const SystemPositions positions = ToSystemPositions(*in.bets, in.k, in.numberList);
  if (!positions.ok()) {
    out.error = positions.error;
    return out;
  }
  if (!positions.warning.empty()) out.warnings.push_back(positions.warning);
  out.bets = in.bets->count();
  if (in.conditioned != nullptr) {
    if (in.conditioned->count() > 0 && in.conditioned->width() != in.k) {
      out.error = Message::fixed(MessageIcon::Error, "ERROR: Los sorteos condicionados no son de K números");
      return out;
    }
    for (int32_t d = 1; d <= in.conditioned->count(); ++d)
      for (int i = 0; i < in.k; ++i)
        if (in.conditioned->bet(d)[i] < 1 || in.conditioned->bet(d)[i] > v) {
          out.error = Message::fixed(MessageIcon::Error, "ERROR: Sorteo condicionado fuera de la base");
          return out;
        }
    out.draws = in.conditioned->count();
  } else {
    out.draws = static_cast<int64_t>(kBinomial.value[v][out.hitsDrawn]);
  }
  if (out.required <= 0) return out;  // every draw reaches a level of no numbers
  auto check = [&](auto mask) {
    using Mask = decltype(mask);
    HoleCheck<Mask> c(in, positions.positions, out, progress);
    if (!c.run()) {
      out.stopped = true;
      return;
    }
    out.groups = c.groups();
  };
  if (v <= 64)
    check(uint64_t{0});
  else
    check(Mask128{0});
  progress.setProgress(100);
  return out;
}

}  // namespace brontevaskil

#include "reduction/starts/triple_split_start.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <functional>

#include "reduction/core/beside_helper.h"
#include "reduction/starts/affine_cover.h"
#include "reduction/starts/small_covering.h"
#include "reduction/starts/steiner_system.h"

namespace brontevaskil::reduction_detail {
namespace {

constexpr int kBetSize = 6;
constexpr int kLevel = 3;
// The small coverings work on at most 32 points.
constexpr int kMostInPart = 32;
// Moves per cover while the cuts are compared: enough to rank them.
constexpr int64_t kTrialMoves = 100000;
// The search from the affine near cover ranks only after more: on 27 numbers 99 bets after
// 100,000 moves (the built Steiner cover has 98), 94 after a million (under 2 s).
constexpr int64_t kAffineTrialMoves = 1000000;
// The fewest numbers of B searched from the affine near cover (see TrialCoverOfB).
constexpr int kLeastForAffine = 25;
// Sizes of A tried: around a dozen the covers of A and B balance best (21 bets on 24 numbers,
// 42 on 30); 22 takes the Steiner system.
constexpr int kSizesOfA[] = {11, 12, 13, 14, kSteinerPoints};

bool CutFits(int v, int a) {
  const int b = v - a;
  return a >= kBetSize && a <= kMostInPart && b >= 4 && b <= kMostInPart;
}

// The triples of B's b points (0..b−1, cut into three parts as equal as can be) that need no
// bet: those with one number in each part, or two in a part and one in the part before it.
std::vector<uint32_t> TriplesLeftOut(int b) {
  std::vector<int> part(static_cast<size_t>(b));
  for (int p = 0, first = 0; p < 3; ++p) {
    const int size = b / 3 + (p < b % 3 ? 1 : 0);
    for (int i = 0; i < size; ++i) part[static_cast<size_t>(first + i)] = p;
    first += size;
  }
  std::vector<uint32_t> out;
  for (int x = 0; x < b; ++x)
    for (int y = x + 1; y < b; ++y)
      for (int z = y + 1; z < b; ++z) {
        int in[3] = {0, 0, 0};
        ++in[part[static_cast<size_t>(x)]];
        ++in[part[static_cast<size_t>(y)]];
        ++in[part[static_cast<size_t>(z)]];
        bool needed = false;
        for (int p = 0; p < 3; ++p) needed = needed || in[p] == 3 || (in[p] == 2 && in[(p + 1) % 3] == 1);
        if (!needed) out.push_back((uint32_t{1} << x) | (uint32_t{1} << y) | (uint32_t{1} << z));
      }
  return out;
}

// How B is covered: its three parts searched, the Steiner system on its first 22 numbers and
// the rest (steiner_system.h) searched, or every four of B searched from the affine near
// cover (affine_cover.h).
enum class CoverKind { ThreeParts, SteinerAndRest, FromAffine };

struct Covers {
  std::vector<uint32_t> a, b;
  int64_t moves = 0;
  CoverKind kindOfB = CoverKind::ThreeParts;
  size_t size() const { return a.size() + b.size(); }
};

// The cover of A, the first a numbers, for one cut.
Covers CoverOfA(int a, uint64_t seed, int64_t moves, const std::function<bool()>& stop) {
  Covers c;
  if (a == kSteinerPoints) {
    c.a = SteinerSystem3622();
  } else {
    const SmallCovering found = FindSmallCovering({a, kBetSize, 3, {}, seed, moves}, stop);
    c.a = found.blocks;
    c.moves = found.moves;
  }
  return c;
}

// The triples of the first 22 numbers: the Steiner system holds them.
std::vector<uint32_t> TriplesOfSteinerPart() {
  std::vector<uint32_t> out;
  for (int x = 0; x < kSteinerPoints; ++x)
    for (int y = x + 1; y < kSteinerPoints; ++y)
      for (int z = y + 1; z < kSteinerPoints; ++z) out.push_back((1u << x) | (1u << y) | (1u << z));
  return out;
}

// The searches of B for "three of every four" run hotter than the small covers' default. The
// bets beside the Steiner system on 27 numbers: from 0.3 to 0.1 over a cycle per change they
// stayed at 22 (3 M moves), from 1 to 0.2 over three cycles they reached 19 in 8 to 22 s (four
// seeds; 21 built). From the affine near cover on 27 numbers (10 M moves): 96 and 89 bets.
constexpr Cooling kFoursCooling{1.0, 0.2, 3};

// Bets beside the Steiner system on B's first 22 numbers such that every four of B share three
// with a bet. The fours with three among the 22 need none; the others have two there and two
// of the few numbers left, or more of those.
SmallCovering RestBesideSteiner(int b, uint64_t seed, int64_t moves, const std::function<bool()>& stop) {
  return FindSmallCovering({b, kBetSize, 3, TriplesOfSteinerPart(), seed, moves, 4, kFoursCooling}, stop);
}

// Bets such that every four of B's b numbers share three with a bet, searched from the affine
// near cover.
SmallCovering FromAffineNearCover(int b, uint64_t seed, int64_t moves, const std::function<bool()>& stop) {
  SmallCoveringRequest request{b, kBetSize, 3, {}, seed, moves, 4, kFoursCooling};
  request.start = AffineNearCoverOfFours(b);
  return FindSmallCovering(request, stop);
}

// The cover of B, the other v − a numbers (from 0), for one cut, of the kind asked for,
// searched for `moves` moves.
Covers CoverOfB(int v, int a, CoverKind kind, uint64_t seed, int64_t moves,
                const std::function<bool()>& stop) {
  Covers c;
  c.kindOfB = kind;
  const int b = v - a;
  if (b < kBetSize) {
    c.b.push_back((uint32_t{1} << b) - 1);  // every number of B, filled up with numbers of A
  } else if (kind == CoverKind::ThreeParts) {
    const SmallCovering found = FindSmallCovering({b, kBetSize, 3, TriplesLeftOut(b), seed, moves}, stop);
    c.b = found.blocks;
    c.moves = found.moves;
  } else if (kind == CoverKind::FromAffine) {
    const SmallCovering found = FromAffineNearCover(b, seed, moves, stop);
    c.b = found.blocks;
    c.moves = found.moves;
  } else {
    const SmallCovering rest = RestBesideSteiner(b, seed, moves, stop);
    c.moves = rest.moves;
    c.b = SteinerSystem3622();
    c.b.insert(c.b.end(), rest.blocks.begin(), rest.blocks.end());
    std::vector<uint32_t> built = SteinerCoverOfFours(b);
    if (rest.blocks.empty() || built.size() <= c.b.size()) c.b = std::move(built);
  }
  return c;
}

// B's cover while the cuts are compared: the three parts with a few moves. When B has a few
// more than 22 numbers, the built Steiner cover too, and when A is the Steiner system and B
// has 25 to 27 numbers (47 to 49 in all) the rest beside the Steiner system searched for a few
// moves and the search from the affine near cover as well. The smallest is taken, the first
// on a tie. Elsewhere the affine search did not pay (bench/NOTES.md).
Covers TrialCoverOfB(int v, int a, uint64_t seed, const std::function<bool()>& stop) {
  Covers c = CoverOfB(v, a, CoverKind::ThreeParts, seed, kTrialMoves, stop);
  const auto takeIfSmaller = [&](Covers other) {
    c.moves += other.moves;
    if (!other.b.empty() && other.b.size() < c.b.size()) {
      c.b = std::move(other.b);
      c.kindOfB = other.kindOfB;
    }
  };
  std::vector<uint32_t> built = SteinerCoverOfFours(v - a);
  if (built.empty()) return c;
  if (a != kSteinerPoints || v - a < kLeastForAffine) {
    takeIfSmaller({{}, std::move(built), 0, CoverKind::SteinerAndRest});
    return c;
  }
  takeIfSmaller(CoverOfB(v, a, CoverKind::SteinerAndRest, seed, kTrialMoves, stop));
  takeIfSmaller(CoverOfB(v, a, CoverKind::FromAffine, seed, kAffineTrialMoves, stop));
  return c;
}

}  // namespace

bool TripleSplitStartFits(int v, int k, int level) {
  if (k != kBetSize || level != kLevel) return false;
  return std::any_of(std::begin(kSizesOfA), std::end(kSizesOfA), [&](int a) { return CutFits(v, a); });
}

TripleSplitStart BuildTripleSplitStart(int v, uint64_t seed, int64_t moves, size_t toBeat,
                                       const std::function<bool()>& stopRequested) {
  TripleSplitStart start;
  if (!TripleSplitStartFits(v, kBetSize, kLevel)) return start;
  int bestCut = 0;
  Covers best;
  for (const int a : kSizesOfA) {
    if (!CutFits(v, a)) continue;
    if (bestCut != 0 && stopRequested()) break;
    Covers trial = CoverOfA(a, seed, kTrialMoves, stopRequested);
    Covers ofB = TrialCoverOfB(v, a, seed, stopRequested);
    trial.b = std::move(ofB.b);
    trial.kindOfB = ofB.kindOfB;
    start.moves += trial.moves + ofB.moves;
    if (bestCut == 0 || trial.size() < best.size()) {
      bestCut = a;
      best = std::move(trial);
    }
  }
  // the best cut searched for longer, A here and B on a helper thread (both cores): the same
  // seeds pass the trial's covers on the way. A built cover of A needs no search: B is then
  // searched for here too, from another seed.
  if ((moves == 0 || moves > kTrialMoves) && best.size() < toBeat + toBeat / 5) {
    std::atomic<bool> stop{false};
    const std::function<bool()> look = [&] {
      if (!stop.load() && stopRequested()) stop.store(true);
      return stop.load();
    };
    Covers longer[2];
    RunBesideHelper(
        [&](bool onItsOwnThread) {
          // one after the other when alone
          longer[1] = CoverOfB(v, bestCut, best.kindOfB, seed, moves,
                               onItsOwnThread ? std::function<bool()>([&] { return stop.load(); }) : look);
        },
        [&] {
          longer[0] = bestCut == kSteinerPoints ? CoverOfB(v, bestCut, best.kindOfB, seed + 1, moves, look)
                                                : CoverOfA(bestCut, seed, moves, look);
        },
        [&] { look(); });
    start.moves += longer[0].moves + longer[1].moves;
    if (!longer[0].a.empty() && longer[0].a.size() <= best.a.size()) best.a = std::move(longer[0].a);
    for (Covers& c : longer)
      if (!c.b.empty() && c.b.size() <= best.b.size()) best.b = std::move(c.b);
  }
  const auto add = [&](uint32_t block, int first, int size) {
    std::vector<int> bet;
    for (uint32_t m = block; m != 0; m &= m - 1) bet.push_back(first + std::countr_zero(m));
    for (int p = 0; static_cast<int>(bet.size()) < kBetSize; ++p)
      if (p < first || p >= first + size) bet.push_back(p);
    start.bets.push_back(std::move(bet));
  };
  for (const uint32_t block : best.a) add(block, 0, bestCut);
  for (const uint32_t block : best.b) add(block, bestCut, v - bestCut);
  return start;
}

}  // namespace brontevaskil::reduction_detail

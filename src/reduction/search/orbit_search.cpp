#include "reduction/search/orbit_search.h"

#include <algorithm>
#include <atomic>

#include "reduction/core/annealing.h"
#include "reduction/core/beside_helper.h"
#include "reduction/core/bet_mask.h"
#include "reduction/search/permutation_group.h"

namespace brontevaskil::reduction_detail {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMostNumbers = 30;
constexpr int kMostPerBet = 8;
// The orbit lists take 4 bytes an entry: a group whose lists would pass this many entries is
// left out (a small group on 20 numbers at n-3).
constexpr uint64_t kMostEntries = uint64_t{1} << 25;
constexpr int64_t kMovesPerLook = 4096;

// The orbits of the bets of K of v numbers under a group, and for each orbit the orbits it
// covers: those holding a draw within the level of its first bet. Covering is the same for
// every bet of an orbit, so the relation is symmetric: an orbit's list is also the orbits that
// cover it.
class Orbits {
 public:
  Orbits(const PermutationGroup& group, int k, int swaps) : group_(group), k_(k), swaps_(swaps) {}

  // False when the lists would take too much memory.
  bool build() {
    const int v = group_.points();
    const uint64_t sets = kBinomial.value[v][k_];
    if (sets / group_.order() * NeighbourhoodSize(v, k_, swaps_) > kMostEntries) return false;
    orbitOf_.assign(sets, -1);
    uint32_t m = (uint32_t{1} << k_) - 1;
    for (uint64_t rank = 0; rank < sets; ++rank) {
      if (orbitOf_[rank] < 0) {
        const auto id = static_cast<int32_t>(first_.size());
        int32_t size = 0;
        for (size_t g = 0; g < group_.order(); ++g) {
          int32_t& of = orbitOf_[ColexRank(uint64_t{group_.apply(g, m)})];
          if (of < 0) {
            of = id;
            ++size;
          }
        }
        first_.push_back(m);
        size_.push_back(size);
      }
      const uint32_t low = m & (~m + 1);
      const uint32_t ripple = m + low;
      m = ripple | (((m ^ ripple) >> 2) / low);
    }
    std::vector<int32_t> seen(first_.size(), -1);
    start_.push_back(0);
    for (size_t o = 0; o < first_.size(); ++o) {
      ForEachNeighbour(first_[o], v, swaps_, [&](uint32_t w) {
        const int32_t j = orbitOf_[ColexRank(uint64_t{w})];
        if (seen[static_cast<size_t>(j)] == static_cast<int32_t>(o)) return;
        seen[static_cast<size_t>(j)] = static_cast<int32_t>(o);
        entries_.push_back(j);
      });
      start_.push_back(entries_.size());
    }
    std::vector<int32_t>().swap(orbitOf_);
    return true;
  }

  size_t count() const { return first_.size(); }
  int32_t size(int32_t o) const { return size_[static_cast<size_t>(o)]; }
  const int32_t* begin(int32_t o) const { return entries_.data() + start_[static_cast<size_t>(o)]; }
  const int32_t* end(int32_t o) const { return entries_.data() + start_[static_cast<size_t>(o) + 1]; }
  size_t listSize(int32_t o) const {
    return start_[static_cast<size_t>(o) + 1] - start_[static_cast<size_t>(o)];
  }
  double meanListSize() const { return static_cast<double>(entries_.size()) / static_cast<double>(count()); }

  // The bets of the orbits, ascending.
  std::vector<uint32_t> bets(const std::vector<int32_t>& orbits) const {
    std::vector<uint32_t> out;
    for (const int32_t o : orbits)
      for (size_t g = 0; g < group_.order(); ++g)
        out.push_back(group_.apply(g, first_[static_cast<size_t>(o)]));
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }

 private:
  const PermutationGroup& group_;
  const int k_;
  const int swaps_;
  std::vector<int32_t> orbitOf_;  // by colex rank, while building
  std::vector<uint32_t> first_;   // the first bet of each orbit
  std::vector<int32_t> size_;     // bets of each orbit
  std::vector<size_t> start_;     // where each orbit's list begins in entries_
  std::vector<int32_t> entries_;
};

// Simulated annealing over which orbits to take, as the searches over single bets do over
// bets: with b orbits it lowers the draws left uncovered (an orbit of draws weighs its size,
// judged at its first draw), and each time every draw is covered it records the system and
// gives up the orbit whose loss costs least per bet. A move takes an orbit covering an
// uncovered one in place of the cheaper of two chosen orbits; worse moves are taken now and
// then, at a temperature measured on the problem's own moves.
class OrbitAnnealer {
 public:
  OrbitAnnealer(const Orbits& orbits, uint64_t seed)
      : o_(orbits),
        random_(seed),
        cover_(orbits.count(), 0),
        xor_(orbits.count(), 0),
        only_(orbits.count(), 0),
        where_(orbits.count(), -1),
        slot_(orbits.count(), -1),
        stamp_(orbits.count(), 0) {
    for (size_t j = 0; j < orbits.count(); ++j) addUncovered(static_cast<int32_t>(j));
  }

  // Orbits, each covering the most uncovered draws per bet among those covering a random
  // uncovered orbit, until every draw is covered.
  void greedy() {
    while (!uncovered_.empty()) {
      const int32_t u = uncovered_[random_.pick(uncovered_.size())];
      int32_t best = -1;
      double bestScore = -1;
      for (const int32_t* c = o_.begin(u); c != o_.end(u); ++c) {
        const double score = static_cast<double>(gain(*c)) / o_.size(*c);
        if (score > bestScore) {
          bestScore = score;
          best = *c;
        }
      }
      add(best);
    }
  }

  bool covered() const { return uncovered_.empty(); }
  int64_t bets() const { return bets_; }
  const std::vector<int32_t>& chosen() const { return chosen_; }

  // Gives up the chosen orbit whose loss per bet is smallest, and starts a new cycle.
  void dropCheapest() {
    size_t cheapest = 0;
    for (size_t i = 1; i < chosen_.size(); ++i) {
      const int32_t a = chosen_[i];
      const int32_t b = chosen_[cheapest];
      if (only_[static_cast<size_t>(a)] * o_.size(b) < only_[static_cast<size_t>(b)] * o_.size(a))
        cheapest = i;
    }
    remove(chosen_[cheapest]);
    if (start_ > 0) reheat();
  }

  // One move; call only while not covered().
  void move() {
    if (start_ == 0) calibrate();
    int32_t in = 0;
    int32_t out = 0;
    if (propose(in, out)) {
      const int64_t delta = deltaOf(in, out);
      if (cycle_.accepts(delta, random_)) {
        remove(out);
        add(in);
      }
    }
    if (cycle_.cool()) reheat();
  }

 private:
  static constexpr double kStartShare = 0.6;
  static constexpr double kEndShare = 0.02;
  // Moves of a cycle per chosen orbit and orbit of its list.
  static constexpr double kCyclePerEntry = 10;
  static constexpr int kCalibrationMoves = 64;

  bool propose(int32_t& in, int32_t& out) {
    const int32_t u = uncovered_[random_.pick(uncovered_.size())];
    in = o_.begin(u)[random_.pick(o_.listSize(u))];
    if (slot_[static_cast<size_t>(in)] >= 0 || chosen_.empty()) return false;
    const int32_t a = chosen_[random_.pick(chosen_.size())];
    const int32_t b = chosen_[random_.pick(chosen_.size())];
    out = only_[static_cast<size_t>(b)] < only_[static_cast<size_t>(a)] ? b : a;
    return true;
  }

  // The uncovered weight `in` would cover; marks the orbits it covers.
  int64_t gain(int32_t in) {
    ++tick_;
    int64_t gained = 0;
    for (const int32_t* j = o_.begin(in); j != o_.end(in); ++j) {
      stamp_[static_cast<size_t>(*j)] = tick_;
      if (cover_[static_cast<size_t>(*j)] == 0) gained += o_.size(*j);
    }
    return gained;
  }
  // The weight lost by giving up `out` for `in`: covered by `out` alone, not by `in`.
  int64_t deltaOf(int32_t in, int32_t out) {
    const int64_t gained = gain(in);
    int64_t lost = 0;
    for (const int32_t* j = o_.begin(out); j != o_.end(out); ++j)
      if (cover_[static_cast<size_t>(*j)] == 1 && stamp_[static_cast<size_t>(*j)] != tick_)
        lost += o_.size(*j);
    return lost - gained;
  }

  void calibrate() {
    double sum = 0;
    int worse = 0;
    for (int i = 0; i < kCalibrationMoves; ++i) {
      int32_t in = 0;
      int32_t out = 0;
      if (!propose(in, out)) continue;
      const int64_t delta = deltaOf(in, out);
      if (delta > 0) {
        sum += static_cast<double>(delta);
        ++worse;
      }
    }
    start_ = worse > 0 ? std::max(0.05, kStartShare * sum / worse) : 1.0;
    reheat();
  }

  void reheat() {
    const auto length =
        static_cast<int64_t>(kCyclePerEntry * static_cast<double>(chosen_.size()) * o_.meanListSize());
    cycle_.reheat(start_, kEndShare, std::max<int64_t>(1000, length));
  }

  void addUncovered(int32_t j) {
    where_[static_cast<size_t>(j)] = static_cast<int32_t>(uncovered_.size());
    uncovered_.push_back(j);
  }
  void removeUncovered(int32_t j) {
    const int32_t at = where_[static_cast<size_t>(j)];
    where_[static_cast<size_t>(uncovered_.back())] = at;
    uncovered_[static_cast<size_t>(at)] = uncovered_.back();
    uncovered_.pop_back();
    where_[static_cast<size_t>(j)] = -1;
  }

  void add(int32_t o) {
    slot_[static_cast<size_t>(o)] = static_cast<int32_t>(chosen_.size());
    chosen_.push_back(o);
    bets_ += o_.size(o);
    for (const int32_t* p = o_.begin(o); p != o_.end(o); ++p) {
      const auto j = static_cast<size_t>(*p);
      const int32_t before = cover_[j]++;
      if (before == 0) {
        only_[static_cast<size_t>(o)] += o_.size(*p);
        removeUncovered(*p);
      } else if (before == 1) {
        only_[static_cast<size_t>(xor_[j])] -= o_.size(*p);
      }
      xor_[j] ^= o;
    }
  }
  void remove(int32_t o) {
    const auto at = static_cast<size_t>(slot_[static_cast<size_t>(o)]);
    slot_[static_cast<size_t>(chosen_.back())] = static_cast<int32_t>(at);
    chosen_[at] = chosen_.back();
    chosen_.pop_back();
    slot_[static_cast<size_t>(o)] = -1;
    bets_ -= o_.size(o);
    for (const int32_t* p = o_.begin(o); p != o_.end(o); ++p) {
      const auto j = static_cast<size_t>(*p);
      const int32_t after = --cover_[j];
      xor_[j] ^= o;
      if (after == 0) {
        only_[static_cast<size_t>(o)] -= o_.size(*p);
        addUncovered(*p);
      } else if (after == 1) {
        only_[static_cast<size_t>(xor_[j])] += o_.size(*p);
      }
    }
  }

  const Orbits& o_;
  RandomPicks random_;
  std::vector<int32_t> cover_;  // per orbit: chosen orbits covering it
  std::vector<int32_t> xor_;    // per orbit: XOR of the chosen orbits covering it
  std::vector<int64_t> only_;   // per chosen orbit: weight only it covers
  std::vector<int32_t> where_;  // per orbit: its place in uncovered_, −1 when covered
  std::vector<int32_t> slot_;   // per orbit: its place in chosen_, −1 when not chosen
  std::vector<int32_t> stamp_;  // per orbit: the last move whose incoming orbit covers it
  int32_t tick_ = 0;
  std::vector<int32_t> uncovered_;
  std::vector<int32_t> chosen_;
  int64_t bets_ = 0;
  double start_ = 0;  // 0: not measured yet
  CoolingCycle cycle_;
};

struct GroupResult {
  std::vector<uint32_t> bets;
  int64_t moves = 0;
};

// One group's search: the smallest full system of its orbits met.
GroupResult SearchGroup(const PermutationGroup& group, const OrbitSearchRequest& r, uint64_t seed,
                        int64_t moves, Clock::time_point until, const std::atomic<bool>& stop,
                        const std::function<bool()>& look) {
  GroupResult result;
  Orbits orbits(group, r.k, r.swaps);
  if (stop.load() || !orbits.build()) return result;
  OrbitAnnealer search(orbits, seed);
  search.greedy();
  std::vector<int32_t> best;
  int64_t bestBets = INT64_MAX;
  while (!stop.load(std::memory_order_relaxed)) {
    if (search.covered()) {
      if (search.bets() < bestBets) {
        best = search.chosen();
        bestBets = search.bets();
      }
      if (static_cast<size_t>(bestBets) <= r.fewest || search.chosen().size() <= 1) break;
      search.dropCheapest();
      continue;
    }
    if (moves > 0 && result.moves >= moves) break;
    search.move();
    if (++result.moves % kMovesPerLook == 0 && (Clock::now() >= until || look())) break;
  }
  result.bets = orbits.bets(best);
  return result;
}

std::atomic<bool> switchedOff{false};

}  // namespace

void SwitchOrbitSearchOffForBaseline(bool off) {
  switchedOff.store(off);
}

bool OrbitSearchFits(int v, int k, int swaps) {
  return !switchedOff.load() && swaps >= 1 && swaps <= 3 && k > swaps && k <= kMostPerBet && v > k &&
         v <= kMostNumbers;
}

OrbitSearchOutcome OrbitSearch(const OrbitSearchRequest& r, Clock::time_point deadline,
                               const std::function<bool()>& stopRequested,
                               const std::function<void(size_t)>& onSmaller) {
  OrbitSearchOutcome outcome;
  if (!OrbitSearchFits(r.v, r.k, r.swaps)) return outcome;
  const std::vector<PermutationGroup> groups =
      PermutationGroup::Tried(r.v, r.mostOrder == 0 ? SIZE_MAX : r.mostOrder);
  if (groups.empty()) return outcome;
  std::vector<GroupResult> found(groups.size());
  std::atomic<bool> stop{false};
  std::atomic<size_t> smallest{SIZE_MAX};
  size_t shown = SIZE_MAX;
  const auto look = [&] {
    if (!stop.load() && stopRequested()) stop.store(true);
    const size_t now = smallest.load();
    if (now < shown && onSmaller) onSmaller(now);
    shown = std::min(shown, now);
    return stop.load();
  };
  const int64_t movesEach =
      r.moves > 0 ? std::max<int64_t>(1, r.moves / static_cast<int64_t>(groups.size())) : 0;
  // the groups of one side, in order, each in an equal share of the time left
  const auto side = [&](size_t first, bool reporting) {
    const std::function<bool()> lookHere = [&] { return reporting ? look() : stop.load(); };
    for (size_t g = first; g < groups.size(); g += 2) {
      const size_t left = (groups.size() - g + 1) / 2;
      const Clock::time_point now = Clock::now();
      const Clock::time_point until = deadline == Clock::time_point::max()
                                          ? deadline
                                          : now + (deadline - now) / static_cast<int64_t>(left);
      found[g] = SearchGroup(groups[g], r, r.seed + g, movesEach, until, stop, lookHere);
      if (found[g].bets.empty()) continue;
      size_t was = smallest.load();
      while (found[g].bets.size() < was && !smallest.compare_exchange_weak(was, found[g].bets.size())) {
      }
    }
  };
  RunBesideHelper([&](bool onItsOwnThread) { side(1, !onItsOwnThread); }, [&] { side(0, true); },
                  [&] { look(); });
  look();
  for (size_t g = 0; g < groups.size(); ++g) {
    outcome.moves += found[g].moves;
    if (!found[g].bets.empty() && (outcome.bets.empty() || found[g].bets.size() < outcome.bets.size())) {
      outcome.bets = found[g].bets;
      outcome.group = groups[g].name();
    }
  }
  return outcome;
}

}  // namespace brontevaskil::reduction_detail

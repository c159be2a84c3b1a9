#include "evaluation/game_odds.h"

#include <algorithm>
#include <bit>
#include <map>

#include "evaluation/odds_tally.h"
#include "model/combinatorics.h"

// How the walk counts. Let U be the u numbers the bets use. A draw meets U in a subset S of m
// numbers, and every bet's hits are |bet ∩ S|; C(highest-u, K-m) draws of the numbers meet U
// in S. So the walk visits every S of at most K numbers of U once.
//
// For S it needs the bets by hits, h = 0..m. It keeps F(j) = Σ over T ⊆ S, |T| = j, of the
// number of bets holding T, which is Σ over bets of C(|bet ∩ S|, j); the bets by hits follow
// by binomial inversion: hits(h) = Σ_j (-1)^(j-h) C(j,h) F(j). The counts of bets holding T are
// one table over the subsets of U of size <= K, indexed by size and colex rank, filled once
// from the 2^K subsets of each bet. Going down from S to S + {e} (e above every number of S),
// the new subsets are the old ones with e added, whose colex rank grows by C(e, size): the
// walk never searches, and its cost is 2^(m-1) table reads per subset, whatever the bets.
//
// Extras that count (stars, key number) split the bets into classes by their own extra: the
// table keeps one count per class, and the walk one F per class. The draws of the extras
// fall into a few patterns (which classes get how many extras right), each weighed by how
// many draws of the extras give it; so a system played with one pair of stars costs one
// class and three patterns.
//
// A complementario c outside the drawn numbers turns a bet with 5 right into a 5+C when it is
// the bet's sixth number: those bets are T + {c} with T a 5-subset of S, one table read each.

namespace brontevaskil {

namespace {

class SubsetWalk {
 public:
  SubsetWalk(int u, int k, int highest, int classes, const std::vector<uint32_t>& holders,
             const std::vector<uint64_t>& offset, bool complementary, OddsTally& tally,
             ProgressReporter& progress)
      : u_(u),
        k_(k),
        highest_(highest),
        depth_(std::min(u, k)),
        classes_(classes),
        holders_(holders),
        offset_(offset),
        complementary_(complementary),
        tally_(tally),
        progress_(progress) {
    size_.assign(size_t{1} << depth_, 0);
    rank_.assign(size_t{1} << depth_, 0);
    for (int m = 0; m <= depth_; ++m) nodes_ += Binomial(u_, m);
    f_.assign(static_cast<size_t>((kMaxK + 1) * (kMaxK + 1) * classes_), 0);
    byClass_.assign(static_cast<size_t>((kMaxK + 1) * classes_), 0);
    for (int c = 0; c < classes_; ++c) f(0, 0)[c] = holders_[c];
  }

  bool run() {
    visit(0, 0);
    return !stopped_;
  }

 private:
  void visit(int m, int start) {
    score(m);
    if (++visited_ % 8192 == 0) {
      progress_.setProgress(static_cast<int>(visited_ * 100 / nodes_));
      if (progress_.checkpoint()) stopped_ = true;
    }
    if (m == depth_ || stopped_) return;
    const size_t half = size_t{1} << m;
    for (int e = start; e < u_ && !stopped_; ++e) {
      std::copy_n(f(m, 0), (m + 1) * classes_, f(m + 1, 0));
      std::fill_n(f(m + 1, m + 1), classes_, 0);
      for (size_t i = 0; i < half; ++i) {
        const int t = size_[i] + 1;
        const uint64_t r = rank_[i] + Binomial(e, t);
        size_[half + i] = static_cast<uint8_t>(t);
        rank_[half + i] = r;
        int64_t* into = f(m + 1, t);
        const uint32_t* from = &holders_[(offset_[t] + r) * static_cast<uint64_t>(classes_)];
        for (int c = 0; c < classes_; ++c) into[c] += from[c];
      }
      set_[m] = e;
      visit(m + 1, e + 1);
    }
  }

  void score(int m) {
    const uint64_t weight = Binomial(highest_ - u_, k_ - m);
    if (weight == 0) return;
    int64_t hits[kMaxK + 1] = {};
    std::fill(byClass_.begin(), byClass_.end(), 0);
    for (int c = 0; c < classes_; ++c) {
      int64_t* classHits = &byClass_[static_cast<size_t>(c * (kMaxK + 1))];
      for (int h = 0; h <= m; ++h) {
        int64_t sum = 0;
        for (int j = h; j <= m; ++j) {
          const int64_t term = static_cast<int64_t>(Binomial(j, h)) * f(m, j)[c];
          sum += (j - h) % 2 == 0 ? term : -term;
        }
        classHits[h] = sum;
        hits[h] += sum;
      }
    }
    if (classes_ > 1 || tally_.countsExtras()) {
      tally_.addExtrasSubset(hits, byClass_.data(), weight);
      return;
    }
    int fives = 0;
    if (complementary_ && hits[5] > 0) {
      // Each bet with 5 right misses exactly one of its numbers: once the complementarios
      // seen account for all of them, the others complete none.
      int64_t left = hits[5];
      for (int c = 0; c < u_ && left > 0; ++c) {
        if (std::find(set_, set_ + m, c) != set_ + m) continue;
        const int64_t n = fivePlusC(m, c);
        if (n > 0) fivePlusC_[fives++] = n;
        left -= n;
      }
    }
    tally_.addSubset(hits, weight, fivePlusC_, fives);
  }

  // Bets T + {c} with T five numbers of S (K = 6: S has 5 or 6 numbers).
  int64_t fivePlusC(int m, int c) const {
    int64_t total = 0;
    for (int skip = (m == 6 ? 0 : -1); skip < (m == 6 ? 6 : 0); ++skip) {
      uint64_t rank = 0;
      int pos = 1;
      bool placed = false;
      for (int i = 0; i < m; ++i) {
        if (i == skip) continue;
        if (!placed && c < set_[i]) {
          rank += Binomial(c, pos++);
          placed = true;
        }
        rank += Binomial(set_[i], pos++);
      }
      if (!placed) rank += Binomial(c, pos);
      total += holders_[offset_[6] + rank];  // one class: the extras do not count here
    }
    return total;
  }

  int64_t* f(int depth, int j) { return &f_[static_cast<size_t>((depth * (kMaxK + 1) + j) * classes_)]; }

  int u_, k_, highest_, depth_, classes_;
  const std::vector<uint32_t>& holders_;
  const std::vector<uint64_t>& offset_;
  bool complementary_;
  OddsTally& tally_;
  ProgressReporter& progress_;
  std::vector<uint8_t> size_;  // the subsets of S: size and colex rank
  std::vector<uint64_t> rank_;
  std::vector<int64_t> f_;        // F(j) of each class at each depth
  std::vector<int64_t> byClass_;  // bets by hits, per class, of the subset scored
  int set_[kMaxK] = {};
  int64_t fivePlusC_[128] = {};
  uint64_t nodes_ = 0;
  uint64_t visited_ = 0;
  bool stopped_ = false;
};

// The draws of the extras grouped by what they give each class of bets: for every pattern,
// the extras right of each class (one byte per class) and how many draws of the extras give it.
ExtraPatternTable ExtraPatterns(const GameOddsInput& in, const std::vector<uint8_t>& classValue) {
  const int first = in.extraFirst, pool = in.shape.extraPool, drawn = in.shape.extraDrawn;
  const int most = in.shape.extraHitsMax();
  std::map<std::vector<uint8_t>, uint64_t> patterns;
  std::vector<uint8_t> pattern(classValue.size());
  const auto add = [&](int a, int b) {  // b < 0: one extra drawn
    const auto right = [&](int v) { return v == a || v == b; };
    for (size_t c = 0; c < classValue.size(); ++c) {
      int s = right(classValue[c]) ? 1 : 0;
      if (in.sharedExtra != 0xFF && in.sharedExtra != classValue[c] && right(in.sharedExtra)) ++s;
      pattern[c] = static_cast<uint8_t>(std::min(s, most));
    }
    ++patterns[pattern];
  };
  for (int a = first; a < first + pool; ++a) {
    if (drawn == 1) add(a, -1);
    for (int b = a + 1; drawn == 2 && b < first + pool; ++b) add(a, b);
  }
  ExtraPatternTable table;
  for (const auto& [right, weight] : patterns) {
    table.right.insert(table.right.end(), right.begin(), right.end());
    table.weight.push_back(weight);
  }
  return table;
}

Message Refused(const std::string& why) {
  return Message::fixed(MessageIcon::Error, "ERROR: " + why);
}

}  // namespace

double GameOdds::expectedBets(size_t category) const {
  return static_cast<double>(static_cast<long double>(categories[category].betDraws) / draws);
}

uint64_t GameDraws(int highest, int k, const PrizeShape& shape) {
  uint64_t draws = Binomial(highest, k);
  if (shape.complementaryMode) draws *= static_cast<uint64_t>(highest - k);
  if (shape.withReintegro) draws *= 10;
  if (shape.extraHitsMax() > 0) draws *= Binomial(shape.extraPool, shape.extraDrawn);
  return draws;
}

GameOdds CalculateGameOdds(const GameOddsInput& in, ProgressReporter& progress) {
  GameOdds refused;
  const BetTable* bets = in.bets;
  if (bets == nullptr || bets->empty() || bets->width() != in.k || in.k < 1 || in.k > kMaxK ||
      in.highest <= in.k || in.highest > 90) {
    refused.error = Refused("no hay apuestas que evaluar en este juego");
    return refused;
  }
  if (in.shape.complementaryMode && in.k != 6) {
    refused.error = Refused("el complementario sólo se cuenta en juegos de 6 números");
    return refused;
  }
  if (in.shape.withReintegro &&
      (in.extras == nullptr || in.extras->size() < static_cast<size_t>(bets->count()))) {
    refused.error = Refused("faltan los reintegros de las apuestas");
    return refused;
  }
  // The numbers the bets use, in ascending order, and each number's place among them.
  std::array<int, 91> place{};
  place.fill(-1);
  for (int32_t b = 1; b <= bets->count(); ++b) {
    const uint8_t* bet = bets->bet(b);
    for (int i = 0; i < in.k; ++i) {
      if (bet[i] < 1 || bet[i] > in.highest || (i > 0 && bet[i] <= bet[i - 1])) {
        refused.error = Refused("la apuesta " + std::to_string(b) + " no es válida en este juego");
        return refused;
      }
      place[bet[i]] = 0;
    }
  }
  int u = 0;
  for (int n = 1; n <= in.highest; ++n)
    if (place[n] == 0) place[n] = u++;
  // Extras that count: the classes of bets by their own extra, and the patterns of the draws
  // of the extras.
  const int extraHitsMax = in.shape.extraHitsMax();
  std::array<int, 256> classOf{};
  std::vector<uint8_t> classValue{0};
  if (extraHitsMax > 0) {
    if (in.extras == nullptr || in.extras->size() < static_cast<size_t>(bets->count()) ||
        in.shape.extraDrawn < 1 || in.shape.extraDrawn > 2 || in.shape.extraPool < in.shape.extraDrawn ||
        in.shape.extraPool > kMaxExtra + 1) {
      refused.error = Refused("faltan los números extra de las apuestas");
      return refused;
    }
    classOf.fill(-1);
    classValue.clear();
    for (int32_t b = 0; b < bets->count(); ++b) {
      const uint8_t v = (*in.extras)[b];
      if (classOf[v] < 0) {
        classOf[v] = static_cast<int>(classValue.size());
        classValue.push_back(v);
      }
    }
  }
  const int classes = static_cast<int>(classValue.size());
  std::vector<uint64_t> offset(in.k + 2, 0);
  for (int j = 0; j <= in.k; ++j) offset[j + 1] = offset[j] + Binomial(u, j);
  if (offset[in.k + 1] * static_cast<uint64_t>(classes) > kMaxOddsSubsets) {
    refused.error = Refused("el sistema usa demasiados números para calcular sus probabilidades");
    return refused;
  }

  // How many bets of each class hold each subset of U: the 2^K subsets of every bet, each
  // rank built from the subset without its highest number.
  std::vector<uint32_t> holders(offset[in.k + 1] * static_cast<uint64_t>(classes), 0);
  const size_t subsets = size_t{1} << in.k;
  std::vector<uint8_t> size(subsets, 0);
  std::vector<uint64_t> rank(subsets, 0);
  std::array<int, kMaxK> pos{};
  std::array<int64_t, 10> digitBets{};
  for (int32_t b = 1; b <= bets->count(); ++b) {
    if (b % 4096 == 0 && progress.checkpoint()) {
      refused.stopped = true;
      return refused;
    }
    const uint8_t* bet = bets->bet(b);
    const uint64_t cls = extraHitsMax > 0 ? static_cast<uint64_t>(classOf[(*in.extras)[b - 1]]) : 0;
    for (int i = 0; i < in.k; ++i) pos[i] = place[bet[i]];
    ++holders[cls];
    for (size_t mask = 1; mask < subsets; ++mask) {
      const int top = std::bit_width(mask) - 1;
      const size_t rest = mask ^ (size_t{1} << top);
      size[mask] = static_cast<uint8_t>(size[rest] + 1);
      rank[mask] = rank[rest] + Binomial(pos[top], size[mask]);
      ++holders[(offset[size[mask]] + rank[mask]) * classes + cls];
    }
    if (in.shape.withReintegro && (*in.extras)[b - 1] <= 9) ++digitBets[(*in.extras)[b - 1]];
  }

  OddsTally tally(in.highest, in.k, in.shape, in.prizes, bets->count(), digitBets);
  if (extraHitsMax > 0) tally.setExtraPatterns(ExtraPatterns(in, classValue));
  SubsetWalk walk(u, in.k, in.highest, classes, holders, offset, in.shape.complementaryMode, tally, progress);
  if (!walk.run()) {
    refused.stopped = true;
    return refused;
  }
  progress.setProgress(100);
  return tally.finish();
}

}  // namespace brontevaskil

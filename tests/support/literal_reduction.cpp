/*
 * Reduces a table of conditioned bets by turning each bet into a 0/1 membership vector over the v
 * positions and choosing fewer bets that cover the rest at the clamped level; the chosen bets are
 * written back as numbers into a BetTable. The greedy strategy indexes the vectors by a binary key
 * and keeps a gain per key, meaning how many present bets a choice would newly cover. It
 * repeatedly takes the bet of highest gain and lowers the gains around what that bet covers. The
 * sequential strategy walks the bets in shuffled order and takes each one not yet covered. Both
 * strategies repeat in cycles with a new shuffle while the options ask for it, keep the smallest
 * count found, and stop at a progress checkpoint.
 */
#include "support/literal_reduction.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace brontevaskil::testing_literal {

namespace {

class Literal {
 public:
  Literal(const ReductionInputs& in, ReductionStrategy strategy) : in_(in), strategy_(strategy) {
    n_ = in.count;
    v_ = in.v;
    k_ = in.k;
    // A level can be at most k−1 and at most 4. For k = 3, a requested level of 5 becomes 2.
    level_ = std::clamp<int>(in.level, 0, std::min(4, k_ - 1));
    presence_.assign(static_cast<size_t>(n_) + 1, std::vector<uint8_t>(v_ + 1, 0));
    for (int32_t b = 1; b <= n_; ++b)
      for (int p = 1; p <= k_; ++p) presence_[b][in.conditioned.at(b, p)] = 1;
    order_.resize(n_ + 1);
    for (int32_t i = 1; i <= n_; ++i) order_[i] = i;
    // Starting one above the bet count lets the first finished cycle always count as the best.
    best_ = n_ + 1;
  }

  ReductionResult run() {
    if (n_ == 0) return {};
    // Reseeding here makes a run without the random option repeat the same results.
    in_.random.reset();
    in_.random.seed(1234);
    in_.progress.setProgress(0);
    in_.progress.setCycle(0);
    in_.progress.setBetCount(n_);
    if (strategy_ == ReductionStrategy::Greedy) {
      buildKeyIndex();
      greedy();
    } else {
      sequential();
    }
    in_.progress.setProgress(0);
    result_.cycles = static_cast<int64_t>(cycles_);
    return std::move(result_);
  }

 private:
  // ---- keys: the membership vector as a base-2 number, position 1 most significant, plus 1
  double keyOf(const std::vector<uint8_t>& vec) const {
    // For v = 4 and positions 1..4 = 1,0,1,0, the key is 1010 in binary, which is 10, plus 1,
    // giving 11. The largest key is 2^v, so keys run from 1 to 2^v.
    double key = 0;
    for (int p = 1; p <= v_; ++p) key = key * 2 + vec[p];
    return key + 1;
  }

  void buildKeyIndex() {
    direct_ = v_ <= 24;
    if (direct_) {
      // In direct mode the table is indexed by the key itself, with 2^v + 1 slots, and 1.0 marks a
      // key that some bet has. Duplicate bets share a slot and are counted in copies_.
      keyIndex_.assign((size_t{1} << v_) + 1, 0.0);
      gain_.assign(keyIndex_.size(), 0);
      copies_.assign(keyIndex_.size(), 0);
      for (int32_t b = 1; b <= n_; ++b) {
        const auto key = static_cast<size_t>(keyOf(presence_[b]));
        keyIndex_[key] = 1.0;
        ++copies_[key];
      }
    } else {
      // imported systems keep their order, so the keys are sorted for the halving search
      std::vector<double> keys;
      for (int32_t b = 1; b <= n_; ++b) keys.push_back(keyOf(presence_[b]));
      std::sort(keys.begin(), keys.end());
      keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
      keyIndex_.assign(keys.size() + 1, 0.0);
      std::copy(keys.begin(), keys.end(), keyIndex_.begin() + 1);
      gain_.assign(keyIndex_.size(), 0);
      copies_.assign(keyIndex_.size(), 0);
      for (int32_t b = 1; b <= n_; ++b) ++copies_[lookup(keyOf(presence_[b]))];
    }
  }

  int64_t lookup(double key) const {
    // In direct mode the returned index is the key. Otherwise it is the key's place in the sorted
    // list from index 1, and −1 means no bet has that vector.
    if (direct_) return keyIndex_[static_cast<size_t>(key)] == 1.0 ? static_cast<int64_t>(key) : -1;
    const int64_t size = static_cast<int64_t>(keyIndex_.size()) - 1;
    if (key > keyIndex_[size]) return -1;
    int64_t low = 1;
    int64_t high = size;
    while (low <= high) {
      // Rounding the midpoint is harmless because low and high still close in on the key. A key
      // below the first entry also ends with high < low and returns −1.
      const int64_t mid = static_cast<int64_t>(std::nearbyint((low + high) / 2.0));
      if (keyIndex_[mid] == key) return mid;
      if (keyIndex_[mid] > key)
        high = mid - 1;
      else
        low = mid + 1;
    }
    return -1;
  }

  // An index of −1 returns a shared spare counter, so updates for vectors no bet has need no
  // check.
  int32_t& gain(int64_t index) { return index < 0 ? gainAbsent_ : gain_[index]; }

  // ---- the neighbour enumeration of the greedy strategy
  template <typename F>
  void neighbours(const std::vector<uint8_t>& vec, F&& f) {
    std::vector<uint8_t> w = vec;
    // The vector itself comes first, so a bet always counts as covering itself.
    f(w);
    if (level_ >= 1) {
      for (int i = 1; i <= v_; ++i)
        for (int j = i + 1; j <= v_; ++j) {
          // Flipping two positions that differ swaps one held position for one not held. This
          // keeps k ones at distance 2.
          if (vec[i] == vec[j]) continue;
          w = vec;
          w[i] ^= 1;
          w[j] ^= 1;
          f(w);
        }
    }
    // Only level 2 adds the distance-4 vectors. Of all four-flips, just those that keep k ones are
    // passed on.
    if (level_ == 2) {
      for (int i = 1; i <= v_; ++i)
        for (int j = i + 1; j <= v_; ++j)
          for (int k = j + 1; k <= v_; ++k)
            for (int m = k + 1; m <= v_; ++m) {
              w = vec;
              w[i] ^= 1;
              w[j] ^= 1;
              w[k] ^= 1;
              w[m] ^= 1;
              int ones = 0;
              for (int p = 1; p <= v_; ++p) ones += w[p];
              if (ones == k_) f(w);
            }
    }
  }

  void shuffle() {
    if (in_.options.random) {
      in_.random.seedFromClock();
    } else {
      in_.random.reset();
      // Each cycle gets its own seed, so cycle order is reproducible without the random option.
      in_.random.seed(static_cast<uint64_t>(cycles_ + 1234));
    }
    for (int32_t i = 1; i <= n_; ++i) {
      // A draw below 1 gives r in 1..n.
      const auto r = static_cast<int32_t>(std::floor(in_.random.draw() * n_)) + 1;
      std::swap(order_[i], order_[r]);
    }
  }

  // Maps each held position p to numberList[p − 1] and reports the new best count.
  void rebuildReduced(const std::vector<int32_t>& chosen, double cycle) {
    BetTable table(k_, BetCoding::Number);
    for (const int32_t b : chosen) {
      std::vector<uint8_t> numbers;
      for (int p = 1; p <= v_; ++p)
        if (presence_[b][p]) numbers.push_back(in_.numberList[p - 1]);
      table.append(numbers.data());
    }
    result_.reduced = std::move(table);
    result_.count = static_cast<int32_t>(chosen.size());
    result_.cycleFound = static_cast<int64_t>(cycle);
    in_.progress.setBestFound(result_.count, static_cast<int64_t>(cycle));
  }

  // This uses integer division: 37 covered of 120 gives 30.
  int percent(int64_t covered) const { return static_cast<int>(covered * 100 / n_); }

  // ---- GreedyCoverReduction
  void greedy() {
    // This is the largest number of differing positions at which a vector is still covered. Level
    // 1 gives 2, which is one swap.
    const int d = 2 * level_;
    if (in_.allPresent) {
      int32_t closed = 1;
      // With every bet present, each gain is the full neighbourhood size. For example, k = 6, v =
      // 10 at level 1 gives 1 + 6·4 = 25.
      if (level_ >= 1) closed += k_ * (v_ - k_);
      if (level_ == 2) closed += (k_ * (k_ - 1) / 2) * ((v_ - k_) * (v_ - k_ - 1) / 2);
      for (size_t i = 0; i < gain_.size(); ++i)
        if (copies_[i] > 0) gain_[i] = closed;
    } else {
      in_.progress.setPhase(RunPhase::InitialGains);
      for (int32_t b = 1; b <= n_; ++b) {
        neighbours(presence_[b], [&](const std::vector<uint8_t>& w) {
          const int64_t idx = lookup(keyOf(w));
          if (idx >= 0) gain(idx) += 1;
        });
        if (b % 500 == 0) {
          in_.progress.setProgress(static_cast<int>(std::floor(static_cast<double>(b) / n_ * 100)));
          if (in_.progress.checkpoint()) {
            result_.stopped = true;
            return;
          }
        }
      }
      in_.progress.setCycle(0);
    }
    // Kept so that each new cycle starts from the untouched gains.
    const std::vector<int32_t> backup = gain_;
    const int32_t g0 = *std::max_element(gain_.begin(), gain_.end());
    shuffle();
    const EffectiveReductionOptions& o = in_.options;
    const int target = o.targetPercentage();
    while (true) {
      int32_t c = 0;
      int64_t covered = 0;
      // Gains only fall as bets are chosen, so the last chosen gain bounds every gain still left.
      int32_t bound = g0;
      int32_t s = 1;
      std::vector<int32_t> chosen;
      bool abandoned = false;
      while (true) {
        // a. select
        int32_t g = 0;
        int32_t choice = 0;
        while (true) {
          bool met = false;
          for (int32_t q = s; q <= n_; ++q) {
            const int32_t gq = gain(lookup(keyOf(presence_[order_[q]])));
            if (gq > g) {
              g = gq;
              choice = q;
            }
            // A bet that equals the bound cannot be beaten. It is taken at once, and the next scan
            // resumes just after it, rotating through the order.
            if (gq == bound) {
              choice = q;
              s = q + 1;
              met = true;
              break;
            }
          }
          // If a scan from the start finds nothing at the bound, the highest gain seen is taken.
          // If the scan began mid-order, it retries from the start with a bound one lower.
          if (met || s == 1) break;
          s = 1;
          bound -= 1;
          g -= 1;
        }
        // No bet has a positive gain left, so everything reachable is covered.
        if (choice == 0) break;
        const int32_t b = order_[choice];
        const int32_t chosenGain = gain(lookup(keyOf(presence_[b])));
        bound = chosenGain;
        covered += chosenGain;
        const std::vector<uint8_t> work = presence_[b];
        // b.
        c += 1;
        // A cycle that reaches the best count can no longer beat it, so it is abandoned.
        if (c >= best_) {
          abandoned = true;
          break;
        }
        // c. cover
        if (level_ == 0) {
          const int64_t idx = lookup(keyOf(work));
          // At level 0 a bet covers only its own vector and that vector's duplicates.
          gain(idx) -= copies_[idx];
        } else {
          neighbours(work, [&](const std::vector<uint8_t>& w) {
            const int64_t wi = lookup(keyOf(w));
            if (wi < 0) return;
            // A vector within d of an earlier choice is already covered. Its effect on the gains
            // was removed then, so it is not subtracted again.
            for (const int32_t x : chosen) {
              int diff = 0;
              for (int p = 1; p <= v_; ++p) diff += presence_[x][p] != w[p];
              if (diff <= d) return;
            }
            const int32_t wc = copies_[wi];
            // Every vector that could have covered w, w itself included, loses w's copies from its
            // gain.
            neighbours(w, [&](const std::vector<uint8_t>& u) {
              const int64_t ui = lookup(keyOf(u));
              if (ui >= 0) gain(ui) -= wc;
            });
          });
        }
        // d.
        chosen.push_back(b);
        // e.
        const int pct = percent(covered);
        in_.progress.setProgress(pct);
        // Stopping here keeps the result of the previous best cycle, not this unfinished one.
        if (in_.progress.checkpoint()) {
          result_.stopped = true;
          return;
        }
        // f.
        bool goOn;
        if (!o.betsMode || o.exact)
          goOn = pct < target;
        else
          goOn = pct < 100 && (o.cycles || c != o.bets);
        if (!goOn) break;
      }
      cycles_ += 1;
      in_.progress.setCycle(static_cast<int64_t>(cycles_));
      if (!abandoned && c < best_) {
        best_ = c;
        rebuildReduced(chosen, cycles_);
        // One bet cannot be improved on. A count within the requested bets ends the search as
        // well.
        if (c == 1 || (o.betsMode && !o.exact && c <= o.bets)) return;
      }
      if (!o.cycles) return;
      // The saved gains are restored before the next cycle.
      gain_ = backup;
      shuffle();
    }
  }

  // ---- SequentialCoverReduction
  void sequential() {
    const EffectiveReductionOptions& o = in_.options;
    const int target = o.targetPercentage();
    const int t = level_;
    while (true) {
      std::vector<uint8_t> coveredFlag(n_ + 1, 0);
      int64_t covered = 0;
      int32_t i = 0;
      int pct = 0;
      std::vector<int32_t> chosen;
      if (in_.progress.checkpoint()) {
        result_.stopped = true;
        return;
      }
      bool abandoned = false;
      for (int32_t q = 1; q <= n_; ++q) {
        if (q % 100 == 0) {
          in_.progress.setProgress(pct);
          if (in_.progress.checkpoint()) {
            result_.stopped = true;
            return;
          }
        }
        const int32_t b = order_[q];
        if (coveredFlag[b]) continue;
        coveredFlag[b] = 1;
        covered += 1;
        i += 1;
        // The sequential strategy abandons a cycle only once it passes the best count, unlike the
        // greedy strategy's check at equality.
        if (i > best_) {
          abandoned = true;
          break;
        }
        chosen.push_back(b);
        for (int32_t j = 1; j <= n_; ++j) {
          if (coveredFlag[j]) continue;
          int shared = 0;
          // Counts equal pairs between the two bets. Bets without repeated numbers thus get the
          // size of their overlap, so at k = 6 and level 3 they must share 3.
          for (int x = 1; x <= k_; ++x)
            for (int y = 1; y <= k_; ++y) shared += in_.conditioned.at(b, x) == in_.conditioned.at(j, y);
          if (shared >= k_ - t) {
            coveredFlag[j] = 1;
            covered += 1;
          }
        }
        pct = percent(covered);
        if (!o.betsMode && pct >= target) break;
        if (o.betsMode && i == o.bets && !o.cycles) break;
      }
      if (!abandoned && i < best_) {
        rebuildReduced(chosen, cycles_ + 1);
        best_ = i;
        // In percentage mode without cycles the first result is final, and cycles_ still counts
        // the cycle that produced it.
        if ((!o.betsMode && !o.cycles) || i == 1 || (o.betsMode && !o.exact && i <= o.bets)) {
          cycles_ += 1;
          return;
        }
      }
      cycles_ += 1;
      in_.progress.setCycle(static_cast<int64_t>(cycles_));
      in_.progress.setProgress(0);
      shuffle();
    }
  }

  const ReductionInputs& in_;
  ReductionStrategy strategy_;
  int32_t n_;
  int v_;
  int k_;
  int level_;
  std::vector<std::vector<uint8_t>> presence_;
  bool direct_ = true;
  std::vector<double> keyIndex_;
  std::vector<int32_t> gain_;
  std::vector<int32_t> copies_;
  // The spare counter that gain() returns for a missing vector.
  int32_t gainAbsent_ = 0;
  // A 1-based permutation of the bet numbers that the shuffle reorders.
  std::vector<int32_t> order_;
  int32_t best_;
  // Counts finished cycles and is reported as an integer.
  double cycles_ = 0;
  ReductionResult result_;
};

}  // namespace

ReductionResult LiteralReduction(const ReductionInputs& in, ReductionStrategy strategy) {
  return Literal(in, strategy).run();
}

}  // namespace brontevaskil::testing_literal

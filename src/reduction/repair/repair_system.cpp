// The greedy choice weighs, for a few draws still missed (picked at random from the seed),
// every draw around them as the bet to add, and takes the one that reaches most missed
// draws: any bet that reaches a missed draw is around it, so each bet added reaches at least
// one, and the best of those around a few missed draws is close to the best of all. The
// search then looks at every pair of added bets: without both, the draws that only they
// reached must all lie around one bet, which then replaces the two. Old bets never move.
#include "reduction/repair/repair_system.h"

#include <chrono>
#include <vector>

#include "reduction/core/annealing.h"
#include "reduction/repair/draw_cover.h"

namespace brontevaskil {

using namespace reduction_detail;

namespace {

constexpr int kTargets = 4;

bool ValidPositions(const BetTable& table, int32_t count, int v, int k) {
  if (count > 0 && table.width() != k) return false;
  for (int32_t b = 1; b <= count; ++b) {
    const uint8_t* p = table.bet(b);
    for (int i = 0; i < k; ++i)
      if (p[i] < 1 || p[i] > v || (i > 0 && p[i] <= p[i - 1])) return false;
  }
  return true;
}

template <typename Mask>
class Mender {
 public:
  explicit Mender(const RepairInputs& in)
      : in_(in), cover_(in.draws, in.v, in.k, in.level), random_(in.seed) {}

  bool run(RepairResult& out) {
    if (!cover_.build(in_.drawCount, in_.progress, out.error)) {
      out.stopped = out.error.empty();
      return false;
    }
    for (int32_t b = 1; b <= in_.system.count(); ++b)
      cover_.add(MaskOfBet<Mask>(in_.system.bet(b), in_.k), +1);
    out.holesBefore = cover_.uncoveredWeight();
    if (out.holesBefore == 0) {
      out.nothingToMend = true;
      return true;
    }
    const int64_t holes = out.holesBefore;
    while (cover_.uncoveredWeight() > 0) {
      in_.progress.setProgress(static_cast<int>(80 * (holes - cover_.uncoveredWeight()) / holes));
      if (in_.progress.checkpoint()) return false;
      addBest();
    }
    out.greedyCount = static_cast<int32_t>(added_.size());
    if (!search()) return false;
    out.added = BetTable(in_.k, BetCoding::Index);
    out.added.reserve(static_cast<int32_t>(added_.size()));
    for (const Mask m : added_) {
      uint8_t positions[BinomialTable::kMaxR];
      int i = 0;
      for (Mask x = m; x != 0; x &= x - 1) positions[i++] = static_cast<uint8_t>(LowestBit(x) + 1);
      out.added.append(positions);
    }
    out.addedCount = static_cast<int32_t>(added_.size());
    return true;
  }

 private:
  void addBest() {
    const std::vector<int32_t>& missed = cover_.uncovered();
    Mask best = 0;
    int64_t bestGain = -1;
    for (int t = 0; t < kTargets; ++t) {
      const int32_t target = missed[random_.pick(missed.size())];
      cover_.forEachDrawAround(cover_.maskOf(target), [&](int32_t, Mask w) {
        const int64_t g = cover_.gain(w);
        if (g > bestGain) {
          bestGain = g;
          best = w;
        }
      });
    }
    cover_.add(best, +1);
    added_.push_back(best);
  }

  // Trades two added bets for one, or drops one, until no trade is left or the time is up.
  bool search() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto timeUp = [&] {
      return in_.seconds > 0 && std::chrono::duration<double>(Clock::now() - start).count() >= in_.seconds;
    };
    int64_t tried = 0;
    for (bool better = true; better && !timeUp();) {
      better = false;
      for (size_t i = added_.size(); i-- > 0;)
        if (cover_.redundant(added_[i])) {
          cover_.add(added_[i], -1);
          added_.erase(added_.begin() + static_cast<std::ptrdiff_t>(i));
          better = true;
        }
      refreshPrivates();
      for (size_t i = 0; i < added_.size(); ++i) {
        for (size_t j = i + 1; j < added_.size();) {
          if (++tried % 64 == 0) {
            if (in_.progress.checkpoint()) return false;
            if (timeUp()) return true;
          }
          if (compatible(i, j) && tradeTwoForOne(i, j)) {
            better = true;
            refreshPrivates();
          } else {
            ++j;
          }
        }
      }
    }
    return true;
  }

  // A few draws that only each added bet reaches.
  void refreshPrivates() {
    privates_.assign(added_.size(), {});
    for (size_t i = 0; i < added_.size(); ++i)
      cover_.forEachDrawAround(added_[i], [&](int32_t key, Mask w) {
        if (privates_[i].size() < kPrivates && cover_.reachedBy(key) == 1) privates_[i].push_back(w);
      });
  }

  // One bet reaching a draw only bet i reaches and one only bet j reaches shares at least
  // K − ℓ numbers with each, so those draws share at least K − 2ℓ: pairs that fail this
  // cannot be traded for one bet, and most pairs fail it.
  bool compatible(size_t i, size_t j) const {
    const int shared = in_.k - 2 * in_.level;
    for (const Mask u : privates_[i])
      for (const Mask w : privates_[j])
        if (PopCount(u & w) < shared) return false;
    return true;
  }

  bool tradeTwoForOne(size_t i, size_t j) {
    cover_.add(added_[i], -1);
    cover_.add(added_[j], -1);
    const std::vector<int32_t>& missed = cover_.uncovered();
    const int shared = in_.k - in_.level;
    Mask found = 0;
    bool ok = false;
    if (!missed.empty()) {
      missedMasks_.clear();
      for (const int32_t w : missed) missedMasks_.push_back(cover_.maskOf(w));
      cover_.forEachDrawAround(missedMasks_.front(), [&](int32_t, Mask c) {
        if (ok) return;
        for (const Mask u : missedMasks_)
          if (PopCount(u & c) < shared) return;
        ok = true;
        found = c;
      });
    }
    if (!ok) {
      cover_.add(added_[i], +1);
      cover_.add(added_[j], +1);
      return false;
    }
    cover_.add(found, +1);
    added_[i] = found;
    added_.erase(added_.begin() + static_cast<std::ptrdiff_t>(j));
    return true;
  }

  const RepairInputs& in_;
  DrawCover<Mask> cover_;
  RandomPicks random_;
  std::vector<Mask> added_;
  std::vector<Mask> missedMasks_;
  static constexpr size_t kPrivates = 4;
  std::vector<std::vector<Mask>> privates_;
};

}  // namespace

Message NothingToMendMessage() {
  return Message::fixed(MessageIcon::Information,
                        "El sistema ya cumple la garantía en todos los sorteos: no hay nada que reparar.");
}

RepairResult RepairSystem(const RepairInputs& in) {
  RepairResult out;
  out.added = BetTable(in.k, BetCoding::Index);
  if (in.v < in.k || in.v > 90 || in.k < 1 || in.k > BinomialTable::kMaxR || in.level < 0 ||
      in.level >= in.k || !ValidPositions(in.draws, in.drawCount, in.v, in.k) ||
      !ValidPositions(in.system, in.system.count(), in.v, in.k)) {
    out.error = Message::fixed(MessageIcon::Error, "ERROR: Las apuestas no son de esta base");
    return out;
  }
  const bool done = in.v <= 64 ? Mender<uint64_t>(in).run(out) : Mender<Mask128>(in).run(out);
  if (!done && out.error.empty()) out.stopped = true;
  if (!done) {
    out.added.clear();
    out.addedCount = 0;
  }
  in.progress.setProgress(100);
  return out;
}

}  // namespace brontevaskil

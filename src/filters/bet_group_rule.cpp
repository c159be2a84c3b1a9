// GRUPOSDEAPUESTAS: a candidate must match between the group's minimum and maximum of the
// group's reference bets, a reference bet matching when the candidate's hits with it lie in
// the bet's own range. Bets are 64/128-bit number masks, so the hits are one popcount.
#include <algorithm>
#include <bit>
#include <vector>

#include "filters/filter_rules.h"

namespace brontevaskil {

namespace {

inline constexpr int32_t kGroupBetCheckpointInterval = 600;
// Counting stops once the maximum is exceeded; this is how often that is looked at.
inline constexpr int32_t kEarlyStopStride = 32;
inline constexpr int kMaxMaskNumber = 90;

struct NumberMask {
  uint64_t low = 0;   // numbers 1..63
  uint64_t high = 0;  // numbers 64..127
};

// The group's reference bets as masks, with their hit ranges. Numbers outside 1..90 (a text
// file may hold "00" or "95") are never in a candidate, so they are left out of the masks.
struct PreparedGroup {
  std::vector<uint64_t> low, high;
  std::vector<uint8_t> minimum, maximum;
  // A bet naming a number twice counts it twice: such groups take the slow path.
  bool repeatedNumbers = false;
  std::vector<std::array<uint8_t, 6>> numbers;
  int32_t count = 0;
};

PreparedGroup Prepare(const BetGroup& group) {
  PreparedGroup p;
  p.count = std::clamp<int32_t>(group.betCount, 0, static_cast<int32_t>(group.bets.size()));
  p.low.resize(p.count);
  p.high.resize(p.count);
  p.minimum.resize(p.count);
  p.maximum.resize(p.count);
  p.numbers.resize(p.count);
  for (int32_t i = 0; i < p.count; ++i) {
    const GroupBet& bet = group.bets[i];
    p.minimum[i] = bet.minimumHits;
    p.maximum[i] = bet.maximumHits;
    p.numbers[i] = bet.numbers;
    NumberMask mask;
    for (uint8_t n : bet.numbers) {
      if (n < 1 || n > kMaxMaskNumber) continue;
      uint64_t& word = n < 64 ? mask.low : mask.high;
      const uint64_t bit = uint64_t{1} << (n % 64);
      if (word & bit) p.repeatedNumbers = true;
      word |= bit;
    }
    p.low[i] = mask.low;
    p.high[i] = mask.high;
  }
  return p;
}

// Counts the candidate's matched bets, stopping once the count exceeds `maxMatches`, and
// yields before every 600th group bet it reaches. `hitsOf(i)` gives the hits with bet i.
template <typename HitsOf>
int32_t CountMatches(const PreparedGroup& g, int32_t maxMatches, ProgressReporter& progress,
                     HitsOf&& hitsOf) {
  int32_t matches = 0;
  int32_t i = 0;  // bet i + 1 is next
  while (i < g.count) {
    // bets up to the next multiple of 600, in strides that look at the maximum
    const int32_t nextYield = ((i + 1) / kGroupBetCheckpointInterval + 1) * kGroupBetCheckpointInterval;
    const int32_t end = std::min(g.count, nextYield - 1);
    while (i < end) {
      const int32_t strideEnd = std::min(end, i + kEarlyStopStride);
      for (; i < strideEnd; ++i) {
        const int hits = hitsOf(i);
        matches += (hits >= g.minimum[i]) & (hits <= g.maximum[i]);
      }
      if (matches > maxMatches) return matches;
    }
    if (i < g.count) progress.checkpoint();  // a turn for the window; the stop is looked at per candidate
  }
  return matches;
}

}  // namespace

int32_t RuleGruposDeApuestas(RuleContext& ctx, const FilterSettings& s) {
  if (ctx.k != 6) return 0;
  const int k = ctx.k;
  // The candidate's mask per stored value.
  std::array<NumberMask, 256> valueMask{};
  bool onlyLowNumbers = true;
  for (int v = 0; v < 256; ++v) {
    const int n = ctx.number[v];
    if (n < 1 || n > kMaxMaskNumber) continue;
    (n < 64 ? valueMask[v].low : valueMask[v].high) = uint64_t{1} << (n % 64);
    if (n >= 64) onlyLowNumbers = false;
  }
  int32_t marked = 0;
  for (const BetGroup& group : s.gruposDeApuestas) {
    if (!group.inUse()) continue;
    const PreparedGroup g = Prepare(group);
    const int32_t minMatches = group.aciertosMinimoGRUPOSdeAPUESTAS;
    const int32_t maxMatches = group.aciertosMaximoGRUPOSdeAPUESTAS;
    ProgressReporter& progress = *ctx.progress;
    auto verdict = [&](int32_t matches) { return matches < minMatches || matches > maxMatches; };
    if (g.repeatedNumbers) {
      marked += ScanBets(ctx, [&](const uint8_t* bet) {
        NumberMask c;
        for (int i = 0; i < k; ++i) c.low |= valueMask[bet[i]].low, c.high |= valueMask[bet[i]].high;
        return verdict(CountMatches(g, maxMatches, progress, [&](int32_t i) {
          int hits = 0;
          for (uint8_t n : g.numbers[i]) {
            if (n < 1 || n > kMaxMaskNumber) continue;
            hits += static_cast<int>(((n < 64 ? c.low : c.high) >> (n % 64)) & 1);
          }
          return hits;
        }));
      });
    } else if (onlyLowNumbers) {
      const uint64_t* low = g.low.data();
      marked += ScanBets(ctx, [&](const uint8_t* bet) {
        uint64_t c = 0;
        for (int i = 0; i < k; ++i) c |= valueMask[bet[i]].low;
        return verdict(
            CountMatches(g, maxMatches, progress, [&](int32_t i) { return std::popcount(c & low[i]); }));
      });
    } else {
      const uint64_t* low = g.low.data();
      const uint64_t* high = g.high.data();
      marked += ScanBets(ctx, [&](const uint8_t* bet) {
        NumberMask c;
        for (int i = 0; i < k; ++i) c.low |= valueMask[bet[i]].low, c.high |= valueMask[bet[i]].high;
        return verdict(CountMatches(g, maxMatches, progress, [&](int32_t i) {
          return std::popcount(c.low & low[i]) + std::popcount(c.high & high[i]);
        }));
      });
    }
    if (ctx.stopped) return 0;
  }
  return marked;
}

}  // namespace brontevaskil

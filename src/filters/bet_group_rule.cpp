// GRUPOSDEAPUESTAS: a candidate must match between the group's minimum and maximum of the
// group's reference bets, a reference bet matching when the candidate's hits with it lie in
// the bet's own range.
//
// The group is held transposed: for every number, the set of group bets holding it, 64 bets
// to a word. A candidate's hits with 64 bets at once are then the bit-sliced sum of its six
// numbers' words, and its matches a popcount per word.
#include <algorithm>
#include <bit>
#include <vector>

#include "filters/filter_rules.h"
#include "model/base_combination.h"

namespace brontevaskil {

namespace {

inline constexpr int32_t kGroupBetCheckpointInterval = 600;
inline constexpr int kMaxGroupNumber = 90;
inline constexpr int kBetsPerWord = 64;

// Group bets that share one hit range.
struct RangeClass {
  uint8_t accepted = 0;          // bit h set when h hits (0..6) lie in the range
  std::vector<uint64_t> member;  // the class's bets, by word
};

struct PreparedGroup {
  int32_t count = 0;
  int32_t words = 0;
  // holding[n * words + w]: bets of word w that hold number n. Numbers outside 1..90 (a text
  // file may hold "00" or "95") are never in a candidate, so they hold nothing here.
  std::vector<uint64_t> holding;
  std::vector<RangeClass> classes;
  // A bet naming a number twice counts it twice: such groups are counted bet by bet.
  bool repeatedNumbers = false;
  std::vector<std::array<uint8_t, 6>> numbers;
  std::vector<uint8_t> minimum, maximum;
};

PreparedGroup Prepare(const BetGroup& group) {
  PreparedGroup p;
  p.count = std::clamp<int32_t>(group.betCount, 0, static_cast<int32_t>(group.bets.size()));
  p.words = (p.count + kBetsPerWord - 1) / kBetsPerWord;
  p.holding.assign(static_cast<size_t>(kMaxGroupNumber + 1) * p.words, 0);
  for (int32_t i = 0; i < p.count; ++i) {
    const GroupBet& bet = group.bets[i];
    p.numbers.push_back(bet.numbers);
    p.minimum.push_back(bet.minimumHits);
    p.maximum.push_back(bet.maximumHits);
    const uint64_t bit = uint64_t{1} << (i % kBetsPerWord);
    for (uint8_t n : bet.numbers) {
      if (n < 1 || n > kMaxGroupNumber) continue;
      uint64_t& word = p.holding[static_cast<size_t>(n) * p.words + i / kBetsPerWord];
      if (word & bit) p.repeatedNumbers = true;
      word |= bit;
    }
    uint8_t accepted = 0;
    for (int h = bet.minimumHits; h <= bet.maximumHits && h <= 6; ++h)
      accepted |= static_cast<uint8_t>(1u << h);
    auto cls = std::find_if(p.classes.begin(), p.classes.end(),
                            [&](const RangeClass& c) { return c.accepted == accepted; });
    if (cls == p.classes.end()) {
      p.classes.push_back({accepted, std::vector<uint64_t>(p.words, 0)});
      cls = p.classes.end() - 1;
    }
    cls->member[i / kBetsPerWord] |= bit;
  }
  // a range no hit count can meet never matches: no need to look at it
  std::erase_if(p.classes, [](const RangeClass& c) { return c.accepted == 0; });
  return p;
}

// Index (0-based) of the `nth` (1-based) set bit of `word`.
int NthSetBit(uint64_t word, int nth) {
  for (int i = 1; i < nth; ++i) word &= word - 1;
  return std::countr_zero(word);
}

// The candidate's matches, counted as the rule does: bets 1..count in order, stopping once
// the count exceeds `maxMatches`. Returns the matches and the last bet counted.
struct MatchCount {
  int32_t matches = 0;
  int32_t lastBet = 0;
};

MatchCount CountMatches(const PreparedGroup& g, const uint8_t* candidate, int k, int32_t maxMatches) {
  const uint64_t* rows[12];
  int rowCount = 0;
  for (int i = 0; i < k; ++i)
    if (candidate[i] >= 1 && candidate[i] <= kMaxGroupNumber)
      rows[rowCount++] = g.holding.data() + static_cast<size_t>(candidate[i]) * g.words;
  MatchCount result{0, g.count};
  for (int32_t w = 0; w < g.words; ++w) {
    // hits of each of the word's bets, bit-sliced into three planes (at most 6 hits)
    uint64_t p0 = 0, p1 = 0, p2 = 0;
    for (int r = 0; r < rowCount; ++r) {
      const uint64_t a = rows[r][w];
      const uint64_t c0 = p0 & a;
      p0 ^= a;
      const uint64_t c1 = p1 & c0;
      p1 ^= c0;
      p2 |= c1;
    }
    uint64_t hits[7];
    for (int h = 0; h < 7; ++h) hits[h] = (h & 1 ? p0 : ~p0) & (h & 2 ? p1 : ~p1) & (h & 4 ? p2 : ~p2);
    uint64_t matched = 0;
    for (const RangeClass& c : g.classes) {
      uint64_t in = 0;
      for (int h = 0; h < 7; ++h)
        if (c.accepted >> h & 1) in |= hits[h];
      matched |= in & c.member[w];
    }
    const int32_t found = std::popcount(matched);
    if (found > 0 && result.matches + found > maxMatches) {
      // counting stops at the match that exceeds the maximum (the first one for a maximum below 0)
      const int nth = std::max(1, maxMatches - result.matches + 1);
      result.lastBet = w * kBetsPerWord + NthSetBit(matched, nth) + 1;
      result.matches = std::max(result.matches + nth, maxMatches + 1);
      return result;
    }
    result.matches += found;
  }
  return result;
}

// The same, bet by bet, for groups whose bets name a number twice.
MatchCount CountMatchesOneByOne(const PreparedGroup& g, const uint8_t* candidate, int k, int32_t maxMatches) {
  std::array<bool, 256> inCandidate{};
  for (int i = 0; i < k; ++i)
    inCandidate[candidate[i]] = candidate[i] >= 1 && candidate[i] <= kMaxGroupNumber;
  MatchCount result{0, g.count};
  for (int32_t i = 0; i < g.count; ++i) {
    int hits = 0;
    for (uint8_t n : g.numbers[i]) hits += inCandidate[n];
    if (hits >= g.minimum[i] && hits <= g.maximum[i] && ++result.matches > maxMatches) {
      result.lastBet = i + 1;
      return result;
    }
  }
  return result;
}

}  // namespace

int32_t RuleGruposDeApuestas(RuleContext& ctx, const FilterSettings& s) {
  if (ctx.k != 6) return 0;
  const int k = ctx.k;
  int32_t marked = 0;
  for (const BetGroup& group : s.gruposDeApuestas) {
    if (!group.inUse()) continue;
    const PreparedGroup g = Prepare(group);
    const int32_t minMatches = group.aciertosMinimoGRUPOSdeAPUESTAS;
    const int32_t maxMatches = group.aciertosMaximoGRUPOSdeAPUESTAS;
    ProgressReporter& progress = *ctx.progress;
    marked += ScanBets(ctx, [&](const uint8_t* bet) {
      uint8_t candidate[kMaxK];
      for (int i = 0; i < k; ++i) candidate[i] = ctx.number[bet[i]];
      const MatchCount m = g.repeatedNumbers ? CountMatchesOneByOne(g, candidate, k, maxMatches)
                                             : CountMatches(g, candidate, k, maxMatches);
      // The window gets its turn before every 600th group bet the count reached; the stop
      // request is only looked at between candidates.
      for (int32_t at = kGroupBetCheckpointInterval; at <= m.lastBet; at += kGroupBetCheckpointInterval)
        progress.checkpoint();
      return m.matches < minMatches || m.matches > maxMatches;
    });
    if (ctx.stopped) return 0;
  }
  return marked;
}

}  // namespace brontevaskil

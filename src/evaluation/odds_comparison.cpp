/*
 * Computes the chances of a game for a number of different random bets and for a full system of v
 * marked numbers. BetsPerCategory counts how many of all possible bets fall in each prize
 * category, best first. CalculateRandomBetsOdds turns those counts into chances with NoneAmong, a
 * draw without replacement, and adds the reintegro digit. CalculateFullSystemOdds instead weighs
 * each count m of drawn numbers among the marked ones and hands the per-hit bet counts to
 * OddsTally, which builds the GameOdds.
 */
#include "evaluation/odds_comparison.h"

#include <cmath>

#include "evaluation/odds_tally.h"
#include "model/combinatorics.h"

namespace brontevaskil {

namespace {

// The chance that none of n different bets drawn from `total` falls among `marked` of them.
double NoneAmong(uint64_t total, uint64_t marked, int64_t n) {
  // No bets are marked, so none can be drawn among them.
  if (marked == 0) return 1;
  // There are more bets than unmarked ones, so at least one must be marked.
  if (static_cast<uint64_t>(n) > total - marked) return 0;
  long double p = 1;
  // This is the product of (total-marked-j)/(total-j). For total 10, marked 2 and n 2 it gives
  // 8/10 · 7/9 ≈ 0.622.
  for (int64_t j = 0; j < n; ++j)
    p *= static_cast<long double>(total - marked - j) / static_cast<long double>(total - j);
  return static_cast<double>(p);
}

}  // namespace

std::vector<uint64_t> BetsPerCategory(int highest, int k, const PrizeShape& shape) {
  const int rest = highest - k;
  std::vector<uint64_t> bets;
  if (shape.complementaryMode) {
    // With the complementario c: five drawn numbers and c make a 5+C, five and another a 5.
    bets = {1, 6, 6 * Binomial(rest - 1, 1), Binomial(6, 4) * Binomial(rest, 2),
            Binomial(6, 3) * Binomial(rest, 3)};
  } else {
    // Categories are ordered by hits h from k down, and within each h by extras right from most
    // down. Each count is C(k,h)·C(rest,k-h)·ExtraDraws.
    const int most = shape.extraHitsMax();
    for (int h = k; h >= 1; --h)
      for (int s = most; s >= 0; --s)
        bets.push_back(Binomial(k, h) * Binomial(rest, k - h) * ExtraDraws(shape, s));
  }
  return bets;
}

uint64_t ExtraDraws(const PrizeShape& shape, int right) {
  // Without extras, only the pattern "none right" exists, with weight 1.
  if (shape.extraHitsMax() == 0) return right == 0 ? 1 : 0;
  const int held = shape.extrasPerBet;
  // `right` of the held extras are drawn, and the other drawn extras come from the pool outside
  // them.
  return Binomial(held, right) * Binomial(shape.extraPool - held, shape.extraDrawn - right);
}

RandomBetsOdds CalculateRandomBetsOdds(int highest, int k, const PrizeShape& shape, const PrizeTable* prizes,
                                       int64_t bets) {
  RandomBetsOdds odds;
  const auto names = PrizeCategoryNames(shape);
  const std::vector<uint64_t> perCategory = BetsPerCategory(highest, k, shape);
  const uint64_t numbersTotal = Binomial(highest, k);
  const uint64_t total =
      numbersTotal * (shape.extraHitsMax() > 0 ? Binomial(shape.extraPool, shape.extraDrawn) : 1);
  const auto amount = [&](size_t i) { return prizes != nullptr ? prizes->amountOf(names[i]) : 0.0; };
  const auto pays = [&](size_t i) { return prizes == nullptr || amount(i) > 0; };
  // The chance that no bet matches the reintegro digit, taking each bet as matching with chance
  // 1/10 on its own.
  const double noDigit = std::pow(0.9, static_cast<double>(bets));

  double noneBetter = 1;
  uint64_t atLeastAsGood = 0;
  uint64_t paying = 0;
  double perBetReturn = 0;
  for (size_t i = 0; i < perCategory.size(); ++i) {
    // A running count of the bets in category i or better.
    atLeastAsGood += perCategory[i];
    const double none = NoneAmong(total, atLeastAsGood, bets);
    // The best bet lands in category i exactly when none beat category i-1 but some reach category
    // i.
    odds.pBest.push_back(noneBetter - none);
    odds.pAny.push_back(1 - NoneAmong(total, perCategory[i], bets));
    odds.expectedBets.push_back(static_cast<double>(bets) * perCategory[i] / total);
    if (pays(i)) paying += perCategory[i];
    perBetReturn += amount(i) * perCategory[i] / total;
    noneBetter = none;
  }
  double noPrize = NoneAmong(total, paying, bets);
  if (shape.withReintegro) {
    const size_t r = perCategory.size();
    // The reintegro is the lowest category, so it is the best result only when no number prize
    // came and some digit matched.
    odds.pBest.push_back(noneBetter * (1 - noDigit));
    odds.pAny.push_back(1 - noDigit);
    odds.expectedBets.push_back(static_cast<double>(bets) / 10);
    // The reintegro counts toward "any prize" only when it pays.
    if (pays(r)) noPrize *= noDigit;
    perBetReturn += amount(r) / 10;
  }
  odds.pAnyPrize = 1 - noPrize;
  uint64_t atLeastHits = 0;
  for (int h = k; h >= 0; --h) {
    atLeastHits += Binomial(k, h) * Binomial(highest - k, k - h);
    // This uses numbersTotal, so hit counts ignore the extras.
    odds.pAtLeastHits[h] = 1 - NoneAmong(numbersTotal, atLeastHits, bets);
  }
  const double price = prizes != nullptr ? prizes->betPrice : 1;
  // Without a positive price, the return is reported as 0.
  odds.returnPerEuro = price > 0 ? perBetReturn / price : 0;
  return odds;
}

GameOdds CalculateFullSystemOdds(int highest, int k, int v, const PrizeShape& shape,
                                 const PrizeTable* prizes) {
  const uint64_t bets = Binomial(v, k);
  std::array<int64_t, 10> digitBets{};
  for (int d = 0; d < 10; ++d)
    digitBets[d] = static_cast<int64_t>(bets / 10 + (static_cast<uint64_t>(d) < bets % 10));
  OddsTally tally(highest, k, shape, prizes, static_cast<int32_t>(bets), digitBets);
  if (shape.extraHitsMax() > 0) {
    // every bet carries the same extras: one class, a pattern per number of them right
    ExtraPatternTable patterns;
    for (int s = 0; s <= shape.extraHitsMax(); ++s) {
      patterns.right.push_back(static_cast<uint8_t>(s));
      patterns.weight.push_back(ExtraDraws(shape, s));
    }
    tally.setExtraPatterns(patterns);
  }
  // Every m-subset of the marked numbers meets the bets alike: C(m,h)·C(v-m,K-h) bets get h
  // right, and each marked number left completes C(m,5) fives into a 5+C.
  int64_t hits[kMaxK + 1] = {};
  int64_t fivePlusC[91] = {};
  for (int m = 0; m <= std::min(k, v); ++m) {
    // For example, with v = 8, k = 6 and m = 6: h = 6 gives 1 bet, and h = 5 gives C(6,5)·C(2,1) =
    // 12 bets.
    for (int h = 0; h <= k; ++h) hits[h] = static_cast<int64_t>(Binomial(m, h) * Binomial(v - m, k - h));
    int fives = 0;
    if (shape.complementaryMode && m >= 5)
      for (int c = 0; c < v - m; ++c) fivePlusC[fives++] = static_cast<int64_t>(Binomial(m, 5));
    // The number of draws with exactly m of their k numbers among the v marked ones.
    const uint64_t weight = Binomial(v, m) * Binomial(highest - v, k - m);
    if (tally.countsExtras())
      tally.addExtrasSubset(hits, hits, weight);
    else
      tally.addSubset(hits, weight, fivePlusC, fives);
  }
  return tally.finish();
}

}  // namespace brontevaskil

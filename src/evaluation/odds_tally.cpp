/*
 * Tallies the exact odds of a system from weighted outcomes and turns them into a GameOdds. The
 * constructor fixes the categories, their amounts and how the bets spread over the reintegro
 * digits. addSubset, or setExtraPatterns followed by addExtrasSubset, feeds each group of draws,
 * and both end in addOutcome, which adds per-category draw counts and the sums of winnings and
 * their squares. finish copies the tally, adds the reintegro in closed form and derives the mean
 * and spread of the winnings per draw.
 */
#include "evaluation/odds_tally.h"

#include <algorithm>
#include <cmath>

namespace brontevaskil {

OddsTally::OddsTally(int highest, int k, const PrizeShape& shape, const PrizeTable* prizes, int32_t bets,
                     const std::array<int64_t, 10>& digitBets)
    : k_(k),
      complementary_(shape.complementaryMode),
      reintegro_(shape.withReintegro),
      extrasMost_(shape.extraHitsMax()) {
  odds_.draws = GameDraws(highest, k, shape);
  odds_.bets = bets;
  if (prizes != nullptr) odds_.betPrice = prizes->betPrice;
  const auto names = PrizeCategoryNames(shape);
  for (size_t i = 0; i < names.size(); ++i) {
    CategoryOdds c;
    c.name = names[i];
    c.amount = prizes != nullptr ? prizes->amountOf(names[i]) : 0;
    amount_[i] = c.amount;
    pays_[i] = prizes == nullptr || c.amount > 0;
    odds_.categories.push_back(c);
  }
  numeric_ = static_cast<int>(names.size()) - (reintegro_ ? 1 : 0);
  // With K numbers drawn, the complementario is one of the highest − K numbers left, so each draw
  // of the numbers stands for that many full draws, e.g. 43 for 6 of 49.
  if (complementary_) complementarios_ = static_cast<uint64_t>(highest - k);
  if (reintegro_) {
    digitFactor_ = 10;
    // digitsUsed_ counts the digits that some bet holds; the total and the sum of squares feed the
    // reintegro's mean and second moment in finish.
    for (int64_t n : digitBets) {
      digitsUsed_ += n > 0 ? 1 : 0;
      digitBetsTotal_ += n;
      digitBetsSquares_ += static_cast<long double>(n) * n;
    }
  }
}

void OddsTally::addSubset(const int64_t* hits, uint64_t weight, const int64_t* fivePlusC,
                          int fivePlusCCount) {
  // The highest h that some bet gets right; 0 when no bet gets any number right.
  int best = k_;
  while (best > 0 && hits[best] == 0) --best;
  bestHits_[best] += weight * complementarios_ * digitFactor_;

  std::array<int64_t, kMaxCategories> counts{};
  if (complementary_) {
    counts[0] = hits[6];
    counts[2] = hits[5];
    counts[3] = hits[4];
    counts[4] = hits[3];
    // Each complementario that completes a 5 moves those bets from "5" to "5+C".
    for (int i = 0; i < fivePlusCCount; ++i) {
      std::array<int64_t, kMaxCategories> withC = counts;
      withC[1] = fivePlusC[i];
      withC[2] -= fivePlusC[i];
      addOutcome(withC.data(), weight);
    }
    // The complementarios that give no 5+C: with 43 of them and 2 giving some, this outcome weighs
    // 41 × weight.
    addOutcome(counts.data(), weight * (complementarios_ - static_cast<uint64_t>(fivePlusCCount)));
  } else {
    for (int h = k_; h >= 1; --h) counts[k_ - h] = hits[h];
    addOutcome(counts.data(), weight);
  }
}

void OddsTally::setExtraPatterns(ExtraPatternTable patterns) {
  patterns_ = std::move(patterns);
  extraFactor_ = 0;
  for (uint64_t w : patterns_.weight) extraFactor_ += w;
}

void OddsTally::addExtrasSubset(const int64_t* hits, const int64_t* byClass, uint64_t weight) {
  int best = k_;
  while (best > 0 && hits[best] == 0) --best;
  bestHits_[best] += weight * extraFactor_;
  const size_t classes = patterns_.weight.empty() ? 0 : patterns_.right.size() / patterns_.weight.size();
  for (size_t p = 0; p < patterns_.weight.size(); ++p) {
    std::array<int64_t, kMaxCategories> counts{};
    for (size_t c = 0; c < classes; ++c) {
      const int right = patterns_.right[p * classes + c];
      // Same place as CategoryIndex: with K = 5 and two extras, 4 numbers and 1 extra right give
      // 1·3 + 1 = 4, "4+1".
      for (int h = 1; h <= k_; ++h)
        counts[static_cast<size_t>((k_ - h) * (extrasMost_ + 1) + (extrasMost_ - right))] +=
            byClass[c * (kMaxK + 1) + static_cast<size_t>(h)];
    }
    addOutcome(counts.data(), weight * patterns_.weight[p]);
  }
}

void OddsTally::addOutcome(const int64_t* counts, uint64_t weight) {
  if (weight == 0) return;
  const uint64_t withDigits = weight * digitFactor_;
  int best = -1;
  bool paid = false;
  long double winnings = 0;
  for (int i = 0; i < numeric_; ++i) {
    if (counts[i] == 0) continue;
    if (best < 0) best = i;
    paid = paid || pays_[i];
    CategoryOdds& c = odds_.categories[i];
    // anyDraws counts draws with at least one winner in the category, and betDraws counts pairs of
    // draw and winning bet; both are multiplied by the 10 digits when the reintegro counts.
    c.anyDraws += withDigits;
    c.betDraws += static_cast<OddsCount128>(withDigits) * static_cast<uint64_t>(counts[i]);
    winnings += static_cast<long double>(amount_[i]) * counts[i];
  }
  if (best >= 0) {
    odds_.categories[best].bestDraws += withDigits;
  } else if (reintegro_) {
    // No number prize: the best is the reintegro whenever a bet holds the drawn digit.
    odds_.categories[numeric_].bestDraws += weight * digitsUsed_;
  }
  // With no paying number category, the draw still pays R in the digitsUsed_ of its 10 digits that
  // some bet holds.
  if (paid)
    odds_.anyPrizeDraws += withDigits;
  else if (reintegro_ && pays_[numeric_])
    odds_.anyPrizeDraws += weight * digitsUsed_;
  sumWinnings_ += winnings * weight;
  sumSquares_ += winnings * winnings * weight;
}

GameOdds OddsTally::finish() const {
  GameOdds odds = odds_;
  uint64_t atLeast = 0;
  for (int h = k_; h >= 0; --h) {
    atLeast += bestHits_[h];
    odds.atLeastHitsDraws[h] = atLeast;
  }
  const uint64_t numberDraws = odds.draws / digitFactor_;
  long double reintegroMean = 0;
  long double reintegroSquare = 0;
  if (reintegro_) {
    CategoryOdds& r = odds.categories[numeric_];
    r.anyDraws = numberDraws * digitsUsed_;
    r.betDraws = static_cast<OddsCount128>(numberDraws) * static_cast<uint64_t>(digitBetsTotal_);
    // Averaged over the 10 digits: with digitBets 3 on 0 and 1 on 9 and R paying 1, the mean is
    // 0.4 and the second moment (9 + 1)/10 = 1.0.
    reintegroMean = static_cast<long double>(r.amount) * digitBetsTotal_ / 10;
    reintegroSquare = static_cast<long double>(r.amount) * r.amount * digitBetsSquares_ / 10;
  }
  // The mean from the exact winning-bet counts; the spread from the sums of squares.
  long double mean = 0;
  for (const CategoryOdds& c : odds.categories)
    mean += static_cast<long double>(c.amount) * static_cast<long double>(c.betDraws) / odds.draws;
  const long double numberMean = sumWinnings_ / numberDraws;
  // E[(N + R)²] = E[N²] + 2·E[N]·E[R] + E[R²], since the digit is drawn apart from the numbers.
  const long double square = sumSquares_ / numberDraws + 2 * numberMean * reintegroMean + reintegroSquare;
  odds.expectedWinnings = static_cast<double>(mean);
  odds.winningsDeviation = static_cast<double>(std::sqrt(std::max<long double>(0, square - mean * mean)));
  return odds;
}

}  // namespace brontevaskil

// Gathers the odds of a system from the subsets of its numbers that a draw can meet: for each
// such subset, how many bets get h right and how many draws meet the system's numbers in it.
// Shared by the walk over a system's subsets and by the closed form of a full system.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "evaluation/game_odds.h"
#include "evaluation/past_draw.h"

namespace brontevaskil {

// The draws of the extras that count, grouped: pattern p gives class c of bets
// right[p * classes + c] extras right, in weight[p] draws of the extras.
struct ExtraPatternTable {
  std::vector<uint8_t> right;
  std::vector<uint64_t> weight;
};

class OddsTally {
 public:
  // digitBets[d]: bets whose reintegro digit is d (read when shape.withReintegro).
  OddsTally(int highest, int k, const PrizeShape& shape, const PrizeTable* prizes, int32_t bets,
            const std::array<int64_t, 10>& digitBets);

  // Draws whose numbers meet the system's numbers in one subset of m of them: `weight` such
  // draws of the numbers alone, `hits[h]` bets with h right (h = 0..K). In complementario
  // mode `fivePlusC[i]` (i < fivePlusCCount) are the 5+C bets of each complementario among
  // the system's numbers that gives any; every other complementario gives none.
  void addSubset(const int64_t* hits, uint64_t weight, const int64_t* fivePlusC, int fivePlusCCount);

  // With extras that count: `hits` as above over all bets, and byClass[c * (kMaxK + 1) + h]
  // the bets of class c with h right; every pattern of the extras is tallied.
  void setExtraPatterns(ExtraPatternTable patterns);
  bool countsExtras() const { return extrasMost_ > 0; }
  void addExtrasSubset(const int64_t* hits, const int64_t* byClass, uint64_t weight);

  GameOdds finish() const;

 private:
  static constexpr int kMaxCategories = kMaxK * (kMaxDrawExtras + 1) + 2;
  void addOutcome(const int64_t* counts, uint64_t weight);

  int k_;
  bool complementary_;
  bool reintegro_;
  int numeric_ = 0;  // categories of the numbers; "R" follows them
  uint64_t complementarios_ = 1;
  uint64_t digitFactor_ = 1;
  int extrasMost_ = 0;
  uint64_t extraFactor_ = 1;
  ExtraPatternTable patterns_;
  uint64_t digitsUsed_ = 0;
  int64_t digitBetsTotal_ = 0;
  long double digitBetsSquares_ = 0;
  std::array<double, kMaxCategories> amount_{};
  std::array<bool, kMaxCategories> pays_{};
  GameOdds odds_;
  std::array<uint64_t, kMaxK + 1> bestHits_{};
  long double sumWinnings_ = 0;  // over the draws of the numbers, without the digit
  long double sumSquares_ = 0;
};

}  // namespace brontevaskil

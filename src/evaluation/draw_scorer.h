// Scores candidate draws against a bet table without visiting every bet for every draw.
//
// The hits of a bet are the sum, over the draw's numbers, of "the bet holds this number".
// The scorer keeps each bet's hits for a prefix of the draw and a histogram of them; adding
// or removing a number touches only the bets that hold it (an inverted index). Draws in
// ascending order share long prefixes, so most draws cost one pass over the bets holding
// their last number: about N·K/V bets instead of N.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "evaluation/guarantee_tally.h"
#include "model/bet_table.h"

namespace brontevaskil {

// For every number 1..90, the bets (0-based) that hold it, each bet listed once per number.
class BetIndex {
 public:
  // Returns false when the index would not fit in memory.
  bool build(const BetTable& bets, int k, std::string* error);
  const int32_t* begin(int number) const { return ids_.data() + offsets_[number]; }
  const int32_t* end(int number) const { return ids_.data() + offsets_[number + 1]; }
  int32_t betCount() const { return betCount_; }

 private:
  std::vector<int64_t> offsets_;
  std::vector<int32_t> ids_;
  int32_t betCount_ = 0;
};

class DrawScorer {
 public:
  explicit DrawScorer(const BetIndex& index);

  // `draw` holds `length` numbers 1..90 in ascending order (repeats allowed).
  // Fills `betsByHits` with the bets of each number of hits.
  void score(const uint8_t* draw, int length, HitHistogram& betsByHits);
  // Forgets the current prefix (cheap: undoes at most K-1 numbers).
  void reset();

 private:
  void push(uint8_t number);
  void pop();

  const BetIndex& index_;
  std::vector<uint8_t> hits_;  // per bet, hits against the numbers of stack_
  HitHistogram histogram_{};   // bets per value of hits_
  std::array<uint8_t, 16> stack_{};
  int depth_ = 0;
};

}  // namespace brontevaskil

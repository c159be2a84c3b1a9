/*
 * Builds an inverted index from each number to the bets holding it, then scores ascending draws
 * incrementally instead of visiting every bet. push raises the hits of the bets holding a number
 * and shifts the histogram up; pop undoes the most recent push from the stack. score keeps the
 * longest shared prefix with the previous draw, then counts the last number without pushing it.
 * CountAndShift is the single pass over a number's bets that all three share. hits_ and histogram_
 * must always agree, and pushes are undone strictly in reverse order.
 */
#include "evaluation/draw_scorer.h"

#include <algorithm>

#include "model/base_combination.h"
#include "model/memory_budget.h"

namespace brontevaskil {

namespace {

// counts[h] += bets of `ids` whose hits are h. Four interleaved histograms keep
// consecutive increments of the same bucket from waiting on each other.
template <int kDelta>
void CountAndShift(const int32_t* ids, const int32_t* end, uint8_t* hits, HitHistogram& counts) {
  int32_t a[16] = {}, b[16] = {}, c[16] = {}, d[16] = {};
  for (; end - ids >= 4; ids += 4) {
    uint8_t& h0 = hits[ids[0]];
    uint8_t& h1 = hits[ids[1]];
    uint8_t& h2 = hits[ids[2]];
    uint8_t& h3 = hits[ids[3]];
    // For pop (kDelta < 0) a bet is counted at its hits after the decrement; for push (kDelta > 0)
    // at its hits before the increment. So in both cases counts[h] is the number of bets moving
    // between h and h+1.
    if constexpr (kDelta < 0) {
      h0 += kDelta, h1 += kDelta, h2 += kDelta, h3 += kDelta;
    }
    ++a[h0], ++b[h1], ++c[h2], ++d[h3];
    if constexpr (kDelta > 0) {
      h0 += kDelta, h1 += kDelta, h2 += kDelta, h3 += kDelta;
    }
  }
  // Takes the leftover one to three ids when the list length is not a multiple of four.
  for (; ids != end; ++ids) {
    uint8_t& h = hits[*ids];
    if constexpr (kDelta < 0) h += kDelta;
    ++a[h];
    if constexpr (kDelta > 0) h += kDelta;
  }
  for (int i = 0; i < 16; ++i) counts[i] = a[i] + b[i] + c[i] + d[i];
}

}  // namespace

// Counting sort in two passes. The first counts each number's bets into offsets_[x+1] and a prefix
// sum turns the counts into start offsets; the second places the ids. Example: bets {1,2},{2,3}
// give offsets 1→0, 2→1, 3→3, 4→4, so number 2 owns ids_[1..2] = bets 0 and 1.
bool BetIndex::build(const BetTable& bets, int k, std::string* error) {
  const int width = std::min(k, bets.width());
  betCount_ = bets.count();
  offsets_.assign(kMaxNumber + 2, 0);
  // A bet that repeats a number still counts each drawn number once.
  const auto forEachNumber = [&](int32_t b, auto&& use) {
    const uint8_t* bet = bets.bet(b);
    for (int p = 0; p < width; ++p) {
      const uint8_t x = bet[p];
      if (x < 1 || x > kMaxNumber) continue;
      // A repeated number in the same bet is listed once, otherwise that bet would gain two hits
      // from one drawn number.
      if (std::find(bet, bet + p, x) != bet + p) continue;
      use(x);
    }
  };
  for (int32_t b = 1; b <= betCount_; ++b) forEachNumber(b, [&](uint8_t x) { ++offsets_[x + 1]; });
  for (int x = 1; x <= kMaxNumber + 1; ++x) offsets_[x] += offsets_[x - 1];
  const auto size = static_cast<uint64_t>(offsets_[kMaxNumber + 1]);
  // The size is checked before ids_ is allocated; on failure ids_ stays as it was and the index
  // must not be used.
  if (!FitsInMemory(size * sizeof(int32_t))) {
    if (error) *error = "Memoria insuficiente para " + std::to_string(size * sizeof(int32_t)) + " bytes";
    return false;
  }
  ids_.resize(size);
  // Each cursor starts at its number's first slot. Bets are placed in ascending order, so every
  // number's list is sorted.
  std::vector<int64_t> next(offsets_.begin(), offsets_.end() - 1);
  for (int32_t b = 1; b <= betCount_; ++b) forEachNumber(b, [&](uint8_t x) { ids_[next[x]++] = b - 1; });
  return true;
}

// Before any push every bet has 0 hits, so bucket 0 holds all the bets.
DrawScorer::DrawScorer(const BetIndex& index) : index_(index), hits_(index.betCount(), 0) {
  histogram_[0] = index.betCount();
}

void DrawScorer::push(uint8_t number) {
  HitHistogram moved;
  CountAndShift<+1>(index_.begin(number), index_.end(number), hits_.data(), moved);
  // moved[h] bets had h hits and now have h+1.
  for (int h = 14; h >= 0; --h) {
    histogram_[h] -= moved[h];
    histogram_[h + 1] += moved[h];
  }
  // The stack lets pop undo this number and lets score compare the next draw's prefix.
  stack_[depth_++] = number;
}

void DrawScorer::pop() {
  const uint8_t number = stack_[--depth_];
  HitHistogram moved;
  CountAndShift<-1>(index_.begin(number), index_.end(number), hits_.data(), moved);
  for (int h = 0; h < 15; ++h) {
    histogram_[h + 1] -= moved[h];
    histogram_[h] += moved[h];
  }
}

// Popping every pushed number returns hits_ to all zeros and the histogram to all bets at 0.
void DrawScorer::reset() {
  while (depth_ > 0) pop();
}

void DrawScorer::score(const uint8_t* draw, int length, HitHistogram& betsByHits) {
  // An empty draw clears the prefix and puts every bet at 0 hits.
  if (length <= 0) {
    reset();
    betsByHits = {};
    betsByHits[0] = index_.betCount();
    return;
  }
  // Keep the shared prefix of all but the last number, then add the rest of it.
  const int prefix = length - 1;
  // Example: after 1 2 3 4 5 6 the stack is 1 2 3 4 5. The draw 1 2 3 4 6 7 keeps 1 2 3 4, pops 5,
  // pushes 6 and counts 7.
  int same = 0;
  while (same < depth_ && same < prefix && stack_[same] == draw[same]) ++same;
  while (depth_ > same) pop();
  for (int p = same; p < prefix; ++p) push(draw[p]);
  // The last number is only counted, not added: bets holding it move up one.
  HitHistogram holding;
  const uint8_t last = draw[length - 1];
  // Delta 0 leaves hits_ untouched. holding[h] is the number of bets that hold the last number and
  // have h hits from the prefix.
  CountAndShift<0>(index_.begin(last), index_.end(last), hits_.data(), holding);
  betsByHits[0] = histogram_[0] - holding[0];
  // Each such bet leaves bucket h and arrives in h+1, so a draw that differs only in its last
  // number costs one pass.
  for (int h = 1; h < 16; ++h) betsByHits[h] = histogram_[h] - holding[h] + holding[h - 1];
}

}  // namespace brontevaskil

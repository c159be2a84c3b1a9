// Between the tables of the optimising pass and the keys its searches work on: the keys of the
// reduced bets and of a start put together, and the number-coded table of a cover's keys.
// Internal to OptimiseReduction.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/bet_table.h"
#include "reduction/core/bet_mask.h"
#include "reduction/core/key_index.h"
#include "reduction/search/cover_counts.h"

namespace brontevaskil::reduction_detail {

// The keys of the number-coded bets of `reduced`, or an empty list when one of them is not a
// conditioned bet (`numberList`: the base's numbers, position p at p − 1).
template <typename Mask>
std::vector<int32_t> KeysOfTable(const BetTable& reduced, const std::vector<uint8_t>& numberList, int k,
                                 const KeyIndex& index) {
  uint8_t positionOf[256] = {};
  for (size_t p = 0; p < numberList.size(); ++p) positionOf[numberList[p]] = static_cast<uint8_t>(p + 1);
  std::vector<int32_t> keys;
  for (int32_t r = 1; r <= reduced.count(); ++r) {
    uint8_t positions[16];
    int previous = 0;
    for (int i = 0; i < k; ++i) {
      positions[i] = positionOf[reduced.bet(r)[i]];
      if (positions[i] <= previous) return {};
      previous = positions[i];
    }
    const int32_t key = index.find(ColexRank(MaskOfBet<Mask>(positions, k)));
    if (key == KeyIndex::kAbsent) return {};
    keys.push_back(key);
  }
  return keys;
}

// The keys of a built start's bets (positions 0..v−1), without repeats, or an empty list when
// the filters removed one of them.
template <typename Mask>
std::vector<int32_t> KeysOfStart(const KeyIndex& index, const std::vector<std::vector<int>>& bets) {
  std::vector<int32_t> keys;
  for (const std::vector<int>& bet : bets) {
    Mask m = 0;
    for (const int p : bet) m |= Mask{1} << p;
    const int32_t key = index.find(ColexRank(m));
    if (key == KeyIndex::kAbsent) return {};
    keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

// The chosen keys as a number-coded table, in the order of the conditioned table.
inline BetTable TableOfKeys(const CoverProblem& problem, const std::vector<uint8_t>& numberList,
                            const std::vector<int32_t>& keys) {
  std::vector<int32_t> bets;
  for (const int32_t key : keys) bets.push_back(problem.betOfKey[key]);
  std::sort(bets.begin(), bets.end());
  BetTable table(problem.k, BetCoding::Number);
  table.reserve(static_cast<int32_t>(bets.size()));
  for (const int32_t b : bets) {
    uint8_t numbers[16];
    for (int i = 0; i < problem.k; ++i) numbers[i] = numberList[problem.conditioned.bet(b)[i] - 1];
    table.append(numbers);
  }
  return table;
}

// The bets of a known system (index-coded positions 1..v, `count` of them) as positions
// 0..v−1, or none when one of them is not K ascending positions of the v numbers.
inline std::vector<std::vector<int>> PositionsOfKnown(const BetTable& known, int32_t count, int v, int k) {
  std::vector<std::vector<int>> bets;
  if (known.width() != k || count < 0 || count > known.count()) return bets;
  for (int32_t b = 1; b <= count; ++b) {
    std::vector<int> bet;
    for (int i = 0; i < k; ++i) {
      const int position = known.bet(b)[i];
      if (position < 1 || position > v || (!bet.empty() && position - 1 <= bet.back())) return {};
      bet.push_back(position - 1);
    }
    bets.push_back(std::move(bet));
  }
  return bets;
}

// The keys of those of `bets` (positions 0..v−1) that are conditioned, without repeats.
template <typename Mask>
std::vector<int32_t> KeysOfConditioned(const KeyIndex& index, const std::vector<std::vector<int>>& bets) {
  std::vector<int32_t> keys;
  for (const std::vector<int>& bet : bets) {
    Mask m = 0;
    for (const int p : bet) m |= Mask{1} << p;
    const int32_t key = index.find(ColexRank(m));
    if (key != KeyIndex::kAbsent) keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

// Bets of a start put together (positions 0..v−1) as a number-coded table.
inline BetTable TableOfPositions(std::vector<std::vector<int>> bets, const std::vector<uint8_t>& numberList,
                                 int k) {
  for (std::vector<int>& bet : bets) std::sort(bet.begin(), bet.end());
  std::sort(bets.begin(), bets.end());
  BetTable table(k, BetCoding::Number);
  table.reserve(static_cast<int32_t>(bets.size()));
  for (const std::vector<int>& bet : bets) {
    uint8_t numbers[16];
    for (int i = 0; i < k; ++i) numbers[i] = numberList[static_cast<size_t>(bet[static_cast<size_t>(i)])];
    table.append(numbers);
  }
  return table;
}

}  // namespace brontevaskil::reduction_detail

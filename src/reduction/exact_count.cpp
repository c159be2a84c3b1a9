#include "reduction/exact_count.h"

#include <algorithm>
#include <numeric>

#include "model/combinatorics.h"

namespace brontevaskil {

namespace {

constexpr int kPool = 49;
constexpr int kSize = 6;

// The bar of the adjustment: the share of the rank space walked so far.
int PercentOfRankSpace(int64_t step) {
  return static_cast<int>(step * 100 / kRankSpaceSize);
}

}  // namespace

int32_t CombinationRank(const SixNumbers& numbers) {
  int positions[kSize];
  int previous = 0;
  for (int i = 0; i < kSize; ++i) {
    if (numbers[i] <= previous || numbers[i] > kPool) return 0;
    previous = numbers[i];
    positions[i] = numbers[i] - 1;
  }
  return static_cast<int32_t>(LexRank(positions, kPool, kSize) + 1);
}

SixNumbers CombinationFromRank(int32_t rank) {
  SixNumbers out{};
  if (rank < 1 || rank > kRankSpaceSize) return out;
  int positions[kSize];
  LexUnrank(static_cast<uint64_t>(rank - 1), kPool, kSize, positions);
  for (int i = 0; i < kSize; ++i) out[i] = static_cast<uint8_t>(positions[i] + 1);
  return out;
}

ExactCountResult AdjustToExactCount(const ExactCountInputs& in) {
  ExactCountResult result;
  const BetTable& reduced = in.reduced;
  const int32_t wanted = std::max<int32_t>(in.wanted, 1);
  if ((!reduced.empty() && reduced.width() != kSize) ||
      (in.conditionedCount > 0 && in.conditioned.width() != kSize)) {
    result.error = Message::fixed(
        MessageIcon::Error, "ERROR: El número exacto de apuestas sólo es posible con apuestas de 6 números");
    return result;
  }
  if (std::any_of(in.numberList.begin(), in.numberList.end(), [](uint8_t n) { return n < 1 || n > kPool; })) {
    result.error =
        Message::fixed(MessageIcon::Error,
                       "ERROR: EL NÚMERO EXACTO DE APUESTAS SÓLO ES POSIBLE CON NÚMEROS DEL 1 AL 49, "
                       "DESMARQUE LOS NÚMEROS MAYORES O DESACTIVE LA OPCIÓN DE APUESTAS EXACTAS");
    return result;
  }

  result.adjusted = BetTable(kSize, BetCoding::Number);
  const int32_t kept = std::min(reduced.count(), wanted);
  result.adjusted.reserve(std::min(wanted, kRankSpaceSize));
  for (int32_t b = 1; b <= kept; ++b) result.adjusted.append(reduced.bet(b));
  if (kept == wanted) {
    result.count = kept;
    return result;
  }

  // Eligible ranks: the conditioned bets that the reduction did not already choose.
  std::vector<uint8_t> notEligible(static_cast<size_t>(kRankSpaceSize) + 1, 1);
  const int32_t conditionedCount = std::min(in.conditionedCount, in.conditioned.count());
  const int v = static_cast<int>(in.numberList.size());
  for (int32_t b = 1; b <= conditionedCount; ++b) {
    SixNumbers numbers{};
    const uint8_t* positions = in.conditioned.bet(b);
    bool valid = true;
    for (int p = 0; p < kSize; ++p) {
      if (positions[p] < 1 || positions[p] > v) {
        valid = false;
        break;
      }
      numbers[p] = in.numberList[positions[p] - 1];
    }
    if (!valid) continue;
    if (const int32_t rank = CombinationRank(numbers)) notEligible[rank] = 0;
  }
  for (int32_t b = 1; b <= reduced.count(); ++b) {
    SixNumbers numbers{};
    std::copy_n(reduced.bet(b), kSize, numbers.begin());
    if (const int32_t rank = CombinationRank(numbers)) notEligible[rank] = 1;
  }

  // A repeatable order over the whole rank space: three shuffles from seed 1.
  std::vector<int32_t> order(static_cast<size_t>(kRankSpaceSize) + 1);
  std::iota(order.begin(), order.end(), 0);
  in.random.reset();
  in.random.seed(1);
  // The draws are made a few steps ahead so that the entry each swap touches can be
  // prefetched; the sequence of swaps is the same.
  constexpr int kAhead = 16;
  int32_t upcoming[kAhead];
  auto drawPosition = [&] { return static_cast<int32_t>(in.random.draw() * kRankSpaceSize) + 1; };
  int64_t drawsLeft = int64_t{3} * kRankSpaceSize;
  for (int i = 0; i < kAhead && drawsLeft > 0; ++i, --drawsLeft) {
    upcoming[i] = drawPosition();
    __builtin_prefetch(order.data() + upcoming[i]);
  }
  int slot = 0;
  for (int round = 0; round < 3; ++round) {
    for (int32_t j = 1; j <= kRankSpaceSize; ++j) {
      const int32_t r = upcoming[slot];
      if (drawsLeft > 0) {
        upcoming[slot] = drawPosition();
        __builtin_prefetch(order.data() + upcoming[slot]);
        --drawsLeft;
      }
      slot = (slot + 1) % kAhead;
      std::swap(order[j], order[r]);
      if (j % 14000 == 0) {
        in.progress.setProgress(PercentOfRankSpace(j));
        in.progress.checkpoint();  // the adjustment cannot be stopped; this only yields
      }
    }
  }

  int32_t count = kept;
  for (int32_t j = 1; j <= kRankSpaceSize && count < wanted; ++j) {
    if (j % 5000 == 0) {
      in.progress.setProgress(PercentOfRankSpace(j));
      in.progress.checkpoint();
    }
    const int32_t rank = order[j];
    if (notEligible[rank]) continue;
    const SixNumbers numbers = CombinationFromRank(rank);
    result.adjusted.append(numbers.data());
    ++count;
  }
  // When the conditioned bets run out first the table holds fewer bets; its count says so.
  result.count = count;
  return result;
}

}  // namespace brontevaskil

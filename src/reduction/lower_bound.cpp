#include "reduction/lower_bound.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "reduction/core/bet_mask.h"

namespace brontevaskil {

namespace {

using reduction_detail::kBinomial;

// The fewest t-subsets of v points such that every k-subset holds one of them.
long double TuranLowerBound(int v, int k, int t) {
  if (t == 2) {
    // exact (Turán): the pairs inside k − 1 groups as equal as can be
    const int groups = k - 1;
    long double pairs = 0;
    for (int g = 0; g < groups; ++g) {
      const int size = v / groups + (g < v % groups ? 1 : 0);
      pairs += static_cast<long double>(size) * (size - 1) / 2;
    }
    return pairs;
  }
  return static_cast<long double>(v - k + 1) / static_cast<long double>(v - t + 1) *
         static_cast<long double>(kBinomial.value[v][t]) /
         static_cast<long double>(kBinomial.value[k - 1][t - 1]);
}

// Rounds up a quotient worked out in floating point, which may land a hair above a whole number.
int64_t CeilOf(long double x) {
  return static_cast<int64_t>(std::ceil(x - 1e-9L));
}

}  // namespace

int64_t CoverLowerBound(const LowerBoundInputs& in) {
  if (in.count <= 0 || in.k < 1 || in.k > reduction_detail::BinomialTable::kMaxR || in.v < in.k ||
      in.v > reduction_detail::BinomialTable::kMaxN)
    return 0;
  const int level = std::clamp(in.level, 0, in.k - 1);
  const int pct = in.percentage <= 0 || in.percentage > 100 ? 100 : in.percentage;
  // the bets must cover this many conditioned bets, copies counted; a copy costs nothing more
  const int64_t required = (int64_t{pct} * in.count + 99) / 100;
  const int64_t differentRequired = std::max<int64_t>(0, required - (in.count - in.distinct));
  const auto around = static_cast<int64_t>(reduction_detail::NeighbourhoodSize(in.v, in.k, level));
  int64_t bound = std::max<int64_t>(1, (differentRequired + around - 1) / around);
  const bool full = pct == 100 && static_cast<uint64_t>(in.distinct) == kBinomial.value[in.v][in.k];
  if (full) {
    const int t = in.k - level;
    bound = std::max(
        bound, CeilOf(TuranLowerBound(in.v, in.k, t) / static_cast<long double>(kBinomial.value[in.k][t])));
  }
  return bound;
}

int64_t DistinctBets(const BetTable& table, int32_t count, int k) {
  std::vector<uint64_t> ranks;
  ranks.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int32_t b = 1; b <= count; ++b)
    ranks.push_back(
        reduction_detail::ColexRank(reduction_detail::MaskOfBet<reduction_detail::Mask128>(table.bet(b), k)));
  std::sort(ranks.begin(), ranks.end());
  return std::unique(ranks.begin(), ranks.end()) - ranks.begin();
}

}  // namespace brontevaskil

#include "reduction/starts/partition_start.h"

#include <bit>
#include <map>

#include "reduction/starts/small_covering.h"

namespace brontevaskil::reduction_detail {
namespace {

// Pair covers of a dozen numbers are tiny: these moves find the smallest known ones.
constexpr int64_t kPairCoverMoves = 200000;
// The small coverings work on at most 32 points and blocks of at most 8.
constexpr int kMostInGroup = 32;
constexpr int kMostPerBet = 8;

int GroupSize(int v, int groups, int g) {
  return v / groups + (g < v % groups ? 1 : 0);
}

}  // namespace

bool PartitionStartFits(int v, int k, int level) {
  return k >= 3 && k <= kMostPerBet && level == k - 2 && v > k && GroupSize(v, k - 1, 0) <= kMostInGroup;
}

std::vector<std::vector<int>> BuildPartitionStart(int v, int k, int level, uint64_t seed,
                                                  const std::function<bool()>& stopRequested) {
  if (!PartitionStartFits(v, k, level)) return {};
  const int groups = k - 1;
  // one pair cover per group size (at most two sizes)
  std::map<int, std::vector<uint32_t>> coverOfSize;
  std::vector<std::vector<int>> bets;
  int first = 0;
  for (int g = 0; g < groups; ++g) {
    const int size = GroupSize(v, groups, g);
    std::vector<uint32_t> blocks;
    if (size >= 2 && size <= k) {
      blocks.push_back((uint32_t{1} << size) - 1);  // the whole group, filled up below
    } else if (size > k) {
      auto found = coverOfSize.find(size);
      if (found == coverOfSize.end()) {
        if (stopRequested()) return {};
        found = coverOfSize
                    .emplace(size,
                             FindSmallCovering({size, k, 2, {}, seed, kPairCoverMoves}, stopRequested).blocks)
                    .first;
      }
      blocks = found->second;
    }
    for (const uint32_t block : blocks) {
      std::vector<int> bet;
      for (uint32_t m = block; m != 0; m &= m - 1) bet.push_back(first + std::countr_zero(m));
      // a group smaller than a bet: any other numbers make up the bet
      for (int p = 0; static_cast<int>(bet.size()) < k; ++p)
        if (p < first || p >= first + size) bet.push_back(p);
      bets.push_back(std::move(bet));
    }
    first += size;
  }
  return bets;
}

}  // namespace brontevaskil::reduction_detail

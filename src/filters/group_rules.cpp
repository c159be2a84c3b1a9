// Number-group rules: GRUPOS (independent groups) and GRUPOSRELACIONADOS (blocks whose
// conditions must each be met by a different subgroup).
#include <array>
#include <vector>

#include "filters/filter_rules.h"

namespace brontevaskil {

namespace {

// 1 for each stored value whose number is a member.
std::array<uint8_t, 256> MembershipByValue(const RuleContext& ctx,
                                           const std::array<uint8_t, kMembershipSize>& m) {
  std::array<uint8_t, 256> member{};
  for (int v = 0; v < 256; ++v) {
    const int n = ctx.number[v];
    member[v] = n >= 1 && n < kMembershipSize && m[n] != 0 ? 1 : 0;
  }
  return member;
}

// Depth-first search for distinct subgroups serving the conditions first..m − 1 in order.
bool Assign(const CountSet* const* conditions, int first, int m, const int* hits, int subgroups,
            uint32_t used) {
  if (first == m) return true;
  for (int r = 0; r < subgroups; ++r) {
    if ((used >> r) & 1) continue;
    if (!conditions[first]->accepts(hits[r])) continue;
    if (Assign(conditions, first + 1, m, hits, subgroups, used | (1u << r))) return true;
  }
  return false;
}

}  // namespace

int32_t RuleGrupos(RuleContext& ctx, const FilterSettings& s) {
  const int k = ctx.k;
  int32_t marked = 0;
  for (const NumberGroup& group : s.grupos) {
    if (!group.hasNumbers()) continue;
    const std::array<uint8_t, 256> member = MembershipByValue(ctx, group.members);
    // Applied even when out of use: a group with numbers and no accepted count rejects all.
    std::array<uint8_t, kCountSetSize> rejects{};
    for (int h = 0; h <= k; ++h) rejects[h] = group.aciertos.accepts(h) ? 0 : 1;
    marked +=
        ScanBets(ctx, [&](const uint8_t* bet) { return rejects[SumOverBet(member.data(), bet, k)] != 0; });
    if (ctx.stopped) return 0;
  }
  return marked;
}

int32_t RuleGruposRelacionados(RuleContext& ctx, const FilterSettings& s) {
  const int k = ctx.k;
  const uint32_t base = static_cast<uint32_t>(k) + 1;
  int32_t marked = 0;
  std::vector<uint8_t> verdicts;  // per combination of hits: 0 unknown, 1 passes, 2 rejected
  for (const RelatedBlock& block : s.gruposRelacionados) {
    // The subgroups that hold numbers, wherever their rows are, and the conditions in row order.
    const Subgroup* subgroups[kRowsPerBlock];
    int subgroupCount = 0;
    const CountSet* conditions[kRowsPerBlock];
    int m = 0;
    for (const Subgroup& row : block.rows) {
      if (row.hasNumbers()) subgroups[subgroupCount++] = &row;
      if (row.condition.inUse(k)) conditions[m++] = &row.condition;
    }
    if (subgroupCount == 0) continue;

    // The hits of a bet in subgroup r, as digit r of a number in base K + 1, are a sum of
    // per-value weights; that number indexes the verdict of the assignment search.
    std::array<uint32_t, 256> weight{};
    uint32_t combinations = 1;
    for (int r = 0; r < subgroupCount; ++r) {
      const std::array<uint8_t, 256> member = MembershipByValue(ctx, subgroups[r]->members);
      for (int v = 0; v < 256; ++v) weight[v] += member[v] * combinations;
      combinations *= base;
    }
    verdicts.assign(combinations, 0);
    auto rejects = [&](const uint8_t* bet) {
      const uint32_t key = SumOverBet(weight.data(), bet, k);
      uint8_t& verdict = verdicts[key];
      if (verdict == 0) {
        int hits[kRowsPerBlock];
        uint32_t rest = key;
        for (int r = 0; r < subgroupCount; ++r, rest /= base) hits[r] = static_cast<int>(rest % base);
        const bool passes = m > 0 && m <= subgroupCount && Assign(conditions, 0, m, hits, subgroupCount, 0);
        verdict = passes ? 1 : 2;
      }
      return verdict == 2;
    };
    marked += ScanBets(ctx, rejects);
    if (ctx.stopped) return 0;
  }
  return marked;
}

}  // namespace brontevaskil

#include "filters/fused_scan.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <utility>

namespace brontevaskil {

namespace {

// A mark made during the fused pass: the rejecting filter's id with this bit, until resolved.
constexpr uint8_t kPending = 0x80;
// The id counted for a bet that no filter rejects.
constexpr int kNoFilter = kFilterCount + 1;
// The mark of a bet by the id that rejected it: pending, or 0 for kNoFilter.
constexpr std::array<uint8_t, kNoFilter + 1> kPendingMark = [] {
  std::array<uint8_t, kNoFilter + 1> marks{};
  for (int id = 1; id <= kFilterCount; ++id) marks[id] = static_cast<uint8_t>(kPending | id);
  return marks;
}();

// The rules of one pass. The count rules' per-number features are packed side by side in
// one 64-bit word per stored value (each field wide enough never to carry into the next), so
// a bet costs six lookups for all of them plus six for TERMINACIONES.
class FusedRules {
 public:
  // Prepares filter `id`; returns whether it scans (some rules return at once when unused).
  bool prepare(FilterId id, const RuleContext& ctx, const FilterSettings& s) {
    bool scans = false;
    switch (id) {
      case FilterId::ALTOSBAJOS:
        scans = altosBajos_.prepare(ctx, s);
        break;
      case FilterId::DECENAS:
        scans = decenas_.prepare(ctx, s);
        break;
      case FilterId::DISTANCIAS:
        scans = distancias_.prepare(ctx, s);
        break;
      case FilterId::PARESIMPARES:
        scans = pares_.prepare(ctx, s);
        break;
      case FilterId::SEGUIDOS:
        scans = seguidos_.prepare(ctx, s);
        break;
      case FilterId::SUMAS:
        scans = sumas_.prepare(ctx, s);
        break;
      case FilterId::TERMINACIONES:
        scans = terminaciones_.prepare(ctx, s);
        break;
      case FilterId::POSICIONES:
        scans = posiciones_.prepare(ctx, s);
        break;
      case FilterId::HOMOLOGOS:
        scans = homologos_.prepare(ctx, s);
        break;
      default:
        break;
    }
    active_[static_cast<int>(id)] = scans;
    return scans;
  }

  // Packs the features once every filter is prepared.
  void pack(const RuleContext& ctx) {
    k_ = ctx.k;
    for (int v = 0; v < 256; ++v) {
      uint64_t word = 0;
      if (active_[1]) word |= altosBajos_.feature(v);
      if (active_[2]) word |= uint64_t{decenas_.feature(v)} << kDecadeShift;
      if (active_[6]) word |= uint64_t{pares_.feature(v)} << kEvenShift;
      if (active_[8]) word |= uint64_t{ctx.number[v]} << kSumShift;
      counts_[v] = word;
      endings_[v] = active_[9] ? terminaciones_.feature(v) : 0;
    }
  }

  // The id of the first active filter that rejects the bet, or kNoFilter. The count rules
  // come from one packed sum; a later rule is only tried when it could come before them.
  // `Used` names, at compile time, which of the other rules may be active (bits of kUses*),
  // so that each combination gets a loop with no trace of the rules it does not run.
  template <unsigned Used>
  int firstRejecting(const uint8_t* bet) const {
    return firstRejectingFrom<Used>(bet, SumOverBet(counts_.data(), bet, k_),
                                    [&] { return SumOverBet(endings_.data(), bet, k_); });
  }

  // The features summed over the first five numbers of a six-number bet, which the bets of
  // a system in order share in runs (as many bets as numbers are left for the sixth).
  struct PrefixSums {
    uint64_t counts = 0;
    uint64_t endings = 0;
  };
  PrefixSums prefixSums(const uint8_t* bet, bool withEndings) const {
    PrefixSums sums;
    for (int i = 0; i < 5; ++i) sums.counts += counts_[bet[i]];
    if (withEndings)
      for (int i = 0; i < 5; ++i) sums.endings += endings_[bet[i]];
    return sums;
  }
  // As firstRejecting(), for a six-number bet whose first five give `prefix`.
  template <unsigned Used>
  int firstRejectingAfter(const uint8_t* bet, const PrefixSums& prefix) const {
    return firstRejectingFrom<Used>(bet, prefix.counts + counts_[bet[5]],
                                    [&] { return prefix.endings + endings_[bet[5]]; });
  }

  static constexpr unsigned kUsesDistancias = 1, kUsesSeguidos = 2, kUsesTerminaciones = 4,
                            kUsesPosiciones = 8, kUsesHomologos = 16, kUsesAll = 32;
  unsigned used() const {
    return (active_[3] ? kUsesDistancias : 0) | (active_[7] ? kUsesSeguidos : 0) |
           (active_[9] ? kUsesTerminaciones : 0) | (active_[10] ? kUsesPosiciones : 0) |
           (active_[11] ? kUsesHomologos : 0);
  }

 private:
  // `packed`: the count features summed over the bet; `endings()`: TERMINACIONES' features
  // summed over it, asked for only when that rule is reached.
  template <unsigned Used, typename EndingSum>
  int firstRejectingFrom(const uint8_t* bet, uint64_t packed, EndingSum endings) const {
    // (an inactive rule has no tables: the flags, fixed for the whole pass, guard the lookups)
    uint32_t counted = 0;
    if (active_[1]) counted |= static_cast<uint32_t>(altosBajos_.rejectsCount(packed & 0xF)) << 1;
    if (active_[2])
      counted |= static_cast<uint32_t>(decenas_.rejectsCounts((packed >> kDecadeShift) & 0xFFFFF)) << 2;
    if (active_[6]) counted |= static_cast<uint32_t>(pares_.rejectsCount((packed >> kEvenShift) & 0xF)) << 6;
    if (active_[8]) counted |= static_cast<uint32_t>(sumas_.rejectsSum((packed >> kSumShift) & 0xFFF)) << 8;
    const int first = std::countr_zero(counted | (1u << kNoFilter));
    if constexpr ((Used & kUsesDistancias) != 0)
      if (first > 3 && distancias_.rejects(bet)) return 3;
    if constexpr ((Used & kUsesSeguidos) != 0)
      if (first > 7 && seguidos_.rejects(bet)) return 7;
    if constexpr ((Used & kUsesTerminaciones) != 0)
      if (first > 9 && terminaciones_.rejectsPacked(endings())) return 9;
    if constexpr ((Used & kUsesPosiciones) != 0)
      if (first > 10 && posiciones_.rejects(bet)) return 10;
    if constexpr ((Used & kUsesHomologos) != 0)
      if (first > 11 && homologos_.rejects(bet)) return 11;
    return first;
  }

  // bits 0..3 numbers above 24, 4..23 the decade key (below 13^5), 24..27 even numbers,
  // 28..39 the sum
  static constexpr int kDecadeShift = 4;
  static constexpr int kEvenShift = 24;
  static constexpr int kSumShift = 28;
  int k_ = 0;
  std::array<bool, kFilterCount + 1> active_{};  // by FilterId
  std::array<uint64_t, 256> counts_{};
  std::array<uint64_t, 256> endings_{};  // TERMINACIONES' features
  AltosBajosRule altosBajos_;
  DecenasRule decenas_;
  DistanciasRule distancias_;
  ParesImparesRule pares_;
  SeguidosRule seguidos_;
  SumasRule sumas_;
  TerminacionesRule terminaciones_;
  PosicionesRule posiciones_;
  HomologosRule homologos_;
};

// Four tallies taken in turn, so that consecutive bets never wait on the same counter.
using Tally = std::array<std::array<int32_t, kNoFilter + 1>, 4>;

// Bets from..to − 1 (0-based) of the pass: each unmarked bet gets the pending mark of the
// first filter that rejects it.
template <unsigned Used>
void PassBlock(const FusedRules& rules, RuleContext& ctx, int32_t from, int32_t to, Tally& tally) {
  const int k = ctx.k;
  const uint8_t* bet = ctx.bets + static_cast<size_t>(from) * k;
  uint8_t* marks = ctx.marks;
  if (k == 6) {
    // The sums over the first five numbers are taken again only when those numbers change.
    constexpr bool kEndings = (Used & FusedRules::kUsesTerminaciones) != 0;
    uint64_t prefix = ~uint64_t{0};  // no five numbers give this key
    FusedRules::PrefixSums sums;
    for (int32_t b = from; b < to; ++b, bet += 6) {
      if (marks[b] != 0) continue;
      uint32_t head = 0;
      std::memcpy(&head, bet, 4);
      const uint64_t key = head | uint64_t{bet[4]} << 32;
      if (key != prefix) {
        prefix = key;
        sums = rules.prefixSums(bet, kEndings);
      }
      const int id = rules.firstRejectingAfter<Used>(bet, sums);
      marks[b] = kPendingMark[id];
      ++tally[b & 3][id];
    }
    return;
  }
  for (int32_t b = from; b < to; ++b, bet += k) {
    if (marks[b] != 0) continue;
    const int id = rules.firstRejecting<Used>(bet);
    marks[b] = kPendingMark[id];  // a table instead of a branch on the verdict
    ++tally[b & 3][id];
  }
}

using PassBlockFunction = void (*)(const FusedRules&, RuleContext&, int32_t, int32_t, Tally&);

template <unsigned... Used>
constexpr std::array<PassBlockFunction, sizeof...(Used)> MakePassBlocks(
    std::integer_sequence<unsigned, Used...>) {
  return {&PassBlock<Used>...};
}

constexpr auto kPassBlocks = MakePassBlocks(std::make_integer_sequence<unsigned, FusedRules::kUsesAll>());

// Turns the pending marks into what separate scans would have left when the run ended
// before filter `limit` reached bet `limitBet` (1-based): earlier filters' marks stay and
// count; `limit`'s marks before `limitBet` stay but do not count; later marks go.
void Resolve(RuleContext& ctx, int limit, int32_t limitBet, EliminationCounts& counts) {
  // Only after a stop; free of branches on the marks all the same.
  std::array<std::array<int32_t, kNoFilter + 1>, 4> found{};
  uint8_t* marks = ctx.marks;
  for (int32_t b = 0; b < ctx.n; ++b) {
    const uint8_t m = marks[b];
    const bool pending = (m & kPending) != 0;
    const int id = m & ~kPending;
    const bool counted = pending && id < limit;
    const bool kept = counted || (pending && id == limit && b + 1 < limitBet);
    marks[b] = pending ? static_cast<uint8_t>(kept) : m;
    ++found[b & 3][counted ? id : 0];
  }
  for (int id = 1; id < limit && id <= kFilterCount; ++id)
    counts.counts[id - 1] += found[0][id] + found[1][id] + found[2][id] + found[3][id];
}

}  // namespace

bool IsSingleScan(FilterId id) {
  return id != FilterId::GRUPOS && id != FilterId::GRUPOSRELACIONADOS && id != FilterId::GRUPOSDEAPUESTAS;
}

FusedRunResult RunFusedFilters(RuleContext& ctx, const FilterSettings& settings,
                               const std::vector<FilterId>& run, EliminationCounts& counts) {
  FusedRunResult result;
  ProgressReporter& progress = *ctx.progress;
  auto rules = std::make_unique<FusedRules>();
  std::array<bool, kFilterCount + 1> scans{};
  for (FilterId id : run) scans[static_cast<int>(id)] = rules->prepare(id, ctx, settings);
  rules->pack(ctx);

  // Up to the first filter that scans, everything happens as it would with separate scans.
  size_t first = 0;
  for (; first < run.size(); ++first) {
    const FilterId id = run[first];
    if (progress.checkpoint()) return {true};
    if (ctx.n > 1) progress.setFilter(static_cast<int>(id));
    if (scans[static_cast<int>(id)]) break;
  }
  if (first == run.size()) return result;

  // The pass: its checkpoints are those of the first scanning filter's scan, made between
  // blocks of bets so that the block loop stays tight.
  Tally tally{};
  const int firstId = static_cast<int>(run[first]);
  const PassBlockFunction passBlock = kPassBlocks[rules->used()];
  for (int32_t from = 0; from < ctx.n;) {
    const int32_t to = std::min(ctx.n, from + kFilterCheckpointInterval - (from == 0 ? 1 : 0));
    passBlock(*rules, ctx, from, to, tally);
    from = to;
    if (from < ctx.n && progress.checkpoint()) {  // at bet from + 1, a multiple of 3000
      Resolve(ctx, firstId, from + 1, counts);
      return {true};
    }
  }
  uint8_t* marks = ctx.marks;

  // The later filters' own checkpoints and reports, in the order separate scans make them.
  for (size_t i = first + 1; i < run.size(); ++i) {
    const int id = static_cast<int>(run[i]);
    if (progress.checkpoint()) {
      Resolve(ctx, id, 0, counts);
      return {true};
    }
    if (ctx.n > 1) progress.setFilter(id);
    if (!scans[id]) continue;
    for (int32_t at = kFilterCheckpointInterval; at <= ctx.n; at += kFilterCheckpointInterval) {
      if (progress.checkpoint()) {
        Resolve(ctx, id, at, counts);
        return {true};
      }
    }
  }
  // Completed: every pending mark stays. Counted in the pass, so this is a plain rewrite.
  for (int id = 1; id <= kFilterCount; ++id)
    counts.counts[id - 1] += tally[0][id] + tally[1][id] + tally[2][id] + tally[3][id];
  // Eight marks at a time: each byte's top bit (pending) or low bit (kept) becomes 1.
  constexpr uint64_t kLowBits = 0x0101010101010101;
  const int32_t n = ctx.n;
  int32_t b = 0;
  for (; b + 8 <= n; b += 8) {
    uint64_t word = 0;
    std::memcpy(&word, marks + b, 8);
    word = ((word >> 7) | word) & kLowBits;
    std::memcpy(marks + b, &word, 8);
  }
  for (; b < n; ++b) marks[b] = static_cast<uint8_t>((marks[b] >> 7) | (marks[b] & 1));
  return result;
}

}  // namespace brontevaskil

#include "filters/fused_scan.h"

#include <bit>
#include <memory>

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
    }
  }

  // The id of the first active filter that rejects the bet, or kNoFilter. The count rules
  // come from one packed sum; a later rule is only tried when it could come before them.
  int firstRejecting(const uint8_t* bet) const {
    const uint64_t packed = SumOverBet(counts_.data(), bet, k_);
    // (an inactive rule has no tables: the flags, fixed for the whole pass, guard the lookups)
    uint32_t counted = 0;
    if (active_[1]) counted |= static_cast<uint32_t>(altosBajos_.rejectsCount(packed & 0xF)) << 1;
    if (active_[2])
      counted |= static_cast<uint32_t>(decenas_.rejectsCounts((packed >> kDecadeShift) & 0xFFFFF)) << 2;
    if (active_[6]) counted |= static_cast<uint32_t>(pares_.rejectsCount((packed >> kEvenShift) & 0xF)) << 6;
    if (active_[8]) counted |= static_cast<uint32_t>(sumas_.rejectsSum((packed >> kSumShift) & 0xFFF)) << 8;
    const int first = std::countr_zero(counted | (1u << kNoFilter));
    if (active_[3] && first > 3 && distancias_.rejects(bet)) return 3;
    if (active_[7] && first > 7 && seguidos_.rejects(bet)) return 7;
    if (active_[9] && first > 9 && terminaciones_.rejects(bet)) return 9;
    if (active_[10] && first > 10 && posiciones_.rejects(bet)) return 10;
    if (active_[11] && first > 11 && homologos_.rejects(bet)) return 11;
    return first;
  }

 private:
  // bits 0..3 numbers above 24, 4..23 a nibble per decade, 24..27 even numbers, 28..39 the sum
  static constexpr int kDecadeShift = 4;
  static constexpr int kEvenShift = 24;
  static constexpr int kSumShift = 28;
  int k_ = 0;
  std::array<bool, kFilterCount + 1> active_{};  // by FilterId
  std::array<uint64_t, 256> counts_{};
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

// Turns the pending marks into what separate scans would have left when the run ended
// before filter `limit` reached bet `limitBet` (1-based): earlier filters' marks stay and
// count; `limit`'s marks before `limitBet` stay but do not count; later marks go.
void Resolve(RuleContext& ctx, int limit, int32_t limitBet, EliminationCounts& counts) {
  // Free of branches on the marks, with four tallies taken in turn so that consecutive bets
  // never wait on the same counter.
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
    if (ctx.n > 1) progress.setCaption(FilterProgressCaption(id));
    if (scans[static_cast<int>(id)]) break;
  }
  if (first == run.size()) return result;

  // The pass: its checkpoints are those of the first scanning filter's scan.
  const int firstId = static_cast<int>(run[first]);
  const FusedRules& r = *rules;
  const uint8_t* bet = ctx.bets;
  uint8_t* marks = ctx.marks;
  int32_t untilCheckpoint = kFilterCheckpointInterval;
  for (int32_t b = 0; b < ctx.n; ++b, bet += ctx.k) {
    if (--untilCheckpoint == 0) {
      untilCheckpoint = kFilterCheckpointInterval;
      if (progress.checkpoint()) {
        Resolve(ctx, firstId, b + 1, counts);
        return {true};
      }
    }
    if (marks[b] != 0) continue;
    const int id = r.firstRejecting(bet);
    // a table instead of a branch on the verdict; the pass counts nothing: the counts come
    // from the marks afterwards
    marks[b] = kPendingMark[id];
  }

  // The later filters' own checkpoints and captions, in the order separate scans make them.
  for (size_t i = first + 1; i < run.size(); ++i) {
    const int id = static_cast<int>(run[i]);
    if (progress.checkpoint()) {
      Resolve(ctx, id, 0, counts);
      return {true};
    }
    if (ctx.n > 1) progress.setCaption(FilterProgressCaption(run[i]));
    if (!scans[id]) continue;
    for (int32_t at = kFilterCheckpointInterval; at <= ctx.n; at += kFilterCheckpointInterval) {
      if (progress.checkpoint()) {
        Resolve(ctx, id, at, counts);
        return {true};
      }
    }
  }
  Resolve(ctx, kFilterCount + 1, 0, counts);
  return result;
}

}  // namespace brontevaskil

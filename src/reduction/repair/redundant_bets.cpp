/*
 * Finds the system bets that can go without losing any draw. Bets are counted into a DrawCover
 * over the draws, then walked from last to first, and each bet whose every draw is reached at
 * least twice is removed from the cover. The indices are finally split into removed and kept. On a
 * stop or an error both lists are cleared.
 */
#include "reduction/repair/redundant_bets.h"

#include "reduction/repair/draw_cover.h"

namespace brontevaskil {

using namespace reduction_detail;

namespace {

template <typename Mask>
bool Find(const RedundantInputs& in, RedundantResult& out) {
  // The guarantee level is the number of swaps a bet may be from a draw.
  DrawCover<Mask> cover(in.draws, in.v, in.k, in.level);
  if (!cover.build(in.drawCount, in.progress, out.error)) return false;
  const int32_t n = in.system.count();
  std::vector<Mask> masks;
  masks.reserve(static_cast<size_t>(n));
  for (int32_t b = 1; b <= n; ++b) {
    masks.push_back(MaskOfBet<Mask>(in.system.bet(b), in.k));
    // Every bet is counted before any is judged, so redundant() sees the full cover.
    cover.add(masks.back(), +1);
  }
  std::vector<bool> gone(static_cast<size_t>(n), false);
  for (int32_t b = n; b >= 1; --b) {
    // With n=64, b=48 reports 100*16/64 = 25; when n is below 16 no checkpoint is reached.
    if (b % 16 == 0) {
      in.progress.setProgress(static_cast<int>(100 * (n - b) / n));
      if (in.progress.checkpoint()) return false;
    }
    const Mask m = masks[static_cast<size_t>(b - 1)];
    // Removing a bet lowers its draws' counts: of two equal bets both counted 2, the later goes
    // and the earlier then finds counts of 1 and stays.
    if (cover.redundant(m)) {
      cover.add(m, -1);
      gone[static_cast<size_t>(b - 1)] = true;
    }
  }
  for (int32_t b = 1; b <= n; ++b) (gone[static_cast<size_t>(b - 1)] ? out.removed : out.kept).push_back(b);
  return true;
}

}  // namespace

RedundantResult FindRedundantBets(const RedundantInputs& in) {
  RedundantResult out;
  // The level must stay below K.
  if (in.v < in.k || in.v > 90 || in.k < 1 || in.k > BinomialTable::kMaxR || in.level < 0 ||
      in.level >= in.k || (in.system.count() > 0 && in.system.width() != in.k) ||
      (in.drawCount > 0 && in.draws.width() != in.k)) {
    out.error = Message::fixed(MessageIcon::Error, "ERROR: Las apuestas no son de esta base");
    return out;
  }
  for (int32_t b = 1; b <= in.system.count(); ++b)
    for (int i = 0; i < in.k; ++i) {
      const uint8_t p = in.system.bet(b)[i];
      if (p < 1 || p > in.v || (i > 0 && p <= in.system.bet(b)[i - 1])) {
        out.error = Message::fixed(MessageIcon::Error, "ERROR: Las apuestas no son de esta base");
        return out;
      }
    }
  const bool done = in.v <= 64 ? Find<uint64_t>(in, out) : Find<Mask128>(in, out);
  if (!done) {
    // Find failing with no error message means a stop ended it.
    if (out.error.empty()) out.stopped = true;
    out.removed.clear();
    out.kept.clear();
  }
  in.progress.setProgress(100);
  return out;
}

}  // namespace brontevaskil

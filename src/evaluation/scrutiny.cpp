/*
 * Scrutinizes a table of bets against one winning draw and formats the results.
 * ValidateWinningDraw fills the draw from the numbers the player marks, while GenerateWinningDraw
 * draws one at random. ScrutinizeBets counts the bets by hits, 5+C, extras right and reintegro,
 * and PrizeSummaryText writes those counts. PrizeFilterEntries and PrizeThreshold turn a filter
 * choice into a hit threshold, and PrizeListingText lists each bet above it under
 * PrizeListingHeader's column heads.
 */
#include "evaluation/scrutiny.h"

#include <algorithm>
#include <cstdio>

#include "evaluation/draw_matcher.h"
#include "evaluation/extra_numbers.h"
#include "evaluation/text_format.h"

namespace brontevaskil {

namespace {

// The number of bet positions to read: K, never more than the table holds.
int BetWidth(const ScrutinyInput& input) {
  return std::clamp(std::min(input.k, input.bets->width()), 0, kMaxK);
}

}  // namespace

int ExtraHits(const ScrutinyInput& input, uint8_t ownExtra) {
  const auto drawn = [&input](uint8_t e) {
    return e != kUnknownNumber &&
           std::find(input.drawnExtras.begin(), input.drawnExtras.end(), e) != input.drawnExtras.end();
  };
  int s = drawn(ownExtra) ? 1 : 0;
  // The shared extra adds only when it differs from the bet's own, so one extra is never counted
  // twice; the sum is capped at the most a bet can get right.
  if (input.sharedExtra != ownExtra && drawn(input.sharedExtra)) ++s;
  return std::min(s, std::clamp(input.extraHitsMax, 0, kMaxDrawExtras));
}

namespace {

// "-" stands for a count of 0.
std::string CountOrDash(int32_t count) {
  return count == 0 ? "-" : PlainNumber(count);
}

}  // namespace

bool ValidateWinningDraw(const std::vector<uint8_t>& markedNumbers, int k, bool complementaryMode,
                         uint8_t complementary, WinningDraw& draw, Message& warning) {
  std::vector<uint8_t> marked = markedNumbers;
  std::sort(marked.begin(), marked.end());
  draw.numbers.fill(0);
  const int positions = std::clamp(k, 0, kMaxK);
  // The first K sorted numbers are copied even when the count is wrong, so draw holds them on a
  // false return too.
  for (size_t i = 0; i < marked.size() && i < static_cast<size_t>(positions); ++i)
    draw.numbers[i] = marked[i];
  const auto a = static_cast<int>(marked.size());
  // Marking no numbers is accepted as an empty draw; any count other than 0 or K is refused.
  if (a != 0 && a != k) {
    warning = Message::fixed(MessageIcon::Warning, "AVISO: tiene que marcar " + PlainNumber(k) + " números");
    return false;
  }
  if (!complementaryMode) return true;
  draw.complementary = complementary;
  const bool amongDrawn = complementary != 0 &&
                          std::find(draw.numbers.begin(), draw.numbers.begin() + positions, complementary) !=
                              draw.numbers.begin() + positions;
  if (amongDrawn) {
    warning = Message::fixed(MessageIcon::Warning,
                             "El número complementario ha de ser distinto de los 6 números elegidos");
    return false;
  }
  // The complementario is required with 6 numbers and refused with none.
  if ((a == 6 && complementary == 0) || (a == 0 && complementary != 0)) {
    warning = Message::fixed(MessageIcon::Warning, "AVISO: tiene que marcar 6 números y el complementario");
    return false;
  }
  return true;
}

ScrutinyResult ScrutinizeBets(const ScrutinyInput& input) {
  ScrutinyResult result;
  if (!input.bets) return result;
  const int32_t n = input.bets->count();
  // The per-bet digits or extras must cover all n bets before they are indexed by bet.
  if (input.countReintegros || input.extraHitsMax > 0) {
    result.error = CheckExtrasCoverBets(input.extras, n);
    if (!result.error.empty()) return result;
  }
  const DrawMatcher matcher(input.draw, input.k);
  const int width = BetWidth(input);
  ScrutinyCounts& counts = result.counts;
  counts.bets = n;
  const uint8_t* bet = input.bets->data();
  const int stride = input.bets->width();
  for (int32_t j = 0; j < n; ++j, bet += stride) {
    const int h = matcher.hits(bet, width);
    ++counts.hits[h];
    // 5+C is tested only when five numbers are right, and counts.hits[5] keeps those bets too; the
    // summary and WinnersByCategory subtract them.
    if (input.complementaryMode && h == 5 && matcher.holdsComplementary(bet, width))
      ++counts.fivePlusComplementary;
    // extras[j] is bet j's own extra, and byExtras[h] splits the bets with h right by their extras
    // right.
    if (input.extraHitsMax > 0) ++counts.byExtras[h][ExtraHits(input, (*input.extras)[j])];
  }
  if (input.countReintegros) {
    const uint8_t reintegro = input.draw.reintegro;
    counts.reintegros =
        static_cast<int32_t>(std::count(input.extras->begin(), input.extras->begin() + n, reintegro));
  }
  result.ok = true;
  return result;
}

std::string PrizeSummaryText(const ScrutinyInput& input, const ScrutinyCounts& counts,
                             const std::string& thousandsSeparator) {
  std::string text = "Apuestas : " + GroupedNumber(counts.bets, thousandsSeparator) + kCrLf;
  const auto line = [&text](const std::string& label, int32_t count) {
    text += label + CountOrDash(count) + kCrLf;
  };
  if (input.complementaryMode) {
    const std::string rule(18, '-');
    line("De 6      :  ", counts.hits[6]);
    line("De 5+C :  ", counts.fivePlusComplementary);
    line("De 5      :  ", counts.hits[5] - counts.fivePlusComplementary);
    line("De 4      :  ", counts.hits[4]);
    line("De 3      :  ", counts.hits[3]);
    text += rule + kCrLf;
    line("De 2      :  ", counts.hits[2]);
    line("De 1      :  ", counts.hits[1]);
    line("De 0      :  ", counts.hits[0]);
    text += rule + kCrLf;
    if (input.countReintegros) line("Reintegros:  ", counts.reintegros);
    return text;
  }
  for (int h = std::clamp(input.k, 0, kMaxK); h >= 0; --h)
    line("De " + TwoDigits(h) + "     :  ", counts.hits[h]);
  if (input.extraHitsMax > 0) {
    // the same bets by their extras right: "De 05+2   :  ", "De 05+1   :  ", "De 05+0   :  "
    text += std::string(18, '-') + kCrLf;
    // Rows run from K down to 1, so bets with 0 right get no extras row.
    for (int h = std::clamp(input.k, 0, kMaxK); h >= 1; --h)
      for (int e = std::clamp(input.extraHitsMax, 0, kMaxDrawExtras); e >= 0; --e)
        line("De " + TwoDigits(h) + "+" + PlainNumber(e) + "   :  ", counts.byExtras[h][e]);
  }
  return text;
}

GeneratedDraw GenerateWinningDraw(int highest, const std::vector<uint8_t>& fixedNumbers, int k,
                                  bool complementaryMode, RandomSource& random, bool seedFromClock) {
  highest = std::clamp(highest, 0, kMaxNumber);
  std::array<bool, kMaxNumber + 1> fixed{};
  std::vector<uint8_t> drawn;
  for (uint8_t f : fixedNumbers) {
    // Fixed numbers out of range or repeated are dropped; the rest keep their order until the
    // final sort.
    if (f < 1 || f > highest || fixed[f]) continue;
    fixed[f] = true;
    drawn.push_back(f);
  }
  std::vector<uint8_t> free;
  for (int n = 1; n <= highest; ++n)
    if (!fixed[n]) free.push_back(static_cast<uint8_t>(n));
  const int i = static_cast<int>(free.size());
  // More fixed numbers than K leave wanted at 0, and drawn then keeps all of them.
  const int wanted = std::max(0, k - static_cast<int>(drawn.size()));

  if (seedFromClock) random.seedFromClock();
  // One swap per wanted number and one for the complementary, never past the free list.
  const int swaps = std::min(wanted + 1, i);
  for (int d = 0; d < swaps; ++d) {
    const int r = static_cast<int>(random.draw() * i);
    std::swap(free[d], free[std::min(r, i - 1)]);
  }
  const int taken = std::min(wanted, i);
  drawn.insert(drawn.end(), free.begin(), free.begin() + taken);
  std::sort(drawn.begin(), drawn.end());

  GeneratedDraw result;
  result.numbers = drawn;
  if (complementaryMode) {
    // With fewer free numbers than wanted + 1, no complementario is set.
    if (wanted < i) result.complementary = free[wanted];
    result.reintegro = static_cast<uint8_t>(std::min(9, static_cast<int>(random.draw() * 10)));
  }
  return result;
}

std::vector<std::string> PrizeFilterEntries(int k) {
  std::vector<std::string> entries{"Todas"};
  // Entry m stands for "more than m right", so PrizeThreshold maps it to m and maps entry 0, all
  // bets, to −1.
  for (int m = 1; m <= k - 1; ++m) entries.push_back("Sólo>" + PlainNumber(m));
  return entries;
}

int PrizeThreshold(int filterEntry) {
  return filterEntry <= 0 ? -1 : filterEntry;
}

namespace {

int ListingWidth(int32_t betCount) {
  // At least the width of "APUESTA", and wider when the bet count has more digits.
  return std::max(7, static_cast<int>(PlainNumber(betCount).size()));
}

}  // namespace

std::string PrizeListingHeader(int threshold, int32_t betCount) {
  std::string text = threshold < 0 ? "LISTADO DE PREMIOS TOTAL"
                                   : "LISTADO DE PREMIOS SOLO MAYORES DE " + PlainNumber(threshold);
  text += kCrLf;
  text += "APUESTA" + std::string(ListingWidth(betCount) - 7, ' ') + "  PREMIO" + kCrLf;
  return text;
}

std::string PrizeListingText(const ScrutinyInput& input, int threshold) {
  if (!input.bets) return {};
  const int32_t n = input.bets->count();
  const int w = ListingWidth(n);
  std::string text = PrizeListingHeader(threshold, n);
  const DrawMatcher matcher(input.draw, input.k);
  const int width = BetWidth(input);
  // Bets are read 1-based through bet(j), while extras stay 0-based at j − 1.
  for (int32_t j = 1; j <= n; ++j) {
    const uint8_t* bet = input.bets->bet(j);
    const int h = matcher.hits(bet, width);
    if (h <= threshold) continue;
    // Written into a fixed buffer: a listing can hold millions of lines.
    char line[64];
    const char* prize = nullptr;
    if (input.complementaryMode && h == 5) prize = matcher.holdsComplementary(bet, width) ? " 5+C" : " 5 ";
    // This function makes no CheckExtrasCoverBets call, so extras are shown only when the vector
    // covers every bet.
    const bool withExtras =
        input.extraHitsMax > 0 && input.extras && input.extras->size() >= static_cast<size_t>(n);
    // Each line is the bet's number right-aligned to w, then its prize: " 5+C" or " 5 " for five
    // right in complementario mode, h+extras when extras count, and h otherwise.
    const int length = prize        ? std::snprintf(line, sizeof line, "%*d %s\r\n", w, j, prize)
                       : withExtras ? std::snprintf(line, sizeof line, "%*d  %d+%d\r\n", w, j, h,
                                                    ExtraHits(input, (*input.extras)[j - 1]))
                                    : std::snprintf(line, sizeof line, "%*d  %d \r\n", w, j, h);
    text.append(line, static_cast<size_t>(length));
  }
  return text;
}

}  // namespace brontevaskil

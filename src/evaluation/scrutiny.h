// Simple scrutiny: the reduced system against one winning draw. Validates the draw taken
// from the number grid, counts the bets of each prize category, draws a winning
// combination at random, and builds the prize summary and the per-bet prize listing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "evaluation/past_draw.h"
#include "model/base_combination.h"
#include "model/bet_table.h"
#include "model/message.h"
#include "model/random_source.h"

namespace brontevaskil {

inline constexpr const char* kPrizeListingFileName = "BRONTEVASKIL_LISTADOPREMIOS.txt";

// Rebuilds `draw`'s numbers from the grid's marked numbers (ascending into positions 1..,
// the rest 0) and, in complementary mode, stores `complementary` (0 = "--"). Returns false
// with the warning to show when the draw cannot be scrutinised.
bool ValidateWinningDraw(const std::vector<uint8_t>& markedNumbers, int k, bool complementaryMode,
                         uint8_t complementary, WinningDraw& draw, Message& warning);

struct ScrutinyInput {
  const BetTable* bets = nullptr;  // the reduced table, number-coded
  int k = 6;
  WinningDraw draw;                              // numbers, complementary and reintegro
  bool complementaryMode = false;                // Primitiva and Bonoloto
  bool countReintegros = false;                  // complementary mode with the attach switch ticked
  const std::vector<uint8_t>* extras = nullptr;  // per-bet extra numbers
  // Stars, key number, horse: each bet's extra (and `sharedExtra`, which every bet carries
  // besides) against the drawn extras; up to `extraHitsMax` of them right. An unknown drawn
  // extra (kUnknownNumber) never matches.
  int extraHitsMax = 0;
  std::array<uint8_t, kMaxDrawExtras> drawnExtras{kUnknownNumber, kUnknownNumber};
  uint8_t sharedExtra = kUnknownNumber;
};

struct ScrutinyCounts {
  int32_t bets = 0;
  std::array<int32_t, kMaxK + 1> hits{};  // bets by number of hits; a 5+C bet is also in 5
  // bets by number of hits and extras right, when the extras count (byExtras[h][s])
  std::array<std::array<int32_t, kMaxDrawExtras + 1>, kMaxK + 1> byExtras{};
  int32_t fivePlusComplementary = 0;
  int32_t reintegros = 0;
};

// The extras bet j gets right given its own extra (its entry in the per-bet table).
int ExtraHits(const ScrutinyInput& input, uint8_t ownExtra);

struct ScrutinyResult {
  bool ok = false;
  ScrutinyCounts counts;
  Message error;  // when the extra numbers do not cover the bets
};

ScrutinyResult ScrutinizeBets(const ScrutinyInput& input);

// txtPremios, every line ended by CR LF.
std::string PrizeSummaryText(const ScrutinyInput& input, const ScrutinyCounts& counts,
                             const std::string& thousandsSeparator);

struct GeneratedDraw {
  std::vector<uint8_t> numbers;  // drawn and fixed numbers, ascending
  uint8_t complementary = 0;     // 0 = none
  uint8_t reintegro = 0;
};

// A random winning combination keeping the fixed numbers: K - B numbers drawn from the
// free numbers 1..highest and, in complementary mode, a complementary number (when a free
// number is left) and a reintegro 0..9. Seeds `random` from the clock unless told not to.
GeneratedDraw GenerateWinningDraw(int highest, const std::vector<uint8_t>& fixedNumbers, int k,
                                  bool complementaryMode, RandomSource& random, bool seedFromClock = true);

// cboTipoPremioaMostrar: "Todas", then "Sólo>" + m for m = 1..K-1. Entry 0 stands for the
// threshold -1 (every bet), entry m for m.
std::vector<std::string> PrizeFilterEntries(int k);
int PrizeThreshold(int filterEntry);

// The first two lines of the listing; bet numbers are right-aligned in the width of the
// largest one, at least 7.
std::string PrizeListingHeader(int threshold, int32_t betCount);
// The prize listing: bets with more hits than `threshold` (-1 = every bet), CR LF line ends.
std::string PrizeListingText(const ScrutinyInput& input, int threshold);

}  // namespace brontevaskil

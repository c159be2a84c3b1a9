// The holes of a system: the draws of the marked numbers (or the draws the filters keep) for
// which no bet reaches the guarantee level. Counted exactly, grouped so that a player can read
// them (by the best result the system gives such a draw, and by how many bets give it), with
// a few examples of each group.
#pragma once

#include <cstdint>
#include <vector>

#include "model/bet_table.h"
#include "model/message.h"
#include "model/progress_reporter.h"

namespace brontevaskil {

// How the holes are found (holes.cpp): both give the same result; the automatic choice takes
// the cheaper one.
enum class HoleStrategy { Automatic, Walk, Scan };

struct HolesInput {
  const BetTable* bets = nullptr;   // number-coded, K numbers per bet
  std::vector<uint8_t> numberList;  // the marked numbers, ascending (V of them)
  int k = 6;
  int level = 0;  // the guarantee n-ℓ: ℓ = 0..4
  // m: the draws are the sets of m marked numbers (the case of m numbers right among the
  // marked ones); 0 stands for K. A draw is a hole when no bet holds m − ℓ of its numbers.
  int hitsDrawn = 0;
  // The draws the filters kept (index-coded K positions), instead of every draw; m is then K.
  const BetTable* conditioned = nullptr;
  int examplesPerGroup = 3;
  HoleStrategy strategy = HoleStrategy::Automatic;
};

// Holes grouped by how many bets come closest: 1, 2, 3 and this many or more.
inline constexpr int kHoleClosestCap = 4;

struct HoleExample {
  std::vector<uint8_t> draw;     // its numbers, ascending
  std::vector<uint8_t> closest;  // the first bet of the system with the draw's best result
};

struct HoleGroup {
  int bestHits = 0;     // the most numbers of the draw any bet holds (below the level)
  int closestBets = 0;  // bets holding that many, 1..kHoleClosestCap (the cap: "or more")
  int64_t holes = 0;
  std::vector<HoleExample> examples;
};

struct HolesResult {
  bool stopped = false;
  Message error;  // why the check was refused
  int k = 6;
  int hitsDrawn = 6;  // m
  int level = 0;
  int required = 6;  // m − ℓ: the hits the guarantee asks for
  int marked = 0;    // V
  bool conditioned = false;
  int32_t bets = 0;
  int64_t draws = 0;  // draws checked
  int64_t holes = 0;  // draws below the level
  // Holes whose group is known: all of them, unless grouping every hole of a very large
  // system would cost too much; the groups then describe the first `grouped` holes in the
  // order of the draws.
  int64_t grouped = 0;
  std::vector<HoleGroup> groups;  // most hits first, then fewest closest bets first
  // Warnings about the system (repeated bets).
  std::vector<Message> warnings;
  bool ok() const { return error.empty() && !stopped; }
  double coveredPercent() const {
    return draws > 0 ? 100.0 * static_cast<double>(draws - holes) / static_cast<double>(draws) : 100.0;
  }
};

// Refuses bets that are not K marked numbers in ascending order (the bet import's messages).
// Calls progress.checkpoint() every few thousand bets or draws; a stop gives no result.
HolesResult CountHoles(const HolesInput& input, ProgressReporter& progress);

// The text report of a check (CR LF line ends), numbers grouped with `thousandsSeparator`.
std::string HolesReportText(const HolesResult& result, const std::string& thousandsSeparator = ".",
                            const std::string& decimalSeparator = ",");

// The guarantee as the windows write it: "4 si 6 (n-2)".
std::string HolesGuaranteeText(int required, int hitsDrawn, int level);

}  // namespace brontevaskil

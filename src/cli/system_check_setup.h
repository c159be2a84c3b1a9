// What the commands that check a system (holes, repair, redundant, compare) share: the base
// opened as the windows open it, a bet file read with the bet import's checks, the guarantee
// level of "--level n-L", and the draws the system is checked against.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/cli_setup.h"
#include "model/bet_table.h"
#include "model/message.h"
#include "pipeline/check_draws.h"

namespace brontevaskil::cli {

inline const char* const kLevelPlaceholder = "n-L";

// "n" → 0, "n-1".."n-4" → 1..4; −1 when the text is none of those.
int ParseLevel(const QString& text);

struct CheckedBase {
  LoadedBase loaded;
  std::vector<Message> messages;
};

// Opens the base; false (messages printed) when it does not open.
bool OpenCheckedBase(const QString& path, CheckedBase& base);

// Reads `path` ("-": standard input) with the base's K and highest number; false (messages
// printed) when the file is refused or holds no bet.
bool ReadSystemBets(const QString& path, CheckedBase& base, BetTable& bets);

// The level of "--level", or the base's level without it; false (usage printed) when it is
// not a level of the base's K.
bool LevelOption(const Arguments& a, const CheckedBase& base, int& level, const CommandSpec& spec);

// The draws of the check; false (messages printed) when they cannot be made.
bool PrepareCheckDraws(CheckedBase& base, CheckDraws& draws);

// A system to check: the base, the bets of "--bets", the level and the draws.
struct CheckedSystem {
  CheckedBase base;
  int level = 0;
  BetTable bets;
  CheckDraws draws;
};

// Reads BASE.xml, "--bets" and "--level" and makes the draws of the check: kExitOk, or the
// exit code with the usage or the messages printed.
int OpenCheckedSystem(const Arguments& a, const CommandSpec& spec, CheckedSystem& system);

// Writes `bets` (number-coded) to `path`; false (message printed) when that fails.
bool WriteBets(const QString& path, const BetTable& bets, std::vector<Message>& messages);

// [1,2,3]
std::string JsonNumbers(const std::vector<uint8_t>& numbers);

}  // namespace brontevaskil::cli

namespace brontevaskil::cli {

// Index-coded bets (positions of `numberList`) as numbers.
BetTable NumbersOf(const BetTable& positions, const std::vector<uint8_t>& numberList);

}  // namespace brontevaskil::cli

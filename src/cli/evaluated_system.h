// What the evaluation commands of brontevaskil-cli work on: the base opened as the windows
// open it, the system to evaluate (a bet file, or the system the computation gives) and its
// extra numbers, checked as the windows check them before they open.
#pragma once

#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/cli_setup.h"
#include "evaluation/evaluation_setup.h"
#include "model/bet_table.h"
#include "model/message.h"

namespace brontevaskil::cli {

// What a command evaluates, and the tables the bases of the guarantees come from.
struct System {
  LoadedBase loaded;
  BetTable evaluated{6, BetCoding::Number};
  BetTable conditioned{6, BetCoding::Index};
  std::vector<uint8_t> numberList;
  std::vector<Message> messages;
};

bool HasErrors(const std::vector<Message>& messages);

// Opens the base and makes the evaluated table: the bets of `--bets`, or the reduced system
// the computation gives. Returns false (messages printed) when that fails.
bool PrepareSystem(const Arguments& a, System& s);

// The per-bet extra numbers when the attach switch is ticked, as the windows check them
// before opening. Returns false (messages printed) when the check fails.
bool PrepareExtras(System& s, std::vector<uint8_t>& extras, bool& attached);

// What counts when the loaded base is evaluated against draws, decided as the windows decide it.
EvaluationSetup SetupOf(const LoadedBase& loaded);

// Prints `output` and the messages; the exit code says whether any was an error.
int Finish(const std::string& output, const std::vector<Message>& messages);

}  // namespace brontevaskil::cli

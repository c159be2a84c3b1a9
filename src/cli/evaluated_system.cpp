/*
 * Builds the system the evaluation commands work on. PrepareSystem opens the base, optionally
 * imports bets and runs the computation until its first reduction cycle ends. It keeps the number
 * list, the conditioned table, and either the reduced table or the bets read from --bets.
 * PrepareExtras then attaches per-bet extras when the base uses them, and Finish prints a
 * command's output and messages. A failing step prints the messages gathered so far and returns
 * false, so callers just return kExitError.
 */
#include "cli/evaluated_system.h"

#include <algorithm>

#include "cli/cli_command.h"
#include "cli/cli_output.h"
#include "cli/cli_stdin.h"
#include "evaluation/guarantee_texts.h"
#include "files/bet_import.h"
#include "model/extra_numbers.h"
#include "pipeline/compute_system.h"

namespace brontevaskil::cli {

namespace {

// Lets the computation's reduction finish its first cycle and then stops it, as a user would
// press the stop button once a system is found; generation and filters run to their end.
class FirstCycleOnly final : public ProgressReporter {
 public:
  void setProgress(int) override {}
  // Any report of at least one finished cycle makes every later checkpoint ask for a stop.
  void setCycle(int64_t finished) override { cycleDone_ = finished >= 1; }
  bool checkpoint() override { return cycleDone_; }

 private:
  bool cycleDone_ = false;
};

}  // namespace

bool HasErrors(const std::vector<Message>& messages) {
  return std::any_of(messages.begin(), messages.end(), [](const Message& m) { return IsError(m); });
}

// The computation runs even with --bets, because the guarantee bases need its number list and
// conditioned table.
bool PrepareSystem(const Arguments& a, System& s) {
  LoadBase(a.positional()[0], s.loaded);
  s.messages = s.loaded.messages;
  if (!s.loaded.opened) {
    PrintMessages(s.messages);
    return false;
  }
  if (a.has(QStringLiteral("--import"))) {
    if (!ImportBase(a.value(QStringLiteral("--import")), false, s.loaded)) {
      PrintMessages(s.loaded.messages);
      return false;
    }
    // Re-read after the import so the import's own messages are kept.
    s.messages = s.loaded.messages;
  }
  BaseSetup& setup = s.loaded.setup;
  FirstCycleOnly progress;
  ComputeResult computed = ComputeLoaded(s.loaded, progress);
  s.messages.insert(s.messages.end(), computed.messages.begin(), computed.messages.end());
  s.numberList = computed.numberList;
  s.conditioned.swap(computed.conditioned);
  if (a.has(QStringLiteral("--bets"))) {
    NullProgress quiet;
    // Bets are read with the base's k and highest number.
    BetImportResult bets = ImportBetFile(a.value(QStringLiteral("--bets")),
                                         {setup.base.k, setup.base.highestNumber, false}, quiet);
    s.messages.insert(s.messages.end(), bets.messages.begin(), bets.messages.end());
    if (bets.refused || bets.stopped) {
      PrintMessages(s.messages);
      return false;
    }
    s.evaluated.swap(bets.bets);
  } else {
    s.evaluated.swap(computed.reduced);
  }
  if (s.evaluated.count() == 0) {
    s.messages.push_back(NoBetsMessage());
    PrintMessages(s.messages);
    return false;
  }
  return true;
}

// When the base uses no extras, attached is false, extras stays untouched and the call succeeds.
bool PrepareExtras(System& s, std::vector<uint8_t>& extras, bool& attached) {
  const BaseCombination& base = s.loaded.setup.base;
  attached = base.extrasInUse();
  if (!attached) return true;
  ExtraCheckResult check = CheckExtraNumbers(base, s.evaluated.count(), s.loaded.document.extrasCaption(),
                                             RandomSource::instance());
  if (!check.ok) {
    s.messages.push_back(check.message);
    PrintMessages(s.messages);
    return false;
  }
  extras = check.attached ? std::move(check.extras) : s.loaded.document.importedExtras();
  return true;
}

// An unknown game type falls back to a default GameType.
EvaluationSetup SetupOf(const LoadedBase& loaded) {
  const BaseCombination& base = loaded.setup.base;
  GameType game = loaded.catalogue.find(base.gameType).value_or(GameType{});
  return MakeEvaluationSetup(game, base);
}

int Finish(const std::string& output, const std::vector<Message>& messages) {
  PrintOut(output);
  PrintMessages(messages);
  return HasErrors(messages) ? kExitError : kExitOk;
}

}  // namespace brontevaskil::cli

/*
 * Gathers what the system-checking commands need before they run. OpenCheckedSystem checks the
 * BASE argument and --bets, then opens the base, resolves the guarantee level, imports the bet
 * file and builds the check draws, in that order, stopping at the first failure. Every step after
 * the first reads the loaded setup, so the base must open first. Warnings collect in
 * CheckedBase::messages and are printed together when a later step fails. WriteBets, JsonNumbers
 * and NumbersOf are output helpers for the commands that write bets or JSON.
 */
#include "cli/system_check_setup.h"

#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "cli/cli_stdin.h"
#include "files/bet_file_writer.h"
#include "model/random_source.h"

namespace brontevaskil::cli {

// Only these exact lowercase forms match: "n-3" gives 3, while "N-3", "n-5" or "3" give −1.
int ParseLevel(const QString& text) {
  if (text == QStringLiteral("n")) return 0;
  for (int l = 1; l <= 4; ++l)
    if (text == QStringLiteral("n-") + QString::number(l)) return l;
  return -1;
}

bool OpenCheckedBase(const QString& path, CheckedBase& base) {
  LoadBase(path, base.loaded);
  // The load's messages seed the list that later steps append to, so a failure report also shows
  // the earlier warnings.
  base.messages = base.loaded.messages;
  if (!base.loaded.opened) {
    PrintMessages(base.messages);
    return false;
  }
  return true;
}

bool ReadSystemBets(const QString& path, CheckedBase& base, BetTable& bets) {
  const BaseCombination& b = base.loaded.setup.base;
  NullProgress quiet;
  // The bets are checked against the base's K and highest number, and progress is not reported.
  BetImportResult read = ImportBetFile(path, {b.k, b.highestNumber, false}, quiet);
  base.messages.insert(base.messages.end(), read.messages.begin(), read.messages.end());
  // A file that reads cleanly but holds no bet is treated as a failure too.
  if (read.refused || read.stopped || read.count == 0) {
    PrintMessages(base.messages);
    return false;
  }
  // Swapping hands over the imported table without copying it.
  bets.swap(read.bets);
  return true;
}

bool LevelOption(const Arguments& a, const CheckedBase& base, int& level, const CommandSpec& spec) {
  const int k = base.loaded.setup.base.k;
  // Without --level the base's own level is used. It must still be below K: with K = 3, "n-3"
  // gives 3, which is rejected. An unrecognised text gives −1 and is rejected as well.
  level = base.loaded.setup.base.guaranteeLevel;
  if (a.has(QStringLiteral("--level"))) level = ParseLevel(a.value(QStringLiteral("--level")));
  if (level < 0 || level >= k) {
    UsageError(QStringLiteral("Nivel de garantía no válido (n, n-1 ... n-4, menor que K): ") +
                   a.value(QStringLiteral("--level")),
               spec);
    return false;
  }
  return true;
}

bool PrepareCheckDraws(CheckedBase& base, CheckDraws& draws) {
  NullProgress quiet;
  const BaseSetup& setup = base.loaded.setup;
  draws = MakeCheckDraws(setup.base, setup.filters, RandomSource::instance(), quiet);
  if (!draws.ok()) {
    base.messages.push_back(draws.error);
    PrintMessages(base.messages);
    return false;
  }
  return true;
}

// A missing argument or a bad level gives a usage exit; a load, import or draw failure gives an
// error exit.
int OpenCheckedSystem(const Arguments& a, const CommandSpec& spec, CheckedSystem& system) {
  if (a.positional().size() != 1) return UsageError(QStringLiteral("Falta el fichero BASE"), spec);
  if (!a.has(QStringLiteral("--bets"))) return UsageError(QStringLiteral("Falta --bets FICHERO"), spec);
  if (!OpenCheckedBase(a.positional()[0], system.base)) return kExitError;
  if (!LevelOption(a, system.base, system.level, spec)) return kExitUsage;
  if (!ReadSystemBets(a.value(QStringLiteral("--bets")), system.base, system.bets)) return kExitError;
  if (!PrepareCheckDraws(system.base, system.draws)) return kExitError;
  return kExitOk;
}

bool WriteBets(const QString& path, const BetTable& bets, std::vector<Message>& messages) {
  NullProgress quiet;
  // Every bet in the table is written. The error message is optional, so the existing messages are
  // printed even when none is added.
  const BetFileResult written = WriteBetFile(path, bets, bets.count(), nullptr, quiet);
  if (!written.ok) {
    if (written.error) messages.push_back(*written.error);
    PrintMessages(messages);
    return false;
  }
  return true;
}

// For example {1,12,40} gives "[1,12,40]" and an empty vector gives "[]". The uint8_t values are
// printed as numbers, not as characters.
std::string JsonNumbers(const std::vector<uint8_t>& numbers) {
  std::string out = "[";
  for (size_t i = 0; i < numbers.size(); ++i) out += (i ? "," : "") + std::to_string(numbers[i]);
  return out + "]";
}

}  // namespace brontevaskil::cli

namespace brontevaskil::cli {

// Bets are read at 1..count, and each stored value is a 1-based position in numberList. With
// numberList {3,8,15,22}, the position bet {1,3,4} becomes {3,15,22}. Every position must be
// within numberList's size.
BetTable NumbersOf(const BetTable& positions, const std::vector<uint8_t>& numberList) {
  BetTable out(positions.width(), BetCoding::Number);
  out.reserve(positions.count());
  std::vector<uint8_t> numbers(static_cast<size_t>(positions.width()));
  for (int32_t b = 1; b <= positions.count(); ++b) {
    for (int i = 0; i < positions.width(); ++i)
      numbers[static_cast<size_t>(i)] = numberList[positions.bet(b)[i] - 1u];
    out.append(numbers.data());
  }
  return out;
}

}  // namespace brontevaskil::cli

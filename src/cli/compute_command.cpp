// brontevaskil-cli compute: opens a base file, optionally imports bets, runs the computation
// and prints the three counts (or one JSON object).
#include <chrono>
#include <optional>

#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_output.h"
#include "cli/cli_setup.h"
#include "document/stream_to_file.h"
#include "files/bet_file_writer.h"
#include "i18n/number_format.h"
#include "model/notation.h"
#include "pipeline/compute_system.h"
#include "reduction/optimise_reduction.h"

namespace brontevaskil::cli {

namespace {

const char* const kUsage =
    "compute BASE.xml [--import BETS.txt] [--with-extras] [--bet-group N=FILE ...] [--out FILE] "
    "[--cycles N] [--seconds S] [--optimise SECONDS [--seed N] [--moves N]] [--json]\n"
    "  compute BASE.xml --to-disk FILE [--bet-group N=FILE ...] [--json]";

// Stops a reduction as its stop button would: after a number of finished cycles or seconds.
// Generation and filters run to their end.
class LimitedReduction final : public ProgressReporter {
 public:
  LimitedReduction(long long cycles, double seconds) : maxCycles_(cycles), maxSeconds_(seconds) {}

  void setProgress(int) override {}
  void setCaption(const std::string&) override {}
  void setPhase(RunPhase phase) override {
    if (phase == RunPhase::Reducing && !reducing_) {
      reducing_ = true;
      start_ = std::chrono::steady_clock::now();
    }
  }
  void setCycle(int64_t finished) override { cycles_ = finished; }
  bool checkpoint() override {
    if (!reducing_) return false;
    if (cycles_ >= maxCycles_) return stopped_ = true;
    if (maxSeconds_ <= 0) return false;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    if (elapsed.count() >= maxSeconds_) stopped_ = true;
    return stopped_;
  }
  // A stop was requested during the reduction.
  bool stopped() const { return stopped_; }

 private:
  const long long maxCycles_;
  const double maxSeconds_;
  bool reducing_ = false;
  bool stopped_ = false;
  long long cycles_ = 0;
  std::chrono::steady_clock::time_point start_;
};

// The optimising pass, when asked for: its bet count, or nothing.
using Optimised = std::optional<int32_t>;

// The eliminations of the filters that ran, by name.
std::string EliminatedJson(const std::array<bool, kFilterCount>& ran, const auto& eliminated) {
  std::string out = "{";
  for (FilterId id : kAllFilters) {
    if (!ran[FilterIndex(id)]) continue;
    if (out.size() > 1) out += ',';
    out += JsonString(std::string(FilterName(id))) + ':' + std::to_string(eliminated[FilterIndex(id)]);
  }
  return out + "}";
}

std::string CountsText(const ComputeResult& r, Optimised optimised) {
  const auto count = [](int32_t n) { return FormatCount(n).toStdString(); };
  std::string out = "Apuestas Iniciales: " + count(r.initialCount) +
                    "\nApuestas Condicionadas: " + count(r.conditionedCount) +
                    "\nApuestas Reducidas: " + count(r.reducedCount) + "\n";
  if (optimised) out += "Apuestas Optimizadas: " + count(*optimised) + "\n";
  return out;
}

std::string ResultJson(const ComputeResult& r, Optimised optimised, const NotationTexts& notation,
                       const std::vector<Message>& messages) {
  std::string out = "{\"initial\":" + std::to_string(r.initialCount) +
                    ",\"conditioned\":" + std::to_string(r.conditionedCount) +
                    ",\"reduced\":" + std::to_string(r.reducedCount);
  if (optimised) out += ",\"optimised\":" + std::to_string(*optimised);
  if (r.lowerBound > 0) out += ",\"lowerBound\":" + std::to_string(r.lowerBound);
  out += ",\"eliminated\":" + EliminatedJson(r.filtersRun, r.eliminations.counts);
  out += ",\"notation\":[" + JsonString(notation.tipologia) + "," + JsonString(notation.inversa) + "]";
  out += ",\"messages\":" + MessagesJson(messages) + "}\n";
  return out;
}

// Runs the optimising pass over the computed reduction; the reduced table becomes its result.
// Returns the pass's bet count.
Optimised RunOptimise(ComputeResult& result, const BaseDocument& doc, double seconds, long long seed,
                      long long moves, std::vector<Message>& messages) {
  // nothing was reduced: the pass has nothing to do
  if (!result.reductionRan || result.reducedCount == 0) return result.reducedCount;
  NullProgress quiet;
  const int k = doc.base().k;
  const EffectiveReductionOptions options = NormaliseReductionOptions(doc.reductionOptions(), k);
  OptimiseResult optimised =
      OptimiseReduction({result.conditioned, result.conditionedCount, result.numberList,
                         static_cast<int>(result.numberList.size()), k, options.level, options,
                         result.reduced, seconds, moves, static_cast<uint64_t>(seed), quiet});
  if (!optimised.ok()) messages.push_back(optimised.error);
  result.reduced = std::move(optimised.optimised);
  return optimised.count;
}

// Generate-to-disk: the full system streamed through the filters into `path`, as "Calcular"
// does with "SOLO se puede generar y filtrar directamente a DISCO" ticked.
int RunToDisk(LoadedBase& loaded, const QString& path, bool json) {
  std::vector<Message> messages = loaded.messages;
  StreamJob job;
  job.path = path;
  std::vector<Message> before;
  const std::shared_ptr<ComputeJob> prepared = loaded.document.prepareCompute(before);
  messages.insert(messages.end(), before.begin(), before.end());
  if (prepared != nullptr) {
    job.base = prepared->base;
    job.filters = prepared->filters;
    if (const std::optional<Message> shortfall = DiskSpaceShortfall(job.base, path)) {
      messages.push_back(*shortfall);
    } else {
      NullProgress quiet;
      RunStreamJob(job, quiet);
      if (const std::optional<Message> failure = StreamFailureMessage(job)) messages.push_back(*failure);
    }
    loaded.document.setBusy(false);
  }
  bool failed = !job.committed;
  for (const Message& m : messages) failed = failed || IsError(m);
  const StreamResult& r = job.result;
  if (json) {
    PrintOut("{\"initial\":" + std::to_string(r.initialCount) +
             ",\"conditioned\":" + std::to_string(r.conditionedCount) +
             ",\"eliminated\":" + EliminatedJson(r.filtersRun, r.eliminations) +
             ",\"messages\":" + MessagesJson(messages) + "}\n");
  } else {
    PrintOut("Apuestas Iniciales: " + FormatCount(static_cast<double>(r.initialCount)).toStdString() +
             "\nApuestas Condicionadas: " +
             FormatCount(static_cast<double>(r.conditionedCount)).toStdString() + "\n");
  }
  PrintMessages(messages);
  return failed ? kExitError : kExitOk;
}

int RunCompute(const QStringList& args) {
  Arguments a(args,
              {QStringLiteral("--import"), QStringLiteral("--out"), QStringLiteral("--cycles"),
               QStringLiteral("--seconds"), QStringLiteral("--optimise"), QStringLiteral("--seed"),
               QStringLiteral("--moves"), QStringLiteral("--bet-group"), QStringLiteral("--to-disk")},
              {QStringLiteral("--with-extras"), QStringLiteral("--json")});
  const long long cycles = a.number(QStringLiteral("--cycles"), 1, 1, 1000000000LL);
  const long long seconds = a.number(QStringLiteral("--seconds"), 0, 0, 1000000000LL);
  const long long optimiseSeconds = a.number(QStringLiteral("--optimise"), 0, 0, kLongestOptimiseSeconds);
  const long long seed = a.number(QStringLiteral("--seed"), 1, 0, 1000000000000LL);
  const long long moves = a.number(QStringLiteral("--moves"), 0, 0, 1000000000000LL);
  if (!a.ok()) return UsageError(a.error(), kUsage);
  const bool optimise = a.has(QStringLiteral("--optimise"));
  if (!optimise && (a.has(QStringLiteral("--seed")) || a.has(QStringLiteral("--moves"))))
    return UsageError(QStringLiteral("--seed y --moves sólo valen con --optimise"), kUsage);
  if (a.positional().size() != 1) return UsageError(QStringLiteral("Falta el fichero BASE"), kUsage);
  if (a.has(QStringLiteral("--with-extras")) && !a.has(QStringLiteral("--import")))
    return UsageError(QStringLiteral("--with-extras sólo vale con --import"), kUsage);
  const bool json = a.has(QStringLiteral("--json"));
  const bool toDisk = a.has(QStringLiteral("--to-disk"));
  for (const char* alone : {"--import", "--out", "--cycles", "--seconds", "--optimise"}) {
    if (toDisk && a.has(QString::fromLatin1(alone)))
      return UsageError(QStringLiteral("--to-disk no admite ") + QString::fromLatin1(alone), kUsage);
  }

  LoadedBase loaded;
  LoadBase(a.positional()[0], loaded);
  if (!loaded.opened) {
    PrintMessages(loaded.messages);
    return kExitError;
  }
  if (a.has(QStringLiteral("--import")) &&
      !ImportBase(a.value(QStringLiteral("--import")), a.has(QStringLiteral("--with-extras")), loaded)) {
    PrintMessages(loaded.messages);
    return kExitError;
  }
  if (!LoadBetGroups(a.values(QStringLiteral("--bet-group")), loaded)) {
    PrintMessages(loaded.messages);
    return kExitError;
  }
  if (toDisk) return RunToDisk(loaded, a.value(QStringLiteral("--to-disk")), json);

  LimitedReduction progress(cycles, static_cast<double>(seconds));
  ComputeResult result = ComputeLoaded(loaded, progress);
  const BaseDocument& doc = loaded.document;

  std::vector<Message> messages = loaded.messages;
  messages.insert(messages.end(), result.messages.begin(), result.messages.end());
  if (progress.stopped() && result.conditionedCount > 0 && result.reducedCount == 0) {
    // stopped before the first cycle gave a result: say so instead of a bare "0"
    messages.push_back(
        Message::fixed(MessageIcon::Error,
                       "ERROR: La reducción se detuvo antes de terminar el primer ciclo; no hay "
                       "apuestas reducidas. Dé más tiempo con --seconds."));
  }
  const Optimised optimised =
      optimise ? RunOptimise(result, doc, static_cast<double>(optimiseSeconds), seed, moves, messages)
               : std::nullopt;
  bool failed = result.ending == ComputeEnding::NotStarted;
  for (const Message& m : messages) failed = failed || IsError(m);

  if (a.has(QStringLiteral("--out"))) {
    NullProgress none;
    const BetFileResult written =
        WriteBetFile(a.value(QStringLiteral("--out")), result.reduced, result.reduced.count(), nullptr, none);
    if (written.error) {
      messages.push_back(*written.error);
      failed = true;
    }
  }

  const NotationTexts notation = doc.notation();
  if (json) {
    PrintOut(ResultJson(result, optimised, notation, messages));
  } else {
    PrintOut(CountsText(result, optimised));
  }
  PrintMessages(messages);
  return failed ? kExitError : kExitOk;
}

}  // namespace

BRONTEVASKIL_CLI_COMMAND(compute, kUsage, RunCompute);

}  // namespace brontevaskil::cli

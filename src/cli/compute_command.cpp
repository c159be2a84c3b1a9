// brontevaskil-cli compute: opens a base file, optionally imports bets, runs the computation
// and prints the three counts (or one JSON object).
#include <chrono>
#include <optional>

#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "cli/cli_setup.h"
#include "cli/evaluated_system.h"
#include "document/stream_to_file.h"
#include "files/bet_file_writer.h"
#include "i18n/number_format.h"
#include "model/extra_numbers.h"
#include "model/notation.h"
#include "pipeline/compute_system.h"

namespace brontevaskil::cli {

namespace {

// The command's usage, options and help, which Arguments parses against and UsageError prints. The
// third usage line is the --to-disk form, and RunCompute refuses to mix it with --import, --out or
// any reduction or optimisation option.
const CommandSpec kSpec{
    "compute",
    "compute BASE.xml [--import APUESTAS.txt|-] [--with-extras] [--bet-group N=FICHERO ...] [--out FICHERO]\n"
    "        [--cycles N] [--seconds S] [--optimise SEGUNDOS] [--seed N] [--moves N] [--json]\n"
    "compute BASE.xml --to-disk FICHERO [--bet-group N=FICHERO ...] [--json]",
    "Calcula la base como «Calcular» e imprime las tres cuentas.",
    {
        {"--import", "APUESTAS.txt",
         "Importa las apuestas de ese fichero de texto (- lee la entrada estándar)"},
        {"--with-extras", "", "Con --import, lee también el número extra (reintegro) de cada apuesta"},
        {"--bet-group", "N=FICHERO",
         "Carga el grupo de apuestas N (1 a 5) de un fichero XML de grupo o de texto; uno de texto no trae "
         "los aciertos de cada apuesta (toman 0 a 6)"},
        {"--out", "FICHERO",
         "Escribe las apuestas reducidas, una por línea; si el cálculo falla, el fichero queda como estaba"},
        {"--cycles", "N", "Detiene la reducción al terminar N ciclos (1 por defecto)"},
        {"--seconds", "S", "Detiene la reducción a los S segundos (0: sin límite, por defecto)"},
        {"--optimise", "SEGUNDOS",
         "Optimiza el número de apuestas tras la reducción, SEGUNDOS como mucho (en lugar de lo que diga la "
         "base)"},
        {"--seed", "N",
         "Semilla de la optimización (1 por defecto): la misma semilla y --moves, el mismo resultado"},
        {"--moves", "N", "Termina la optimización tras N movimientos (0: sólo el tiempo, por defecto)"},
        {"--to-disk", "FICHERO",
         "Genera y filtra el sistema completo directamente a ese fichero, sin reducir"},
        {"--json", "", "Escribe el resultado como un objeto JSON (campos en el manual)"},
    },
    "Abre la base, genera el sistema completo (o importa las apuestas), lo filtra y lo reduce.\n"
    "La optimización corre cuando la base la pide (<Optimizar valor=\"1\">) o con --optimise;\n"
    "--seed y --moves sólo valen entonces."};

// Stops a reduction as its stop button would: after a number of finished cycles or seconds.
// Generation and filters run to their end.
class LimitedReduction final : public ProgressReporter {
 public:
  // Cycles come from --cycles, which is at least 1. Seconds come from --seconds, where 0 or less
  // turns the time limit off.
  LimitedReduction(long long cycles, double seconds) : maxCycles_(cycles), maxSeconds_(seconds) {}

  void setProgress(int) override {}
  // The clock starts on the first Reducing phase only, so a repeated Reducing report does not
  // restart it. An Optimising phase makes every later checkpoint return false.
  void setPhase(RunPhase phase) override {
    if (phase == RunPhase::Reducing && !reducing_) {
      reducing_ = true;
      start_ = std::chrono::steady_clock::now();
    }
    // the optimising pass that follows ends on its own seconds or moves
    if (phase == RunPhase::Optimising) optimising_ = true;
  }
  void setCycle(int64_t finished) override { cycles_ = finished; }
  // Returning true asks the computation to stop. Before the reduction it is always false, so
  // generation and filtering finish. With --cycles 1, the first setCycle(1) makes the next
  // checkpoint stop. With --cycles 1000 --seconds 2.5, it stops at the first checkpoint 2.5
  // seconds after reducing began. Once a time stop is set, later checkpoints keep returning true.
  bool checkpoint() override {
    if (!reducing_ || optimising_) return false;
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
  bool optimising_ = false;
  bool stopped_ = false;
  // The last finished-cycle count reported by setCycle, compared with maxCycles_ at each
  // checkpoint.
  long long cycles_ = 0;
  // Set and read only once reducing_ is true.
  std::chrono::steady_clock::time_point start_;
};

// The eliminations of the filters that ran, by name.
std::string EliminatedJson(const std::array<bool, kFilterCount>& ran, const auto& eliminated) {
  // Filters are visited in kAllFilters order and those that did not run are left out. So a run
  // where two filters eliminated 10 and 3 bets gives an object with just those two names and
  // counts.
  std::string out = "{";
  for (FilterId id : kAllFilters) {
    if (!ran[FilterIndex(id)]) continue;
    // A size above 1 means a member already follows the opening brace, so a comma is needed first.
    if (out.size() > 1) out += ',';
    out += JsonString(std::string(FilterName(id))) + ':' + std::to_string(eliminated[FilterIndex(id)]);
  }
  return out + "}";
}

// The reduction's own count; after the optimising pass the reduced table is the pass's.
int32_t ReductionCount(const ComputeResult& r) {
  // With the pass, 120 reduced bets optimised down to 95 report reduced 120 and optimised 95.
  // Without it, reduced is simply reducedCount.
  return r.optimised ? r.reducedBeforeOptimising : r.reducedCount;
}

// Three lines with FormatCount's grouping, plus a fourth for the optimised count only when the
// optimising pass ran.
std::string CountsText(const ComputeResult& r) {
  const auto count = [](int32_t n) { return FormatCount(n).toStdString(); };
  std::string out = "Apuestas Iniciales: " + count(r.initialCount) +
                    "\nApuestas Condicionadas: " + count(r.conditionedCount) +
                    "\nApuestas Reducidas: " + count(ReductionCount(r)) + "\n";
  if (r.optimised) out += "Apuestas Optimizadas: " + count(r.reducedCount) + "\n";
  return out;
}

// One JSON object under WithJsonHead. lowerBound is written only when positive and optimised only
// after the pass. eliminated lists only the filters that ran, and notation holds the tipologia and
// inversa texts in that order.
std::string ResultJson(const ComputeResult& r, const NotationTexts& notation,
                       const std::vector<Message>& messages) {
  std::string out = "{\"initial\":" + std::to_string(r.initialCount) +
                    ",\"conditioned\":" + std::to_string(r.conditionedCount) +
                    ",\"reduced\":" + std::to_string(ReductionCount(r));
  if (r.optimised) out += ",\"optimised\":" + std::to_string(r.reducedCount);
  if (r.lowerBound > 0) out += ",\"lowerBound\":" + std::to_string(r.lowerBound);
  out += ",\"eliminated\":" + EliminatedJson(r.filtersRun, r.eliminations.counts);
  out += ",\"notation\":[" + JsonString(notation.tipologia) + "," + JsonString(notation.inversa) + "]";
  out += ",\"messages\":" + MessagesJson(messages) + "}";
  return WithJsonHead("compute", out) + "\n";
}

// Generate-to-disk: the full system streamed through the filters into `path`, as "Calcular"
// does with "SOLO se puede generar y filtrar directamente a DISCO" ticked.
int RunToDisk(LoadedBase& loaded, const QString& path, bool json) {
  // Messages start with those gathered while loading, importing and reading groups, so they print
  // ahead of the run's own.
  std::vector<Message> messages = loaded.messages;
  StreamJob job;
  job.path = path;
  std::vector<Message> before;
  // When prepareCompute returns null, nothing is streamed and its reasons are in `before`. The
  // outcome then rests on job.committed and those messages.
  const std::shared_ptr<ComputeJob> prepared = loaded.document.prepareCompute(before);
  messages.insert(messages.end(), before.begin(), before.end());
  if (prepared != nullptr) {
    job.base = prepared->base;
    job.filters = prepared->filters;
    // The space check comes first: a shortfall is reported instead of starting the stream.
    if (const std::optional<Message> shortfall = DiskSpaceShortfall(job.base, path)) {
      messages.push_back(*shortfall);
    } else {
      NullProgress quiet;
      RunStreamJob(job, quiet);
      if (const std::optional<Message> failure = StreamFailureMessage(job)) messages.push_back(*failure);
    }
    // Reached only when a job was prepared; the document is marked not busy once streaming has
    // returned or was skipped for space.
    loaded.document.setBusy(false);
  }
  // The run fails when the file was not committed or when any message, from loading on, is an
  // error.
  bool failed = !job.committed;
  for (const Message& m : messages) failed = failed || IsError(m);
  const StreamResult& r = job.result;
  // There are no reduced or optimised fields here, since this path never reduces.
  if (json) {
    PrintOut(WithJsonHead("compute", "{\"initial\":" + std::to_string(r.initialCount) +
                                         ",\"conditioned\":" + std::to_string(r.conditionedCount) +
                                         ",\"eliminated\":" + EliminatedJson(r.filtersRun, r.eliminations) +
                                         ",\"messages\":" + MessagesJson(messages) + "}") +
             "\n");
  } else {
    PrintOut("Apuestas Iniciales: " + FormatCount(static_cast<double>(r.initialCount)).toStdString() +
             "\nApuestas Condicionadas: " +
             FormatCount(static_cast<double>(r.conditionedCount)).toStdString() + "\n");
  }
  PrintMessages(messages);
  return failed ? kExitError : kExitOk;
}

// Writes the reduced bets to `path` only when the computation gave some: a failed run leaves
// an earlier file as it was.
void WriteOut(const QString& path, const ComputeResult& result, const LoadedBase& loaded, bool& failed,
              std::vector<Message>& messages) {
  // An earlier failure and an empty result both leave the file untouched and make the run fail.
  // The zero count is named first, so a run that errored and gave 0 bets reports that no reduced
  // bets were given.
  if (failed || result.reducedCount == 0) {
    const char* why =
        result.reducedCount == 0 ? "el cálculo no dio apuestas reducidas" : "el cálculo dio un error";
    messages.push_back(Message::fixed(
        MessageIcon::Warning, "AVISO: El fichero " + path.toStdString() + " no se ha escrito: " + why + "."));
    failed = true;
    return;
  }
  // the bets carry their extras as the window's export writes them
  const BaseCombination& base = loaded.document.base();
  std::vector<uint8_t> extras;
  uint8_t second = kNoSecondExtra;
  // Extras are checked for exactly the reduced count. A failed check returns before any file is
  // opened.
  if (base.extrasInUse()) {
    ExtraCheckResult check = CheckExtraNumbers(base, result.reduced.count(), loaded.document.extrasCaption(),
                                               RandomSource::instance());
    if (!check.ok) {
      messages.push_back(check.message);
      failed = true;
      return;
    }
    // Extras attached by the check are used; otherwise the ones read with the imported bets are
    // used.
    extras = check.attached ? std::move(check.extras) : loaded.document.importedExtras();
    second = SetupOf(loaded).sharedExtra;
  }
  NullProgress none;
  // The extras pointer is null when the base uses none, and the second extra then stays
  // kNoSecondExtra.
  const BetFileResult written = WriteBetFile(path, result.reduced, result.reduced.count(),
                                             base.extrasInUse() ? &extras : nullptr, none, second);
  if (written.error) {
    messages.push_back(*written.error);
    failed = true;
  }
}

int RunCompute(const QStringList& args) {
  // Each number is read with a default and an allowed range: --cycles defaults to 1 within 1 to
  // 1000000000, and --seconds defaults to 0. The single a.ok() check follows all the reads.
  Arguments a(args, kSpec.options);
  const long long cycles = a.number(QStringLiteral("--cycles"), 1, 1, 1000000000LL);
  const long long seconds = a.number(QStringLiteral("--seconds"), 0, 0, 1000000000LL);
  // Its default of 0 never becomes a limit, because tuning.seconds is set only when --optimise is
  // present.
  const long long optimiseSeconds = a.number(QStringLiteral("--optimise"), 0, 1, kLongestOptimiseSeconds);
  const long long seed = a.number(QStringLiteral("--seed"), 1, 0, 1000000000000LL);
  const long long moves = a.number(QStringLiteral("--moves"), 0, 0, 1000000000000LL);
  if (!a.ok()) return UsageError(a.error(), kSpec);
  if (const QString bad = a.operandsError({QStringLiteral("BASE")}); !bad.isEmpty())
    return UsageError(bad, kSpec);
  if (a.has(QStringLiteral("--with-extras")) && !a.has(QStringLiteral("--import")))
    return UsageError(QStringLiteral("--with-extras sólo vale con --import"), kSpec);
  const bool json = a.has(QStringLiteral("--json"));
  const bool toDisk = a.has(QStringLiteral("--to-disk"));
  // --to-disk streams without reducing or writing reduced bets, so every import, output, reduction
  // and optimisation option is refused with it.
  for (const char* alone :
       {"--import", "--out", "--cycles", "--seconds", "--optimise", "--seed", "--moves"}) {
    if (toDisk && a.has(QString::fromLatin1(alone)))
      return UsageError(QStringLiteral("--to-disk no admite ") + QString::fromLatin1(alone), kSpec);
  }

  LoadedBase loaded;
  LoadBase(a.positional()[0], loaded);
  if (!loaded.opened) {
    PrintMessages(loaded.messages);
    return kExitError;
  }
  // A null seconds leaves the optimisation time to the base. Seed and moves are filled in even
  // when no pass will run.
  OptimiseTuning tuning{.seconds = std::nullopt, .seed = static_cast<uint64_t>(seed), .moves = moves};
  if (a.has(QStringLiteral("--optimise"))) tuning.seconds = static_cast<int32_t>(optimiseSeconds);
  const bool optimising = tuning.seconds || loaded.document.reductionOptions().Optimizar == 1;
  // This is checked only after loading, because whether the base asks to optimise is read from the
  // opened document.
  if (!optimising && (a.has(QStringLiteral("--seed")) || a.has(QStringLiteral("--moves"))))
    return UsageError(
        QStringLiteral("--seed y --moves sólo valen con --optimise o una base que pida optimizar"), kSpec);
  // The import runs before the bet groups. Either failure prints the load messages and exits with
  // an error.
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

  // A --seconds value of 0 reaches LimitedReduction as 0.0, which means no time limit.
  LimitedReduction progress(cycles, static_cast<double>(seconds));
  const ComputeResult result = ComputeLoaded(loaded, progress, tuning);

  std::vector<Message> messages = loaded.messages;
  messages.insert(messages.end(), result.messages.begin(), result.messages.end());
  // Only a stop from LimitedReduction qualifies; a run with no conditioned bets keeps its plain 0.
  if (progress.stopped() && result.conditionedCount > 0 && result.reducedCount == 0) {
    // stopped before the first cycle gave a result: say so instead of a bare "0"
    messages.push_back(
        Message::fixed(MessageIcon::Error,
                       "ERROR: La reducción se detuvo antes de terminar el primer ciclo; no hay "
                       "apuestas reducidas. Dé más tiempo con --seconds."));
  }
  // NotStarted alone fails the run; otherwise any error message does, including the one just
  // added.
  bool failed = result.ending == ComputeEnding::NotStarted;
  for (const Message& m : messages) failed = failed || IsError(m);
  // WriteOut runs before printing, so its warning joins the messages and it can still turn failed
  // on.
  if (a.has(QStringLiteral("--out")))
    WriteOut(a.value(QStringLiteral("--out")), result, loaded, failed, messages);

  const NotationTexts notation = loaded.document.notation();
  PrintOut(json ? ResultJson(result, notation, messages) : CountsText(result));
  PrintMessages(messages);
  return failed ? kExitError : kExitOk;
}

}  // namespace

// Registers the command under the name compute with its spec and runner.
BRONTEVASKIL_CLI_REGISTER(compute, kSpec, RunCompute);

}  // namespace brontevaskil::cli

// brontevaskil-cli compute: opens a base file, optionally imports bets, runs the computation
// and prints the three counts (or one JSON object).
#include <QFile>
#include <QSaveFile>
#include <chrono>

#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_output.h"
#include "cli/cli_setup.h"
#include "i18n/number_format.h"
#include "model/notation.h"
#include "pipeline/compute_system.h"

namespace brontevaskil::cli {

namespace {

const char* const kUsage =
    "compute BASE.xml [--import BETS.txt] [--with-extras] [--out FILE] [--cycles N] [--seconds S] [--json]";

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
    if (cycles_ >= maxCycles_) return true;
    if (maxSeconds_ <= 0) return false;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    return elapsed.count() >= maxSeconds_;
  }

 private:
  const long long maxCycles_;
  const double maxSeconds_;
  bool reducing_ = false;
  long long cycles_ = 0;
  std::chrono::steady_clock::time_point start_;
};

bool WriteBets(const QString& path, const BetTable& bets) {
  QByteArray text;
  text.reserve(static_cast<qsizetype>(bets.count()) * (3 * bets.width() + 1));
  for (int32_t b = 1; b <= bets.count(); ++b) {
    for (int p = 1; p <= bets.width(); ++p) {
      const int n = bets.at(b, p);  // at most 90
      if (p > 1) text.append(' ');
      text.append(static_cast<char>('0' + n / 10));
      text.append(static_cast<char>('0' + n % 10));
    }
    text.append("\r\n");
  }
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

std::string CountsText(const ComputeResult& r) {
  const auto count = [](int32_t n) { return FormatCount(n).toStdString(); };
  return "Apuestas Iniciales: " + count(r.initialCount) +
         "\nApuestas Condicionadas: " + count(r.conditionedCount) +
         "\nApuestas Reducidas: " + count(r.reducedCount) + "\n";
}

std::string ResultJson(const ComputeResult& r, const NotationTexts& notation,
                       const std::vector<Message>& messages) {
  std::string out = "{\"initial\":" + std::to_string(r.initialCount) +
                    ",\"conditioned\":" + std::to_string(r.conditionedCount) +
                    ",\"reduced\":" + std::to_string(r.reducedCount) + ",\"eliminated\":{";
  bool first = true;
  for (FilterId id : kAllFilters) {
    if (!r.filtersRun[FilterIndex(id)]) continue;
    if (!first) out += ',';
    out += JsonString(std::string(FilterName(id)));
    out += ':';
    out += std::to_string(r.eliminations[id]);
    first = false;
  }
  out += "},\"notation\":[" + JsonString(notation.tipologia) + "," + JsonString(notation.inversa) + "]";
  out += ",\"messages\":" + MessagesJson(messages) + "}\n";
  return out;
}

int RunCompute(const QStringList& args) {
  Arguments a(args,
              {QStringLiteral("--import"), QStringLiteral("--out"), QStringLiteral("--cycles"),
               QStringLiteral("--seconds")},
              {QStringLiteral("--with-extras"), QStringLiteral("--json")});
  const long long cycles = a.number(QStringLiteral("--cycles"), 1, 1, 1000000000LL);
  const long long seconds = a.number(QStringLiteral("--seconds"), 0, 0, 1000000000LL);
  if (!a.ok()) return UsageError(a.error(), kUsage);
  if (a.positional().size() != 1) return UsageError(QStringLiteral("Falta el fichero BASE"), kUsage);
  if (a.has(QStringLiteral("--with-extras")) && !a.has(QStringLiteral("--import")))
    return UsageError(QStringLiteral("--with-extras sólo vale con --import"), kUsage);
  const bool json = a.has(QStringLiteral("--json"));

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

  LimitedReduction progress(cycles, static_cast<double>(seconds));
  const ComputeResult result = ComputeLoaded(loaded, progress);
  const BaseDocument& doc = loaded.document;

  std::vector<Message> messages = loaded.messages;
  messages.insert(messages.end(), result.messages.begin(), result.messages.end());
  bool failed = result.ending == ComputeEnding::NotStarted;
  for (const Message& m : messages) failed = failed || IsError(m);

  if (a.has(QStringLiteral("--out")) && !WriteBets(a.value(QStringLiteral("--out")), result.reduced)) {
    messages.push_back(Message::catalog(MessageIcon::Error, "FPRINCIPAL0012", "ERROR AL GUARDAR EL FICHERO"));
    failed = true;
  }

  const NotationTexts notation = doc.notation();
  if (json) {
    PrintOut(ResultJson(result, notation, messages));
  } else {
    PrintOut(CountsText(result));
  }
  PrintMessages(messages);
  return failed ? kExitError : kExitOk;
}

}  // namespace

BRONTEVASKIL_CLI_COMMAND(compute, kUsage, RunCompute);

}  // namespace brontevaskil::cli

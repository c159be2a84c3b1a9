// brontevaskil-cli systems find: the optimising pass on a full system, written as an entry of
// the library. An entry already in the file is the pass's start and stays unless the pass
// finds fewer bets, so running the command again only ever improves the library.
#include <QFileInfo>

#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "cli/systems_command.h"
#include "filters/filter_settings.h"
#include "library/system_check.h"
#include "library/system_file.h"
#include "library/system_library.h"
#include "model/random_source.h"
#include "pipeline/compute_system.h"

namespace brontevaskil::cli {

namespace {

// The entry already at `path`, when it is a sound system for this case.
std::optional<SystemEntry> Existing(const QString& path, int v, int k, int level) {
  // A missing file is not an error: there is nothing to keep, so the found system will be written.
  if (!QFileInfo::exists(path)) return std::nullopt;
  SystemFileRead read = ReadSystemFile(path);
  if (!read.entry) {
    PrintErr("AVISO: " + path.toStdString() + " no se usa: " + read.error.toStdString() + ".\n");
    return std::nullopt;
  }
  const SystemEntry& e = *read.entry;
  // Only a full system of the same V, K and level is kept: its draw must equal K. Anything else is
  // overwritten, because returning nothing makes KeepSmallerEntry write.
  if (e.v != v || e.k != k || e.draw != k || e.level() != level) {
    PrintErr("AVISO: " + path.toStdString() + " es de otro sistema; se reemplaza.\n");
    return std::nullopt;
  }
  // The stored entry is recounted rather than trusted; a failing entry is treated as absent and
  // gets replaced.
  if (const QString why = CheckSystemGuarantee(e); !why.isEmpty()) {
    PrintErr("AVISO: " + path.toStdString() + " no se usa: " + why.toStdString() + ".\n");
    return std::nullopt;
  }
  return std::move(read.entry);
}

}  // namespace

int KeepSmallerEntry(const SystemEntry& found, const std::optional<SystemEntry>& before, const QString& out,
                     bool json, const char* command) {
  // the searches keep the guarantee by construction; the library trusts nothing it has not counted
  if (CountUncoveredDraws(found.v, found.k, found.draw, found.match, found.bets, found.count) != 0) {
    PrintErr("ERROR: El sistema hallado no da la garantía; no se escribe.\n");
    return kExitError;
  }
  // A tie keeps the old entry. With 163 bets already there, 163 found keeps the file and 162 found
  // writes over it.
  const bool better = !before || found.count < before->count;
  QString error;
  if (better && !WriteSystemFile(out, found, &error)) {
    PrintErr("ERROR: No se puede escribir " + out.toStdString() + ": " + error.toStdString() + "\n");
    return kExitError;
  }
  // The report describes the entry that stays in the file, not necessarily the one just found.
  const SystemEntry& kept = better ? found : *before;
  if (json) {
    PrintOut(WithJsonHead(command, "{\"out\":" + JsonString(out.toStdString()) +
                                       ",\"found\":" + std::to_string(found.count) + ",\"previous\":" +
                                       (before ? std::to_string(before->count) : std::string("null")) +
                                       ",\"written\":" + (better ? "true" : "false") +
                                       ",\"entry\":" + SystemEntryJson(kept) + "}") +
             "\n");
  } else {
    std::string text = "Hallado: " + std::to_string(found.count) + " apuestas";
    if (before) text += " (antes " + std::to_string(before->count) + ")";
    text += better ? "; escrito en " + out.toStdString() : "; se queda el anterior";
    // A gap exists only when a published count is known, so the published value is present
    // whenever it is printed.
    if (kept.gap())
      text +=
          "; publicado " + std::to_string(*kept.published) + ", diferencia " + std::to_string(*kept.gap());
    PrintOut(text + "\n");
  }
  return kExitOk;
}

int RunSystemsFind(Arguments& a) {
  const QStringList& p = a.positional();
  if (p.size() != 4) return UsageError(QStringLiteral("find lleva V K n-L"), kSystemsSpec);
  bool vOk = false, kOk = false;
  const int v = p[1].toInt(&vOk);
  const int k = p[2].toInt(&kOk);
  const int level = ParseLibraryLevel(p[3]);
  // V must exceed K, and fit both the library's limit and the base's highest possible number. The
  // level must lie in 1..K−1.
  if (!vOk || !kOk || k < 2 || k > kLibraryMaxK || v <= k || v > kLibraryMaxNumbers || v > kMaxNumber ||
      level < 1 || level >= k)
    return UsageError(QStringLiteral("V, K o la garantía no son válidos"), kSystemsSpec);
  const long long seconds = a.number(QStringLiteral("--seconds"), 0, 1, kLongestOptimiseSeconds);
  // The seed defaults to 1 and moves to 0; 0 moves means the search stops only on time.
  const long long seed = a.number(QStringLiteral("--seed"), 1, 0, 1000000000000LL);
  const long long moves = a.number(QStringLiteral("--moves"), 0, 0, 1000000000000LL);
  // 0 means no published count was given.
  const long long published = a.number(QStringLiteral("--published"), 0, 1, kLibraryMaxBets);
  if (!a.ok()) return UsageError(a.error(), kSystemsSpec);
  if (!a.has(QStringLiteral("--seconds")) || !a.has(QStringLiteral("--out")))
    return UsageError(QStringLiteral("find necesita --seconds y --out"), kSystemsSpec);
  const QString out = a.value(QStringLiteral("--out"));
  const std::optional<SystemEntry> before = Existing(out, v, k, level);

  // A bare base is built: numbers 1..V are all marked, and the highest number is never below 2.
  BaseCombination base;
  base.gameType = 0;
  base.highestNumber = static_cast<int16_t>(std::max(v, 2));
  base.k = static_cast<int16_t>(k);
  for (int n = 1; n <= v; ++n) base.marked[static_cast<size_t>(n)] = true;
  base.guaranteeLevel = static_cast<GuaranteeLevel>(level);
  FilterSettings filters;
  // Filters are reset so the system has to cover every draw of the marked numbers.
  ResetFilterSettings(filters);
  ReductionOptions options;
  options.Tipo = static_cast<int16_t>(level);
  // Optimisation is switched on with the requested number of seconds.
  options.ActivarCiclos = 0;  // one reduction pass; the time goes to the optimising pass
  options.Optimizar = 1;
  options.SegundosOptimizar = static_cast<int32_t>(seconds);
  // The kept entry's bets seed the search in index coding, so a rerun starts from the best system
  // known so far.
  BetTable known(k, BetCoding::Index);
  if (before)
    for (int32_t b = 0; b < before->count; ++b) known.append(before->bet(b));
  NullProgress quiet;
  const ComputeResult result = ComputeSystem({.base = base,
                                              .filters = filters,
                                              .options = options,
                                              .random = RandomSource::instance(),
                                              .progress = quiet,
                                              .optimiseSeed = static_cast<uint64_t>(seed),
                                              .optimiseMoves = moves,
                                              .knownSystem = before ? &known : nullptr,
                                              .knownCount = known.count()});
  // Stopping early or producing no bets is a failure; the pipeline's messages explain why.
  if (result.ending != ComputeEnding::Done || result.reducedCount == 0) {
    PrintMessages(result.messages);
    PrintErr("ERROR: La optimización no ha dado un sistema.\n");
    return kExitError;
  }

  SystemEntry found;
  found.name = QFileInfo(out).completeBaseName();
  found.v = v;
  found.k = k;
  found.draw = k;
  // The match is K minus the level: K = 6 with n-2 needs 4 right numbers out of a draw of 6.
  found.match = k - level;
  found.count = result.reducedCount;
  found.bets.assign(result.reduced.data(), result.reduced.data() + result.reduced.byteSize());
  // --published takes priority. Otherwise the value is carried over from the entry already in the
  // file.
  found.published = published ? std::optional<int32_t>(static_cast<int32_t>(published))
                              : (before ? before->published : std::nullopt);
  if (result.lowerBound > 0) found.lowerBound = result.lowerBound;
  found.seed = static_cast<uint64_t>(seed);
  // The stored command repeats V, K, level, seconds and seed so the search can be run again.
  // --moves is added only when it is nonzero.
  found.command = QStringLiteral("brontevaskil-cli systems find %1 %2 n-%3 --seconds %4 --seed %5")
                      .arg(v)
                      .arg(k)
                      .arg(level)
                      .arg(seconds)
                      .arg(seed);
  if (moves > 0) found.command += QStringLiteral(" --moves %1").arg(moves);
  return KeepSmallerEntry(found, before, out, a.has(QStringLiteral("--json")), "systems find");
}

}  // namespace brontevaskil::cli

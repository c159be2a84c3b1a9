// brontevaskil-cli systems piece / compose: the two pieces of the n-3 systems of six numbers a
// bet, and the systems composed from them. Cut the numbers into A and B: a draw of six has
// three numbers in A or four in B, so bets holding every three numbers of A beside bets that
// meet every four numbers of B in three give three right numbers on every draw.
#include <QDir>
#include <QFileInfo>
#include <chrono>

#include "cli/cli_help.h"
#include "cli/cli_output.h"
#include "cli/systems_command.h"
#include "library/system_check.h"
#include "library/system_file.h"
#include "library/system_library.h"
#include "reduction/reduction_options.h"
#include "reduction/starts/small_covering.h"

namespace brontevaskil::cli {

namespace {

// Pieces always have bets of six numbers and a match of three.
constexpr int kPieceK = 6;
constexpr int kMaxPieceNumbers = 32;  // the covering search works on 32-bit masks

// The sound entry at `path`, or nothing (a damaged one is named).
std::optional<SystemEntry> SoundEntry(const QString& path) {
  // A missing file is silently treated as absent. A file that cannot be read, or whose entry fails
  // its guarantee check, is warned about and also treated as absent.
  if (!QFileInfo::exists(path)) return std::nullopt;
  SystemFileRead read = ReadSystemFile(path);
  QString why = read.error;
  // The guarantee is counted only when the file parsed; otherwise the read error is the reason
  // given.
  if (read.entry) why = CheckSystemGuarantee(*read.entry);
  if (!why.isEmpty()) {
    PrintErr("AVISO: " + path.toStdString() + " no se usa: " + why.toStdString() + ".\n");
    return std::nullopt;
  }
  return std::move(read.entry);
}

}  // namespace

int RunSystemsPiece(Arguments& a) {
  const QStringList& p = a.positional();
  if (p.size() != 3 || (p[1] != QStringLiteral("triples") && p[1] != QStringLiteral("fours")))
    return UsageError(QStringLiteral("piece lleva triples|fours V"), kSystemsSpec);
  const bool triples = p[1] == QStringLiteral("triples");
  bool ok = false;
  const int v = p[2].toInt(&ok);
  // V must be at least six to fill a bet, and at most 32 to fit the mask.
  if (!ok || v < kPieceK || v > kMaxPieceNumbers)
    return UsageError(QStringLiteral("V debe ir de 6 a 32"), kSystemsSpec);
  const long long seconds = a.number(QStringLiteral("--seconds"), 0, 1, kLongestOptimiseSeconds);
  const long long seed = a.number(QStringLiteral("--seed"), 1, 0, 1000000000000LL);
  const long long moves = a.number(QStringLiteral("--moves"), 0, 0, 1000000000000LL);
  if (!a.ok()) return UsageError(a.error(), kSystemsSpec);
  if (!a.has(QStringLiteral("--seconds")) || !a.has(QStringLiteral("--out")))
    return UsageError(QStringLiteral("piece necesita --seconds y --out"), kSystemsSpec);

  // A triples piece covers each three numbers (draw 3). A fours piece meets each four numbers in
  // three (draw 4).
  const int draw = triples ? 3 : 4;
  // The request gives V, six numbers a bet, a match of three, an empty list, the seed, the move
  // limit and the draw size.
  reduction_detail::SmallCoveringRequest request(v, kPieceK, 3, {}, static_cast<uint64_t>(seed), moves, draw);
  // The search polls this deadline, so --seconds limits how long it runs.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  const reduction_detail::SmallCovering cover =
      reduction_detail::FindSmallCovering(request, [&] { return std::chrono::steady_clock::now() >= end; });
  if (cover.blocks.empty()) {
    PrintErr("ERROR: La búsqueda no ha dado una pieza.\n");
    return kExitError;
  }
  SystemEntry found;
  found.v = v;
  found.k = kPieceK;
  found.draw = draw;
  found.match = 3;
  found.count = static_cast<int32_t>(cover.blocks.size());
  // Bit n of a mask is number n+1: the mask 0b100101 becomes the bet 1,3,6.
  for (uint32_t block : cover.blocks)
    for (int n = 0; n < v; ++n)
      if (block & (uint32_t{1} << n)) found.bets.push_back(static_cast<uint8_t>(n + 1));
  const QString out = a.value(QStringLiteral("--out"));
  found.name = QFileInfo(out).completeBaseName();
  found.seed = static_cast<uint64_t>(seed);
  found.command = QStringLiteral("brontevaskil-cli systems piece %1 %2 --seconds %3 --seed %4")
                      .arg(p[1])
                      .arg(v)
                      .arg(seconds)
                      .arg(seed);
  if (moves > 0) found.command += QStringLiteral(" --moves %1").arg(moves);
  // The sound entry already at --out is the one to beat; unlike find, the search does not start
  // from it.
  return KeepSmallerEntry(found, SoundEntry(out), out, a.has(QStringLiteral("--json")), "systems piece");
}

int RunSystemsCompose(Arguments& a, const QString& folder) {
  const QStringList& p = a.positional();
  bool aOk = false, bOk = false;
  // Exactly "compose A B" is accepted. Any other count leaves both flags false and gives the usage
  // error.
  const int sizeA = p.size() == 3 ? p[1].toInt(&aOk) : 0;
  const int sizeB = p.size() == 3 ? p[2].toInt(&bOk) : 0;
  if (!aOk || !bOk || sizeA < 1 || sizeB < 1 || sizeA + sizeB > kLibraryMaxNumbers)
    return UsageError(QStringLiteral("compose lleva A B, los números de cada pieza"), kSystemsSpec);
  const long long published = a.number(QStringLiteral("--published"), 0, 1, kLibraryMaxBets);
  if (!a.ok()) return UsageError(a.error(), kSystemsSpec);
  if (!a.has(QStringLiteral("--out")))
    return UsageError(QStringLiteral("compose necesita --out"), kSystemsSpec);
  // The pieces are looked up in the library folder under the names of their V, K, draw and match,
  // for example the triples piece of A numbers.
  const QString triplesPath =
      QDir(folder).filePath(SystemEntryName(sizeA, kPieceK, 3, 3) + QStringLiteral(".txt"));
  const QString foursPath =
      QDir(folder).filePath(SystemEntryName(sizeB, kPieceK, 4, 3) + QStringLiteral(".txt"));
  const std::optional<SystemEntry> pieceA = SoundEntry(triplesPath);
  const std::optional<SystemEntry> pieceB = SoundEntry(foursPath);
  if (!pieceA || !pieceB) {
    PrintErr("ERROR: Faltan las piezas " + QFileInfo(triplesPath).completeBaseName().toStdString() + " y " +
             QFileInfo(foursPath).completeBaseName().toStdString() + ".\n");
    return kExitError;
  }
  const int v = sizeA + sizeB;
  SystemEntry found;
  found.v = v;
  found.k = kPieceK;
  found.draw = kPieceK;
  found.match = 3;
  // The composed system is simply both pieces side by side, so its size is their sum.
  found.count = pieceA->count + pieceB->count;
  found.bets = pieceA->bets;
  // B's numbers follow A's
  for (uint8_t n : pieceB->bets) found.bets.push_back(static_cast<uint8_t>(n + sizeA));
  const QString out = a.value(QStringLiteral("--out"));
  found.name = QFileInfo(out).completeBaseName();
  // Unlike find, no earlier published value is carried over; it is set only by --published.
  if (published) found.published = static_cast<int32_t>(published);
  found.command = QStringLiteral("brontevaskil-cli systems compose %1 %2").arg(sizeA).arg(sizeB);
  // The composition is counted again in KeepSmallerEntry before any write.
  return KeepSmallerEntry(found, SoundEntry(out), out, a.has(QStringLiteral("--json")), "systems compose");
}

}  // namespace brontevaskil::cli

#include "files/bet_file_writer.h"

#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cstring>

namespace brontevaskil {

namespace {

// The extra number is always the seventh field of a line.
constexpr int kExtraField = 7;
// Bytes gathered before each write to the file.
constexpr size_t kBlockBytes = size_t{1} << 20;

// "00".."99", so that a number is two bytes copied instead of a division.
constexpr std::array<char, 200> MakeDigitPairs() {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}
constexpr std::array<char, 200> kDigitPairs = MakeDigitPairs();

// Appends "nn" (values above 99 cannot occur in a table; they are written as "99").
char* PutNumber(char* out, uint8_t value) {
  const size_t v = std::min<size_t>(value, 99);
  out[0] = kDigitPairs[2 * v];
  out[1] = kDigitPairs[2 * v + 1];
  return out + 2;
}

// Writes bet b's line, line end included if `lineEnd`; returns the end. At most
// 3 * (kMaxK + 6) bytes.
char* PutLine(char* out, const BetTable& bets, int32_t b, const std::vector<uint8_t>* extras, bool lineEnd) {
  const uint8_t* bet = bets.bet(b);
  const int k = bets.width();
  for (int p = 0; p < k; ++p) {
    if (p > 0) *out++ = ' ';
    out = PutNumber(out, bet[p]);
  }
  if (extras != nullptr) {
    for (int field = k + 1; field < kExtraField; ++field) {
      std::memcpy(out, " 00", 3);
      out += 3;
    }
    *out++ = ' ';
    out = PutNumber(out, (*extras)[static_cast<size_t>(b - 1)]);
  }
  if (lineEnd) {
    *out++ = '\r';
    *out++ = '\n';
  }
  return out;
}

constexpr size_t kLongestLine = 3 * (kMaxK + kExtraField) + 2;

BetFileWriteResult Failed(const QString& reason) {
  BetFileWriteResult r;
  r.message = Message::catalog(MessageIcon::Error, "FPRINCIPAL0003",
                               "ERROR AL GENERAR EL FICHERO EN EL BLOC DE NOTAS")
                  .append(" (" + reason.toStdString() + ")");
  return r;
}

}  // namespace

std::string BetFileLine(const BetTable& bets, int32_t b, const std::vector<uint8_t>* extras) {
  char line[kLongestLine];
  const char* end = PutLine(line, bets, b, extras, false);
  return std::string(line, static_cast<size_t>(end - line));
}

BetFileWriteResult WriteBetFile(const QString& path, const BetTable& bets, const std::vector<uint8_t>* extras,
                                ProgressReporter& progress) {
  if (extras != nullptr && extras->size() < static_cast<size_t>(bets.count()))
    return Failed(
        QStringLiteral("faltan números extra: %1 para %2 apuestas").arg(extras->size()).arg(bets.count()));
  if (bets.width() < kMinK || bets.width() > kMaxK)
    return Failed(QStringLiteral("apuestas de %1 números").arg(bets.width()));

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return Failed(file.errorString());

  std::vector<char> block(kBlockBytes + kLongestLine);
  char* out = block.data();
  const int32_t count = bets.count();
  for (int32_t b = 1; b <= count; ++b) {
    out = PutLine(out, bets, b, extras, true);
    if (static_cast<size_t>(out - block.data()) >= kBlockBytes || b == count) {
      const auto bytes = static_cast<qint64>(out - block.data());
      if (file.write(block.data(), bytes) != bytes) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Failed(reason);
      }
      out = block.data();
    }
    if (b % kBetFileCheckpointEvery == 0) {
      progress.setProgress(static_cast<int>(int64_t{b} * 100 / count));
      if (progress.checkpoint()) {
        file.cancelWriting();
        BetFileWriteResult r;
        r.stopped = true;
        return r;
      }
    }
  }
  if (!file.commit()) return Failed(file.errorString());
  progress.setProgress(100);
  BetFileWriteResult r;
  r.written = true;
  r.count = count;
  return r;
}

}  // namespace brontevaskil

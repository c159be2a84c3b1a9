#include "files/bet_file_writer.h"
#include "files/file_error_text.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <cstring>

#include "files/text_report.h"

namespace brontevaskil {

namespace {

constexpr int kExtraField = 7;  // the import takes the extra number from the 7th field

// "00 " .. "99 ": each field is three bytes, stored as one 4-byte word whose last byte the
// next field overwrites
struct FieldTable {
  char text[100][4];
  constexpr FieldTable() : text() {
    for (int i = 0; i < 100; ++i) {
      text[i][0] = static_cast<char>('0' + i / 10);
      text[i][1] = static_cast<char>('0' + i % 10);
      text[i][2] = ' ';
      text[i][3] = 0;
    }
  }
};
constexpr FieldTable kFields;

// "00 00 " .. "99 99 ": two fields at once, stored as one 8-byte word (80 KB in all)
struct PairTable {
  uint64_t text[100 * 100];
  constexpr PairTable() : text() {
    for (int a = 0; a < 100; ++a)
      for (int b = 0; b < 100; ++b) {
        const char bytes[6] = {static_cast<char>('0' + a / 10), static_cast<char>('0' + a % 10), ' ',
                               static_cast<char>('0' + b / 10), static_cast<char>('0' + b % 10), ' '};
        uint64_t word = 0;  // the bytes in memory order on a little-endian machine
        for (int i = 5; i >= 0; --i) word = word << 8 | static_cast<uint8_t>(bytes[i]);
        text[a * 100 + b] = word;
      }
  }
};
static_assert(std::endian::native == std::endian::little);
constexpr PairTable kPairs;

// Room a formatted block needs past its last line: the byte the last word store runs over.
constexpr size_t kFormatSlack = 1;

// Bets formatted and written at a time: the text of a chunk (about 190 KB for K = 6) stays
// in the processor's cache between formatting it and the system copying it to the file.
constexpr int32_t kChunkBets = 10000;

bool CarriesExtras(const uint8_t* extras, int k) {
  return extras != nullptr && k < kExtraField;
}

// The longest line: K numbers and up to two extras.
size_t LineLength(int k, bool withExtras) {
  return 3 * static_cast<size_t>(withExtras ? k + 2 : k) + 1;
}

inline char* PutField(char* out, uint8_t value) {
  std::memcpy(out, kFields.text[value % 100], 4);
  return out + 3;
}

inline uint64_t PairText(uint8_t first, uint8_t second) {
  return kPairs.text[first % 100 * 100 + second % 100];
}

inline char* PutPair(char* out, uint8_t first, uint8_t second) {
  const uint64_t text = PairText(first, second);
  std::memcpy(out, &text, 8);
  return out + 6;
}

// Writes the lines into `out`, which has room for them and kFormatSlack more; returns the end.
char* FormatInto(char* out, const uint8_t* bets, int32_t count, int k, const uint8_t* extras,
                 uint8_t secondExtra) {
  if (CarriesExtras(extras, k)) {
    for (int32_t b = 0; b < count; ++b) {
      const uint8_t* bet = bets + static_cast<size_t>(b) * k;
      for (int p = 0; p < k; ++p) out = PutField(out, bet[p]);
      // the bet's extras right after its numbers, ascending: no "00" that could pass for one
      uint8_t first = extras[b], second = secondExtra;
      if (second != kNoSecondExtra && second != first) {
        if (second < first) std::swap(first, second);
        out = PutField(out, first);
        first = second;
      }
      out = PutField(out, first);
      out[-1] = '\r';  // the last field's blank becomes the line end
      *out++ = '\n';
    }
    return out;
  }
  if (k == 6) {  // the usual game: three pairs of fields
    // Bets in system order share their first four numbers in runs: that text is kept.
    uint32_t head = 0;
    uint64_t first = 0;
    uint64_t second = 0;
    bool known = false;
    for (int32_t b = 0; b < count; ++b, bets += 6) {
      uint32_t next = 0;
      std::memcpy(&next, bets, 4);
      if (!known || next != head) {
        head = next;
        known = true;
        first = PairText(bets[0], bets[1]);
        second = PairText(bets[2], bets[3]);
      }
      std::memcpy(out, &first, 8);
      std::memcpy(out + 6, &second, 8);
      out = PutPair(out + 12, bets[4], bets[5]);
      out[-1] = '\r';
      *out++ = '\n';
    }
    return out;
  }
  for (int32_t b = 0; b < count; ++b, bets += k) {
    for (int p = 0; p < k; ++p) out = PutField(out, bets[p]);
    out[-1] = '\r';
    *out++ = '\n';
  }
  return out;
}

}  // namespace

std::string FormatBetLines(const uint8_t* bets, int32_t count, int k, const uint8_t* extras,
                           uint8_t secondExtra) {
  std::string out(static_cast<size_t>(count) * LineLength(k, CarriesExtras(extras, k)) + kFormatSlack, '\0');
  out.resize(static_cast<size_t>(FormatInto(out.data(), bets, count, k, extras, secondExtra) - out.data()));
  return out;
}

BetFileWriter::BetFileWriter(const QString& path) : file_(path), device_(path) {
  const QFileInfo info(path);
  direct_ = info.exists() && !info.isFile() && !info.isDir();
}

BetFileWriter::~BetFileWriter() {
  if (file_.isOpen()) file_.cancelWriting();
}

bool BetFileWriter::open() {
  QFileDevice& target = direct_ ? static_cast<QFileDevice&>(device_) : file_;
  if (target.open(QIODevice::WriteOnly)) return true;
  error_ = FileErrorText(target);
  return false;
}

bool BetFileWriter::writeBytes(const char* data, qint64 size) {
  QFileDevice& target = direct_ ? static_cast<QFileDevice&>(device_) : file_;
  // flushed at once for a device, so that a full disk shows here and not on closing
  if (target.write(data, size) == size && (!direct_ || device_.flush())) return true;
  error_ = FileErrorText(target);
  if (!direct_) file_.cancelWriting();
  return false;
}

bool BetFileWriter::write(const uint8_t* bets, int32_t count, int k) {
  return writeWithExtras(bets, nullptr, count, k);
}

bool BetFileWriter::writeWithExtras(const uint8_t* bets, const uint8_t* extras, int32_t count, int k,
                                    uint8_t secondExtra) {
  const size_t line = LineLength(k, CarriesExtras(extras, k));
  buffer_.resize(static_cast<size_t>(std::min(count, kChunkBets)) * line + kFormatSlack);
  char* start = reinterpret_cast<char*>(buffer_.data());
  for (int32_t first = 0; first < count; first += kChunkBets) {
    const int32_t n = std::min(kChunkBets, count - first);
    const char* end = FormatInto(start, bets + static_cast<size_t>(first) * k, n, k,
                                 extras != nullptr ? extras + first : nullptr, secondExtra);
    if (!writeBytes(start, end - start)) return false;
  }
  return true;
}

bool BetFileWriter::commit() {
  if (direct_) {
    if (device_.flush()) {
      device_.close();
      return true;
    }
    error_ = FileErrorText(device_);
    return false;
  }
  if (file_.commit()) return true;
  error_ = FileErrorText(file_);
  return false;
}

void BetFileWriter::cancel() {
  if (direct_) {
    device_.close();
    return;
  }
  if (file_.isOpen()) file_.cancelWriting();
  file_.commit();  // with writing cancelled this only drops the temporary file
}

std::string BetFileWriter::error() const {
  return error_.toStdString();
}

QString AutoSaveBetFilePath(const QString& baseFilePath, const QString& reportFolder) {
  if (baseFilePath.isEmpty()) return QDir(reportFolder).filePath(QStringLiteral("BRONTEVASKIL_APUESTAS.txt"));
  const QFileInfo base(baseFilePath);
  return base.dir().filePath(base.completeBaseName() + QStringLiteral(".txt"));
}

QString FreeAutoSavePath(const QString& wanted, const QStringList& writtenThisRun) {
  if (!QFileInfo::exists(wanted) || writtenThisRun.contains(wanted)) return wanted;
  const QFileInfo info(wanted);
  const QString stem = info.dir().filePath(info.completeBaseName());
  const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
  for (int n = 2;; ++n) {
    const QString candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
    if (!QFileInfo::exists(candidate) || writtenThisRun.contains(candidate)) return candidate;
  }
}

QString WithTextExtension(const QString& path) {
  if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  return path + QStringLiteral(".txt");
}

Message BetFileErrorMessage(const QString& path, const std::string& reason) {
  return Message::catalog(MessageIcon::Error, kReportErrorId, kReportErrorDefault)
      .append(" " + path.toStdString() + " (" + reason + ")");
}

BetFileResult WriteBetFile(const QString& path, const BetTable& bets, int32_t count,
                           const std::vector<uint8_t>* extras, ProgressReporter& progress,
                           uint8_t secondExtra) {
  BetFileResult result;
  const int k = bets.width();
  count = std::clamp<int32_t>(count, 0, bets.count());
  const bool withExtras =
      extras != nullptr && k < kExtraField && static_cast<int64_t>(extras->size()) >= count;
  BetFileWriter writer(path);
  if (!writer.open()) {
    result.error = BetFileErrorMessage(path, writer.error());
    return result;
  }
  for (int32_t first = 0; first < count; first += kBetWriteProgressEvery) {
    const int32_t n = std::min(kBetWriteProgressEvery, count - first);
    const uint8_t* block = bets.bet(first + 1);
    const bool written = withExtras ? writer.writeWithExtras(block, extras->data() + first, n, k, secondExtra)
                                    : writer.write(block, n, k);
    if (!written) {
      result.error = BetFileErrorMessage(path, writer.error());
      return result;
    }
    progress.setProgress(static_cast<int>(100.0 * (first + n) / count));
    if (progress.checkpoint()) {
      writer.cancel();
      result.stopped = true;
      return result;
    }
  }
  if (!writer.commit()) {
    result.error = BetFileErrorMessage(path, writer.error());
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace brontevaskil

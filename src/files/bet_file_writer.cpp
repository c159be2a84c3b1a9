#include "files/bet_file_writer.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include "files/text_report.h"

namespace brontevaskil {

namespace {

constexpr int kExtraField = 7;  // the import takes the extra number from the 7th field

// "00 " .. "99 ": each field is three bytes copied at once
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

bool CarriesExtras(const uint8_t* extras, int k) {
  return extras != nullptr && k < kExtraField;
}

size_t LineLength(int k, bool withExtras) {
  return 3 * static_cast<size_t>(withExtras ? kExtraField : k) + 1;
}

// Writes the lines into `out`, which has room for them; returns the end.
char* FormatInto(char* out, const uint8_t* bets, int32_t count, int k, const uint8_t* extras) {
  const bool withExtras = CarriesExtras(extras, k);
  for (int32_t b = 0; b < count; ++b) {
    const uint8_t* bet = bets + static_cast<size_t>(b) * k;
    for (int p = 0; p < k; ++p, out += 3) std::memcpy(out, kFields.text[bet[p] % 100], 3);
    if (withExtras) {
      for (int p = k; p < kExtraField - 1; ++p, out += 3) std::memcpy(out, kFields.text[0], 3);
      std::memcpy(out, kFields.text[extras[b] % 100], 3);
      out += 3;
    }
    out[-1] = '\r';  // the last field's blank becomes the line end
    *out++ = '\n';
  }
  return out;
}

}  // namespace

std::string FormatBetLines(const uint8_t* bets, int32_t count, int k, const uint8_t* extras) {
  std::string out(static_cast<size_t>(count) * LineLength(k, CarriesExtras(extras, k)), '\0');
  out.resize(static_cast<size_t>(FormatInto(out.data(), bets, count, k, extras) - out.data()));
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
  error_ = target.errorString();
  return false;
}

bool BetFileWriter::writeBytes(const char* data, qint64 size) {
  QFileDevice& target = direct_ ? static_cast<QFileDevice&>(device_) : file_;
  // flushed at once for a device, so that a full disk shows here and not on closing
  if (target.write(data, size) == size && (!direct_ || device_.flush())) return true;
  error_ = target.errorString();
  if (!direct_) file_.cancelWriting();
  return false;
}

bool BetFileWriter::write(const uint8_t* bets, int32_t count, int k) {
  return writeWithExtras(bets, nullptr, count, k);
}

bool BetFileWriter::writeWithExtras(const uint8_t* bets, const uint8_t* extras, int32_t count, int k) {
  buffer_.resize(static_cast<size_t>(count) * LineLength(k, CarriesExtras(extras, k)));
  char* start = reinterpret_cast<char*>(buffer_.data());
  const char* end = FormatInto(start, bets, count, k, extras);
  return writeBytes(start, end - start);
}

bool BetFileWriter::commit() {
  if (direct_) {
    if (device_.flush()) {
      device_.close();
      return true;
    }
    error_ = device_.errorString();
    return false;
  }
  if (file_.commit()) return true;
  error_ = file_.errorString();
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

Message BetFileErrorMessage(const std::string& reason) {
  return Message::catalog(MessageIcon::Error, kReportErrorId, kReportErrorDefault)
      .append(" (" + reason + ")");
}

BetFileResult WriteBetFile(const QString& path, const BetTable& bets, int32_t count,
                           const std::vector<uint8_t>* extras, ProgressReporter& progress) {
  BetFileResult result;
  const int k = bets.width();
  count = std::clamp<int32_t>(count, 0, bets.count());
  const bool withExtras =
      extras != nullptr && k < kExtraField && static_cast<int64_t>(extras->size()) >= count;
  BetFileWriter writer(path);
  if (!writer.open()) {
    result.error = BetFileErrorMessage(writer.error());
    return result;
  }
  for (int32_t first = 0; first < count; first += kBetWriteProgressEvery) {
    const int32_t n = std::min(kBetWriteProgressEvery, count - first);
    const uint8_t* block = bets.bet(first + 1);
    const bool written =
        withExtras ? writer.writeWithExtras(block, extras->data() + first, n, k) : writer.write(block, n, k);
    if (!written) {
      result.error = BetFileErrorMessage(writer.error());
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
    result.error = BetFileErrorMessage(writer.error());
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace brontevaskil

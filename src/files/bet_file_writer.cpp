#include "files/bet_file_writer.h"

#include <QFileInfo>
#include <algorithm>

#include "files/text_report.h"

namespace brontevaskil {

namespace {

constexpr int kExtraField = 7;  // the import takes the extra number from the 7th field

void AppendTwoDigits(std::string& out, unsigned value) {
  out.push_back(static_cast<char>('0' + value / 10 % 10));
  out.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace

std::string FormatBetLines(const uint8_t* bets, int32_t count, int k, const uint8_t* extras) {
  const bool withExtras = extras != nullptr && k < kExtraField;
  const int fields = withExtras ? kExtraField : k;
  std::string out;
  out.reserve(static_cast<size_t>(count) * (3 * fields + 1));
  for (int32_t b = 0; b < count; ++b) {
    const uint8_t* bet = bets + static_cast<size_t>(b) * k;
    for (int p = 0; p < fields; ++p) {
      if (p > 0) out.push_back(' ');
      if (p < k)
        AppendTwoDigits(out, bet[p]);
      else if (p < kExtraField - 1)
        out += "00";
      else
        AppendTwoDigits(out, extras[b]);
    }
    out += "\r\n";
  }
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

bool BetFileWriter::writeText(const std::string& text) {
  QFileDevice& target = direct_ ? static_cast<QFileDevice&>(device_) : file_;
  // flushed at once for a device, so that a full disk shows here and not on closing
  if (target.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
      (!direct_ || device_.flush()))
    return true;
  error_ = target.errorString();
  if (!direct_) file_.cancelWriting();
  return false;
}

bool BetFileWriter::write(const uint8_t* bets, int32_t count, int k) {
  return writeText(FormatBetLines(bets, count, k));
}

bool BetFileWriter::writeWithExtras(const uint8_t* bets, const uint8_t* extras, int32_t count, int k) {
  return writeText(FormatBetLines(bets, count, k, extras));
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
    const uint8_t* block = count > 0 ? bets.bet(first + 1) : nullptr;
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

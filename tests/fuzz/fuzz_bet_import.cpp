// The bet import: the first three bytes choose K, the highest number and whether extras are
// read; the rest is the file. Every bet read is ascending and within range, the counts agree
// with the table, and writing the bets in the program's own layout reads them back the same.
#include <QBuffer>

#include "files/bet_import.h"
#include "fuzz_check.h"

using namespace brontevaskil;

namespace {

class NoProgress final : public ProgressReporter {
 public:
  void setProgress(int) override {}
  bool checkpoint() override { return false; }
};

BetImportResult Import(QByteArray bytes, const BetImportOptions& options) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  NoProgress progress;
  return ImportBetsFromDevice(buffer, options, progress);
}

// "01 02 03 04 05 06[ 7]" lines with CR LF, as the program writes bets. The extra number is
// always the seventh field, so shorter bets are padded with "00" fields that the reading
// ignores.
QByteArray Written(const BetImportResult& r) {
  QByteArray out;
  for (int32_t b = 1; b <= r.count; ++b) {
    for (int p = 1; p <= r.bets.width(); ++p) {
      if (p > 1) out += ' ';
      out += QByteArray::number(r.bets.at(b, p)).rightJustified(2, '0');
    }
    if (r.extras.empty()) {
      out += "\r\n";
      continue;
    }
    for (int p = r.bets.width() + 1; p < 7; ++p) out += " 00";
    out += ' ' + QByteArray::number(r.extras[static_cast<size_t>(b - 1)]);
    out += "\r\n";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  BetImportOptions options;
  options.k = kMinK + data[0] % (kMaxK - kMinK + 1);
  options.highestNumber = std::max(options.k, 2 + data[1] % (kMaxNumber - 1));
  options.readExtras = (data[2] & 1) != 0;
  const BetImportResult r = Import(fuzz::Bytes(data + 3, size - 3), options);

  if (r.refused) {
    FUZZ_CHECK(r.count == 0 && r.messages.size() == 1);
    return 0;
  }
  FUZZ_CHECK(!r.stopped);
  FUZZ_CHECK(r.count == r.bets.count());
  FUZZ_CHECK(r.extras.size() == (options.readExtras ? static_cast<size_t>(r.count) : 0u));
  FUZZ_CHECK(r.messages.size() == (r.count == 0 ? 1u : 0u));
  std::array<int64_t, kMaxNumber + 1> counts{};
  for (int32_t b = 1; b <= r.count; ++b) {
    int previous = 0;
    for (int p = 1; p <= options.k; ++p) {
      const int n = r.bets.at(b, p);
      FUZZ_CHECK(n > previous && n <= options.highestNumber);
      ++counts[n];
      previous = n;
    }
    if (options.readExtras) FUZZ_CHECK(r.extras[static_cast<size_t>(b - 1)] <= 9);
  }
  for (int n = 0; n <= kMaxNumber; ++n) FUZZ_CHECK(counts[n] == r.numberCounts[n]);

  // with more than six numbers the seventh field is a number, so extras cannot be written apart
  if (r.count > 0 && (!options.readExtras || options.k <= 6)) {
    const BetImportResult again = Import(Written(r), options);
    FUZZ_CHECK(!again.refused && again.count == r.count);
    FUZZ_CHECK(again.bets.byteSize() == r.bets.byteSize());
    FUZZ_CHECK(std::equal(r.bets.data(), r.bets.data() + r.bets.byteSize(), again.bets.data()));
    FUZZ_CHECK(again.extras == r.extras);
  }
  return 0;
}

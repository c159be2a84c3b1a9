// The prize file: the first byte chooses the prize shape, the rest is the file. A file read
// gives finite amounts within range, written back it reads the same; a file refused leaves
// the table as it was.
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

#include "files/prize_file.h"
#include "fuzz_check.h"
#include "model/game_type.h"

using namespace brontevaskil;

namespace {

bool Read(const QString& path, const QByteArray& bytes, const PrizeShape& shape, PrizeTable& table,
          QString& error) {
  QFile f(path);
  FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
  f.close();
  return ReadPrizeFile(path, shape, table, error);
}

// Equal up to what the written file rounds: amounts to cents, the price to six figures.
bool Close(double a, double b, double cents) {
  return std::fabs(a - b) <= cents + 1e-5 * std::fabs(a);
}

bool SameTable(const PrizeTable& a, const PrizeTable& b, double cents = 0) {
  if (!Close(a.betPrice, b.betPrice, 0) || a.categories.size() != b.categories.size()) return false;
  for (size_t i = 0; i < a.categories.size(); ++i)
    if (a.categories[i].name != b.categories[i].name ||
        !Close(a.categories[i].amount, b.categories[i].amount, cents))
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("premios.txt"));
  PrizeShape shape;
  shape.k = 2 + data[0] % 11;
  shape.complementaryMode = shape.k == 6 && (data[0] & 0x40) != 0;
  shape.withReintegro = (data[0] & 0x80) != 0;
  const PrizeTable start = DefaultPrizeTable(game::kPrimitiva, shape);
  PrizeTable table = start;
  QString error;
  if (!Read(path, fuzz::Bytes(data + 1, size - 1), shape, table, error)) {
    FUZZ_CHECK(!error.isEmpty());
    FUZZ_CHECK(SameTable(table, start));
    return 0;
  }
  FUZZ_CHECK(std::isfinite(table.betPrice) && table.betPrice >= 0);
  for (const PrizeCategory& c : table.categories) FUZZ_CHECK(std::isfinite(c.amount) && c.amount >= 0);
  PrizeTable again = start;
  FUZZ_CHECK(Read(path, PrizeFileText(table).toUtf8(), shape, again, error));
  FUZZ_CHECK(SameTable(again, table, 0.005));
  return 0;
}

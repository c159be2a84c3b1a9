// Importing a bet file holding every 6/49 bet (13,983,816 lines, about 266 MB) against `wc -l`
// on the same file, in the same run. The file is written once into a temporary folder and
// removed when the benchmark ends.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "files/bet_import.h"
#include "model/generation.h"

namespace {

using namespace brontevaskil;

constexpr int32_t kAllBets = 13983816;

// The file of every bet, "01 02 03 04 05 06" CR LF per line.
class AllBetsFile {
 public:
  AllBetsFile() {
    path_ = dir_.filePath(QStringLiteral("todas_6_49.txt"));
    BetTable table;
    NullProgress progress;
    GenerateFullSystem(49, 6, table, progress);
    std::string text;
    text.reserve(static_cast<size_t>(kAllBets) * 19);
    for (int32_t b = 1; b <= table.count(); ++b) {
      for (int p = 1; p <= 6; ++p) {
        const int n = table.at(b, p);
        text += static_cast<char>('0' + n / 10);
        text += static_cast<char>('0' + n % 10);
        text += p < 6 ? ' ' : '\r';
      }
      text += '\n';
    }
    QFile f(path_);
    ok_ = f.open(QIODevice::WriteOnly) &&
          f.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    bytes_ = static_cast<int64_t>(text.size());
  }
  const QString& path() const { return path_; }
  bool ok() const { return ok_; }
  int64_t bytes() const { return bytes_; }

  static AllBetsFile& instance() {
    static AllBetsFile file;  // removed with its folder at exit
    return file;
  }

 private:
  QTemporaryDir dir_;
  QString path_;
  bool ok_ = false;
  int64_t bytes_ = 0;
};

void BM_ImportEvery649Bet(benchmark::State& state) {
  const AllBetsFile& file = AllBetsFile::instance();
  if (!file.ok()) state.SkipWithError("could not write the bet file");
  NullProgress progress;
  for (auto _ : state) {
    const BetImportResult r = ImportBetsFromText(file.path(), {6, 49, false}, progress);
    if (r.count != kAllBets) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(r.bets.data());
  }
  state.SetBytesProcessed(state.iterations() * file.bytes());
}

// The baseline: the system's line counter on the same file, as a child process.
void BM_WcLinesSameFile(benchmark::State& state) {
  const AllBetsFile& file = AllBetsFile::instance();
  if (!file.ok()) state.SkipWithError("could not write the bet file");
  const std::string command = "wc -l < '" + file.path().toStdString() + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("wc -l failed");
  }
  state.SetBytesProcessed(state.iterations() * file.bytes());
}

BENCHMARK(BM_WcLinesSameFile)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_ImportEvery649Bet)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

// Writing 1,000,000 six-number bets as a bet file (about 19 MB) against a plain buffered
// write (fwrite) of the same bytes to the same folder, in the same run. Compare the ratio.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "files/bet_file_writer.h"
#include "model/generation.h"

namespace {

using namespace brontevaskil;

constexpr int32_t kBets = 1000000;

// The first million bets of 6/49 and the bytes the writer makes of them.
struct MillionBets {
  MillionBets() {
    NullProgress progress;
    GenerateFullSystem(49, 6, bets, progress);
    bets.truncate(kBets);
    bets.setCoding(BetCoding::Number);
    const QString path = dir.filePath(QStringLiteral("referencia.txt"));
    ok = WriteBetFile(path, bets, bets.count(), nullptr, progress).ok;
    QFile f(path);
    ok = ok && f.open(QIODevice::ReadOnly);
    bytes = f.readAll();
  }
  static MillionBets& instance() {
    static MillionBets m;
    return m;
  }
  QTemporaryDir dir;
  BetTable bets;
  QByteArray bytes;
  bool ok = false;
};

void BM_WriteBetFileMillion(benchmark::State& state) {
  MillionBets& m = MillionBets::instance();
  if (!m.ok) state.SkipWithError("could not prepare the bets");
  const QString path = m.dir.filePath(QStringLiteral("apuestas.txt"));
  NullProgress progress;
  for (auto _ : state) {
    if (!WriteBetFile(path, m.bets, m.bets.count(), nullptr, progress).ok)
      state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() * m.bytes.size());
}

// The baseline: the same bytes, already formatted, through stdio's buffered write.
void BM_PlainBufferedWriteSameBytes(benchmark::State& state) {
  MillionBets& m = MillionBets::instance();
  if (!m.ok) state.SkipWithError("could not prepare the bets");
  const std::string path = m.dir.filePath(QStringLiteral("plano.txt")).toStdString();
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const size_t written =
        f ? std::fwrite(m.bytes.constData(), 1, static_cast<size_t>(m.bytes.size()), f) : 0;
    if (f == nullptr || std::fclose(f) != 0 || written != static_cast<size_t>(m.bytes.size()))
      state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() * m.bytes.size());
}

}  // namespace

BENCHMARK(BM_PlainBufferedWriteSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBetFileMillion)->Unit(benchmark::kMillisecond);

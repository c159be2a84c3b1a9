// Coding a large system for the portal (one million six-number bets with extras) against a
// baseline of the same output size: widening a byte buffer of that length into a text.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include "portal/portal_encoding.h"

namespace brontevaskil {
namespace {

constexpr int32_t kBets = 1000000;

QString Alphabet() {
  return QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%()*+,-./:;<>?@");
}

BetTable Bets() {
  BetTable table(6, BetCoding::Number);
  table.reserve(kBets);
  uint8_t bet[6];
  for (int32_t i = 0; i < kBets; ++i) {
    int32_t v = i;
    for (int p = 0; p < 6; ++p) {
      bet[p] = static_cast<uint8_t>(p * 8 + 1 + v % 8);
      v /= 8;
    }
    table.append(bet);
  }
  return table;
}

void BM_EncodePortalBets(benchmark::State& state) {
  const BetTable bets = Bets();
  std::vector<uint8_t> extras(kBets);
  for (int32_t i = 0; i < kBets; ++i) extras[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 10);
  const QString alphabet = Alphabet();
  qsizetype size = 0;
  for (auto _ : state) {
    const QString encoded = EncodePortalBets(bets, &extras, alphabet);
    size = encoded.size();
    benchmark::DoNotOptimize(encoded.constData());
  }
  state.counters["chars"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodePortalBets)->Unit(benchmark::kMillisecond);

void BM_BaselineWidenSameSize(benchmark::State& state) {
  const QByteArray bytes(static_cast<qsizetype>(kBets) * 8 - 1, 'x');
  for (auto _ : state) {
    const QString text = QString::fromLatin1(bytes);
    benchmark::DoNotOptimize(text.constData());
  }
  state.counters["chars"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_BaselineWidenSameSize)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brontevaskil

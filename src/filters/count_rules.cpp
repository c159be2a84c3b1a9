// Count and figure rules: ALTOSBAJOS, DECENAS, PARESIMPARES, TERMINACIONES, HOMOLOGOS.
// Each builds, once per run, a table from stored value to a packed class count, so that a
// bet's counts are a sum of K lookups and its verdict one more lookup.
#include <array>
#include <vector>

#include "filters/figure.h"
#include "filters/filter_rules.h"

namespace brontevaskil {

namespace {

// True when `set` is in use and does not accept `count`.
bool RejectedBy(const CountSet& set, int k, int count) {
  return set.inUse(k) && !set.accepts(count);
}

// Bits of the counts 0..15 that an in-use set rejects; 0 for a set out of use.
uint16_t RejectMask(const CountSet& set, int k) {
  if (!set.inUse(k)) return 0;
  uint16_t mask = 0;
  for (int c = 0; c < 16; ++c)
    if (!set.accepts(c)) mask |= static_cast<uint16_t>(1u << c);
  return mask;
}

int Nibble(uint64_t packed, int i) {
  return static_cast<int>((packed >> (4 * i)) & 0xF);
}

}  // namespace

int32_t RuleAltosBajos(RuleContext& ctx, const FilterSettings& s) {
  const int k = ctx.k;
  std::array<uint8_t, 256> high{};
  for (int v = 0; v < 256; ++v) high[v] = ctx.number[v] > 24 ? 1 : 0;
  std::array<uint8_t, kCountSetSize> rejects{};
  for (int h = 0; h <= k; ++h)
    rejects[h] = RejectedBy(s.altosBajos.Altos, k, h) || RejectedBy(s.altosBajos.Bajos, k, k - h);
  return ScanBets(ctx, [&](const uint8_t* bet) { return rejects[SumOverBet(high.data(), bet, k)] != 0; });
}

int32_t RuleDecenas(RuleContext& ctx, const FilterSettings& s) {
  const int k = ctx.k;
  const DecenasSettings& d = s.decenas;
  // One nibble per decade; numbers above 49 are in no decade.
  std::array<uint32_t, 256> decade{};
  for (int v = 0; v < 256; ++v) {
    const int n = ctx.number[v];
    if (n >= 1 && n <= 49) decade[v] = 1u << (4 * (n / 10));
  }
  // The verdict of every reachable combination of decade counts (each 0..K, total ≤ K).
  std::vector<uint8_t> rejects(1u << 20, 1);
  const bool figures = d.FigurasDecenas.inUse();
  int c[5];
  for (c[0] = 0; c[0] <= k; ++c[0])
    for (c[1] = 0; c[0] + c[1] <= k; ++c[1])
      for (c[2] = 0; c[0] + c[1] + c[2] <= k; ++c[2])
        for (c[3] = 0; c[0] + c[1] + c[2] + c[3] <= k; ++c[3])
          for (c[4] = 0; c[0] + c[1] + c[2] + c[3] + c[4] <= k; ++c[4]) {
            bool reject = false;
            if (figures) {
              const int figure = ClassifyFigure(FigureText(c, 5), FigureTable::DecadesAndRuns);
              reject = figure != 0 && !d.FigurasDecenas.has(figure);
            }
            for (int i = 0; i < 5 && !reject; ++i) reject = RejectedBy(d.decade(i), k, c[i]);
            const uint32_t packed = c[0] | c[1] << 4 | c[2] << 8 | c[3] << 12 | c[4] << 16;
            rejects[packed] = reject ? 1 : 0;
          }
  return ScanBets(ctx, [&](const uint8_t* bet) { return rejects[SumOverBet(decade.data(), bet, k)] != 0; });
}

int32_t RuleParesImpares(RuleContext& ctx, const FilterSettings& s) {
  const int k = ctx.k;
  if (!s.ParesActivos.inUse(k)) return 0;
  std::array<uint8_t, 256> even{};
  for (int v = 0; v < 256; ++v) even[v] = ctx.number[v] % 2 == 0 ? 1 : 0;
  std::array<uint8_t, kCountSetSize> rejects{};
  for (int e = 0; e <= k; ++e) rejects[e] = s.ParesActivos.accepts(e) ? 0 : 1;
  return ScanBets(ctx, [&](const uint8_t* bet) { return rejects[SumOverBet(even.data(), bet, k)] != 0; });
}

int32_t RuleTerminaciones(RuleContext& ctx, const FilterSettings& s) {
  const int k = ctx.k;
  const TerminacionesSettings& t = s.terminaciones;
  // Nibble d counts the numbers ending in digit d; bits 40 and up add up the digits.
  // Only the numbers 1..49 are counted.
  constexpr int kSumShift = 40;
  std::array<uint64_t, 256> ending{};
  for (int v = 0; v < 256; ++v) {
    const int n = ctx.number[v];
    if (n >= 1 && n <= 49) ending[v] = (uint64_t{1} << (4 * (n % 10))) | (uint64_t(n % 10) << kSumShift);
  }
  std::array<uint16_t, 10> rejectMask{};
  int checkedDigits[10];
  int checkedCount = 0;
  for (int digit = 0; digit < 10; ++digit) {
    rejectMask[digit] = RejectMask(t.TerminadosEn[digit], k);
    if (rejectMask[digit] != 0) checkedDigits[checkedCount++] = digit;
  }
  const bool figures = t.FigurasTerminaciones.inUse();
  const int minimum = t.SumaTerminacionesMinima;
  const int maximum = t.SumaTerminacionesMaxima;
  return ScanBets(ctx, [&](const uint8_t* bet) {
    const uint64_t packed = SumOverBet(ending.data(), bet, k);
    if (figures) {
      int counts[10];
      for (int digit = 0; digit < 10; ++digit) counts[digit] = Nibble(packed, digit);
      const int figure = ClassifyFigure(FigureText(counts, 10), FigureTable::Endings);
      if (figure != 0 && !t.FigurasTerminaciones.has(figure)) return true;
    }
    const int sum = static_cast<int>(packed >> kSumShift);
    if (sum < minimum || sum > maximum) return true;
    for (int i = 0; i < checkedCount; ++i) {
      const int digit = checkedDigits[i];
      if ((rejectMask[digit] >> Nibble(packed, digit)) & 1) return true;
    }
    return false;
  });
}

int32_t RuleHomologos(RuleContext& ctx, const FilterSettings& s) {
  const int k = ctx.k;
  if (!s.HomologosAcertados.inUse(k)) return 0;
  // Nibble c − 1 counts the numbers of class c = ((n − 1) mod 9) + 1; numbers 1..49 only.
  std::array<uint64_t, 256> homologous{};
  for (int v = 0; v < 256; ++v) {
    const int n = ctx.number[v];
    if (n >= 1 && n <= 49) homologous[v] = uint64_t{1} << (4 * ((n - 1) % 9));
  }
  uint16_t accepted = 0;
  for (int c = 0; c < kCountSetSize; ++c)
    if (s.HomologosAcertados.accepts(c)) accepted |= static_cast<uint16_t>(1u << c);
  return ScanBets(ctx, [&](const uint8_t* bet) {
    const uint64_t packed = SumOverBet(homologous.data(), bet, k);
    for (int c = 0; c < 9; ++c)
      if ((accepted >> Nibble(packed, c)) & 1) return false;
    return true;
  });
}

}  // namespace brontevaskil

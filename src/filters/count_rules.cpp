// Count and figure rules: ALTOSBAJOS, DECENAS, PARESIMPARES, TERMINACIONES, HOMOLOGOS.
// Each builds, once per run, a table from stored value to a packed class count, so that a
// bet's counts are a sum of K lookups and its verdict one more lookup.
#include <algorithm>
#include <string>

#include "filters/figure.h"
#include "filters/filter_rules.h"
#include "filters/single_scan_rules.h"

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

bool AltosBajosRule::prepare(const RuleContext& ctx, const FilterSettings& s) {
  k_ = ctx.k;
  for (int v = 0; v < 256; ++v) high_[v] = ctx.number[v] > 24 ? 1 : 0;
  for (int h = 0; h <= k_; ++h)
    rejects_[h] = RejectedBy(s.altosBajos.Altos, k_, h) || RejectedBy(s.altosBajos.Bajos, k_, k_ - h);
  return true;
}

bool DecenasRule::prepare(const RuleContext& ctx, const FilterSettings& s) {
  k_ = ctx.k;
  const DecenasSettings& d = s.decenas;
  // Numbers above 49 are in no decade.
  for (int v = 0; v < 256; ++v) {
    const int n = ctx.number[v];
    decade_[v] = n >= 1 && n <= 49 ? 1u << (4 * (n / 10)) : 0;
  }
  // The verdict of every reachable combination of decade counts (each 0..K, total ≤ K).
  rejects_.assign(1u << 20, 1);
  const bool figures = d.FigurasDecenas.inUse();
  const int k = k_;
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
            rejects_[packed] = reject ? 1 : 0;
          }
  return true;
}

bool ParesImparesRule::prepare(const RuleContext& ctx, const FilterSettings& s) {
  k_ = ctx.k;
  if (!s.ParesActivos.inUse(k_)) return false;
  for (int v = 0; v < 256; ++v) even_[v] = ctx.number[v] % 2 == 0 ? 1 : 0;
  for (int e = 0; e <= k_; ++e) rejects_[e] = s.ParesActivos.accepts(e) ? 0 : 1;
  return true;
}

bool TerminacionesRule::prepare(const RuleContext& ctx, const FilterSettings& s) {
  k_ = ctx.k;
  const TerminacionesSettings& t = s.terminaciones;
  // Only the numbers 1..49 are counted.
  for (int v = 0; v < 256; ++v) {
    const int n = ctx.number[v];
    ending_[v] = n >= 1 && n <= 49 ? (uint64_t{1} << (4 * (n % 10))) | (uint64_t(n % 10) << kSumShift) : 0;
  }
  // the ending-sum range always applies
  for (int sum = 0; sum < 256; ++sum)
    sumRejects_[sum] = sum < t.SumaTerminacionesMinima || sum > t.SumaTerminacionesMaxima ? 1 : 0;
  // Every digit of 1..49 ends at most five numbers, so each count is 0..5.
  half_.assign(2 * kHalfSize, 0);
  for (int part = 0; part < 2; ++part) {
    int c[5];
    for (c[0] = 0; c[0] <= 5; ++c[0])
      for (c[1] = 0; c[1] <= 5; ++c[1])
        for (c[2] = 0; c[2] <= 5; ++c[2])
          for (c[3] = 0; c[3] <= 5; ++c[3])
            for (c[4] = 0; c[4] <= 5; ++c[4]) {
              uint8_t info = 0;
              int present = 0;
              uint32_t packed = 0;
              for (int i = 0; i < 5; ++i) {
                const CountSet& set = t.TerminadosEn[part * 5 + i];
                if (RejectedBy(set, k_, c[i])) info |= 1;
                if (c[i] != 0) ++present;
                if (c[i] >= 3) info |= static_cast<uint8_t>(1u << (4 + c[i] - 3));
                packed |= static_cast<uint32_t>(c[i]) << (4 * i);
              }
              info |= static_cast<uint8_t>(present << 1);
              half_[part * kHalfSize + packed] = info;
            }
  }
  // The endings table looks at the text's length and at whether it holds a 3, 4 or 5.
  const bool figures = t.FigurasTerminaciones.inUse();
  for (int length = 0; length <= 10; ++length)
    for (int holds = 0; holds < 8; ++holds) {
      std::string text;
      for (int b = 0; b < 3; ++b)
        if (holds >> b & 1) text += static_cast<char>('3' + b);
      text.resize(std::max<size_t>(text.size(), static_cast<size_t>(length)), '1');
      const int figure = ClassifyFigure(text, FigureTable::Endings);
      figureRejects_[length][holds] = figures && figure != 0 && !t.FigurasTerminaciones.has(figure) ? 1 : 0;
    }
  return true;
}

bool HomologosRule::prepare(const RuleContext& ctx, const FilterSettings& s) {
  k_ = ctx.k;
  if (!s.HomologosAcertados.inUse(k_)) return false;
  // Nibble c − 1 counts the numbers of class c = ((n − 1) mod 9) + 1; numbers 1..49 only.
  for (int v = 0; v < 256; ++v) {
    const int n = ctx.number[v];
    homologous_[v] = n >= 1 && n <= 49 ? uint64_t{1} << (4 * ((n - 1) % 9)) : 0;
  }
  accepted_ = 0;
  for (int c = 0; c < kCountSetSize; ++c)
    if (s.HomologosAcertados.accepts(c)) accepted_ |= static_cast<uint16_t>(1u << c);
  return true;
}

int32_t RuleAltosBajos(RuleContext& ctx, const FilterSettings& s) {
  return ScanWith<AltosBajosRule>(ctx, s);
}
int32_t RuleDecenas(RuleContext& ctx, const FilterSettings& s) {
  return ScanWith<DecenasRule>(ctx, s);
}
int32_t RuleParesImpares(RuleContext& ctx, const FilterSettings& s) {
  return ScanWith<ParesImparesRule>(ctx, s);
}
int32_t RuleTerminaciones(RuleContext& ctx, const FilterSettings& s) {
  return ScanWith<TerminacionesRule>(ctx, s);
}
int32_t RuleHomologos(RuleContext& ctx, const FilterSettings& s) {
  return ScanWith<HomologosRule>(ctx, s);
}

}  // namespace brontevaskil

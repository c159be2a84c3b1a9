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
  // The decade counts as the digits of one number in base K + 1 (a count never exceeds K),
  // so that a bet's key is the sum of its numbers' weights. Numbers above 49 are in no decade.
  const uint32_t base = static_cast<uint32_t>(k_) + 1;
  uint32_t weight[6] = {1};
  for (int i = 1; i < 6; ++i) weight[i] = weight[i - 1] * base;
  for (int v = 0; v < 256; ++v) {
    const int n = ctx.number[v];
    decade_[v] = n >= 1 && n <= 49 ? weight[n / 10] : 0;
  }
  // The verdict of every reachable combination of decade counts (each 0..K, total ≤ K).
  rejects_.assign(weight[5], 1);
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
            uint32_t key = 0;
            for (int i = 0; i < 5; ++i) key += c[i] * weight[i];
            rejects_[key] = reject ? 1 : 0;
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
  // The counts of digits 0..4 and of digits 5..9 as two numbers in base K + 1 (a count
  // never exceeds K), side by side, then the digit sum. Only the numbers 1..49 are counted.
  const uint64_t base = static_cast<uint64_t>(k_) + 1;
  uint64_t weight[6] = {1};
  for (int i = 1; i < 6; ++i) weight[i] = weight[i - 1] * base;
  halfSize_ = static_cast<size_t>(weight[5]);
  for (int v = 0; v < 256; ++v) {
    const int n = ctx.number[v];
    const int digit = n % 10;
    ending_[v] = n >= 1 && n <= 49
                     ? (weight[digit % 5] << (digit < 5 ? 0 : kHighShift)) | (uint64_t(digit) << kSumShift)
                     : 0;
  }
  // the ending-sum range always applies
  for (int sum = 0; sum < 256; ++sum)
    sumRejects_[sum] = sum < t.SumaTerminacionesMinima || sum > t.SumaTerminacionesMaxima ? 1 : 0;
  half_.assign(2 * halfSize_, 0);
  for (int part = 0; part < 2; ++part) {
    for (size_t key = 0; key < halfSize_; ++key) {
      uint8_t info = 0;
      int present = 0;
      size_t rest = key;
      for (int i = 0; i < 5; ++i, rest /= base) {
        const int c = static_cast<int>(rest % base);
        if (RejectedBy(t.TerminadosEn[part * 5 + i], k_, c)) info |= 1;
        if (c != 0) ++present;
        if (c >= 3 && c <= 5) info |= static_cast<uint8_t>(1u << (4 + c - 3));
      }
      // (more than five digits can only come from a bet naming a number twice)
      info |= static_cast<uint8_t>(std::min(present, 5) << 1);
      half_[part * halfSize_ + key] = info;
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

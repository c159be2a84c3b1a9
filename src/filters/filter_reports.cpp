/*
 * Two plain-text reports are built as strings with CRLF line ends. The first summarises the base
 * combination and the settings of every enabled filter, in the order the filters run. The second
 * gives the bet totals and the count of each enabled filter. Both go through ReportText, which
 * appends lines and adds one final line end in finish.
 */
#include "filters/filter_reports.h"

#include <cstdio>

namespace brontevaskil {

namespace {

constexpr const char* kEol = "\r\n";

// Builds the report line by line.
class ReportText {
 public:
  // Called with no argument, it writes an empty line, which the sections use as separators.
  void line(const std::string& text = {}) {
    text_ += text;
    text_ += kEol;
  }
  // text_ is moved out, so finish is meant to be called once per report. A report therefore ends
  // with its last line's CRLF followed by this one.
  std::string finish() { return std::move(text_) + kEol; }  // the write's own line end

 private:
  std::string text_;
};

std::string TwoDigits(int n) {
  char buffer[8];
  // Zero-padded to two digits, so 7 becomes "07". It is only called here with extra numbers 0..19.
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}

// The flags of `set` from `from` to K, as a list "1,3,5".
std::string List(const CountSet& set, int k, int from = 0) {
  std::string out;
  // The list stops at K and at the set's size. With K 6 and 1, 3 and 5 accepted, it gives "1,3,5".
  // Passing from = 1 leaves out a count of 0.
  for (int c = from; c <= k && c < kCountSetSize; ++c) {
    if (!set.accepts(c)) continue;
    if (!out.empty()) out += ',';
    out += std::to_string(c);
  }
  return out;
}

template <size_t N>
std::string NumberList(const std::array<uint8_t, N>& members) {
  std::string out;
  // Entry 0 is never listed. A non-zero entry n names the number n.
  for (size_t n = 1; n < N; ++n) {
    if (members[n] == 0) continue;
    if (!out.empty()) out += ',';
    out += std::to_string(n);
  }
  return out;
}

template <int N, size_t M>
std::string FigureList(const FigureSet<N>& set, const std::array<std::string_view, M>& captions) {
  std::string out;
  // Figure f prints caption f − 1, so the captions array must hold at least N entries.
  for (int f = 1; f <= N; ++f) {
    if (!set.has(f)) continue;
    if (!out.empty()) out += ',';
    out += captions[f - 1];
  }
  return out;
}

std::string Range(int minimum, int maximum) {
  return std::to_string(minimum) + "-" + std::to_string(maximum);
}

std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  // Only spaces and tabs are stripped. A name of blanks alone becomes empty, and its group is then
  // left out of the report.
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

void Board(ReportText& r, const BaseCombination& base) {
  // Numbers are laid out in ten rows by their last digit: row r holds r + 1, r + 11 and so on.
  // With highestNumber 49, row 0 shows 1, 11, 21, 31, 41 and row 9 shows 10, 20, 30, 40.
  for (int row = 0; row < 10; ++row) {
    std::string cells;
    for (int n = row + 1; n <= base.highestNumber && n <= kMaxNumber; n += 10) {
      if (!base.marked[n]) {
        cells += " -- ";
        continue;
      }
      std::string number = std::to_string(n);
      // A one-digit number is padded on the right, "7 ", so every cell is four characters wide
      // like " -- ".
      number.resize(2, ' ');
      cells += " " + number + " ";
    }
    r.line(cells);
  }
}

void Extras(ReportText& r, const FilterSummaryInput& in) {
  r.line();
  r.line(in.extraPanelTitle + " (" + in.extraModeText + ")");
  for (int half = 0; half < 2; ++half) {
    std::string cells;
    // Extras 0..9 go on the first line and 10..19 on the second; only shown extras appear. A half
    // with none shown prints no line at all.
    for (int e = half * 10; e < half * 10 + 10; ++e) {
      if (!in.extraShown[e]) continue;
      cells += in.base.markedExtras[e] ? " " + TwoDigits(e) + " " : " -- ";
    }
    if (!cells.empty()) r.line(cells);
  }
}

void FilterSections(ReportText& r, const FilterSettings& s, int k) {
  if (IsEnabled(s, FilterId::ALTOSBAJOS)) {
    r.line("Filtro BAJOS Y ALTOS:");
    r.line("Números 01 al 24: " + List(s.altosBajos.Bajos, k));
    r.line("Números 25 al 49: " + List(s.altosBajos.Altos, k));
    r.line();
  }
  if (IsEnabled(s, FilterId::DECENAS)) {
    static constexpr const char* kDecades[] = {"01 al 09", "10 al 19", "20 al 29", "30 al 39", "40 al 49"};
    r.line("Filtro DECENAS:");
    for (int d = 0; d < 5; ++d)
      r.line(std::string("Decena del ") + kDecades[d] + ": " + List(s.decenas.decade(d), k));
    r.line("Figuras jugadas: " + FigureList(s.decenas.FigurasDecenas, kDecadeRunFigureCaptions));
    r.line();
  }
  if (IsEnabled(s, FilterId::DISTANCIAS)) {
    const auto& d = s.distancias.intervals;
    r.line("Filtro DISTANCIAS:");
    for (int i = 0; i < 5; ++i) {
      r.line("Distancia entre números " + std::to_string(i + 1) + " y " + std::to_string(i + 2) +
             "(Mín-Máx): " + Range(d[i].minimum, d[i].maximum));
    }
    // Only the value 1 prints "Si"; any other value prints "No".
    r.line(std::string("Distancias ordenadas: ") + (s.distancias.DistanciasOrdenadas == 1 ? "Si" : "No"));
    r.line("Distancia general números del 1 al 6(Mín-Máx): " + Range(d[5].minimum, d[5].maximum));
    r.line();
  }
  if (IsEnabled(s, FilterId::GRUPOS)) {
    r.line("Filtro GRUPOS DE NUMEROS:");
    for (int g = 1; g <= kGroupCount; ++g) {
      const NumberGroup& group = s.grupos[g - 1];
      // A group whose hit set is not in use for K is skipped entirely, even when it has members.
      if (!group.aciertos.inUse(k)) continue;
      r.line("Grupo " + std::to_string(g));
      r.line("Números en el grupo: " + NumberList(group.members));
      r.line("Aciertos en el grupo: " + List(group.aciertos, k));
      r.line();
    }
  }
  if (IsEnabled(s, FilterId::GRUPOSRELACIONADOS)) {
    r.line("Filtro GRUPOS RELACIONADOS:");
    for (int b = 1; b <= kRelatedBlockCount; ++b) {
      const RelatedBlock& block = s.gruposRelacionados[b - 1];
      bool any = false;
      // A block is printed only when some row holds numbers. Its conditions are then listed for
      // every row in use, including rows without numbers.
      for (const Subgroup& row : block.rows) any = any || row.hasNumbers();
      if (!any) continue;
      r.line("GRUPO " + std::to_string(b));
      for (int row = 1; row <= kRowsPerBlock; ++row) {
        const Subgroup& sub = block.rows[row - 1];
        if (!sub.hasNumbers()) continue;
        std::string numbers;
        for (int n = 1; n < kMembershipSize; ++n)
          if (sub.members[n] != 0) numbers += std::to_string(n) + " ";
        r.line("Números en Subgrupo " + std::to_string(GlobalSubgroupNumber(b, row)) + ": " + numbers);
      }
      for (const Subgroup& row : block.rows)
        if (row.condition.inUse(k)) r.line("Aciertos en algún Subgrupo: " + List(row.condition, k));
    }
    r.line();
  }
  if (IsEnabled(s, FilterId::PARESIMPARES)) {
    std::string played;
    // Each accepted even count is shown with its odd count: with K 6 and 2 and 3 accepted, the
    // line reads "2-4,3-3".
    for (int even = 0; even <= k; ++even) {
      if (!s.ParesActivos.accepts(even)) continue;
      if (!played.empty()) played += ',';
      played += Range(even, k - even);
    }
    r.line("Filtro PARES E IMPARES:");
    r.line("Números jugados (Pares-Impares): " + played);
    r.line();
  }
  if (IsEnabled(s, FilterId::SEGUIDOS)) {
    r.line("Filtro SEGUIDOS:");
    r.line("Números Seguidos: " + List(s.seguidos.NumerosSeguidos, k, 1));
    r.line("Figuras jugadas: " + FigureList(s.seguidos.FigurasSeguidos, kDecadeRunFigureCaptions));
    r.line();
  }
  if (IsEnabled(s, FilterId::SUMAS)) {
    r.line("Filtro SUMAS:");
    for (int i = 1; i <= kSumIntervalCount; ++i)
      r.line("Intervalo " + std::to_string(i) +
             "(Suma Mín-Máx): " + Range(s.sumas[i - 1].minimum, s.sumas[i - 1].maximum));
    r.line();
  }
  if (IsEnabled(s, FilterId::TERMINACIONES)) {
    const TerminacionesSettings& t = s.terminaciones;
    r.line("Filtro TERMINACIONES:");
    for (int digit = 0; digit < 10; ++digit)
      r.line("Terminados en " + std::to_string(digit) + ": " + List(t.TerminadosEn[digit], k));
    r.line("Figuras jugadas: " + FigureList(t.FigurasTerminaciones, kEndingFigureCaptions));
    r.line("Suma de Terminaciones: " + Range(t.SumaTerminacionesMinima, t.SumaTerminacionesMaxima));
    r.line();
  }
  if (IsEnabled(s, FilterId::POSICIONES)) {
    r.line("Filtro POSICIONES:");
    r.line("Números seleccionados en cada bola:");
    // Balls are limited to K and to kPositionCount, and an empty ball prints "-".
    for (int i = 1; i <= k && i <= kPositionCount; ++i) {
      const std::string list = NumberList(s.posiciones[i - 1].numbers);
      r.line("BOLA " + std::to_string(i) + ": " + (list.empty() ? "-" : list));
    }
    r.line();
  }
  if (IsEnabled(s, FilterId::HOMOLOGOS)) {
    r.line("Filtro HOMOLOGOS:");
    r.line("Homólogos acertados: " + List(s.HomologosAcertados, k, 1));
    r.line();
  }
  if (IsEnabled(s, FilterId::GRUPOSDEAPUESTAS)) {
    r.line("Filtro GRUPOS DE APUESTAS");
    bool any = false;
    for (int g = 1; g <= kBetGroupCount; ++g) {
      const BetGroup& group = s.gruposDeApuestas[g - 1];
      const std::string name = Trimmed(group.nombreFicheroGRUPOSdeAPUESTAS);
      // Groups are listed by their trimmed file name, so a group with bets but no name is left
      // out. The closing blank line appears only when at least one group was listed.
      if (name.empty()) continue;
      any = true;
      r.line();
      r.line("GRUPO " + std::to_string(g));
      r.line("Fichero cargado : " + name);
      r.line("Nº de Apuestas  : " + std::to_string(group.betCount));
      r.line("Aciertos Mínimo : " + std::to_string(group.aciertosMinimoGRUPOSdeAPUESTAS));
      r.line("Aciertos Máximo : " + std::to_string(group.aciertosMaximoGRUPOSdeAPUESTAS));
    }
    if (any) r.line();
  }
}

}  // namespace

std::string WriteFilterSummaryReport(const FilterSummaryInput& in) {
  ReportText r;
  r.line("RESUMEN");
  r.line();
  r.line("Programa           : BRONTEVASKIL 7.0Z Mini");
  r.line("Nombre combinación : " + in.baseFileText);
  r.line("Nº de Apuestas     : " + GroupedNumber(in.reducedCount, in.thousandsSeparator));
  r.line();
  r.line("COMBINACION BASE");
  r.line();
  r.line("NUMEROS");
  Board(r, in.base);
  // Without extras, a blank line takes the panel's place so the following text keeps the same
  // spacing.
  if (in.base.extrasInUse())
    Extras(r, in);
  else
    r.line();
  if (in.base.origin == BaseOrigin::FromFile) {
    r.line("Base desde Fichero : " + in.base.betFilePath);
    r.line();
  }
  // The FILTROS heading and its sections appear only when at least one filter is enabled.
  if (EnabledCount(in.settings) > 0) {
    r.line("FILTROS");
    r.line();
    FilterSections(r, in.settings, in.base.k);
  }
  return r.finish();
}

std::string WriteEliminatedBetsReport(const EliminatedBetsInput& in) {
  // Labels are indexed by FilterIndex, so they follow the FilterId order.
  static constexpr const char* kLabels[kFilterCount] = {
      "BAJOS Y ALTOS: ",       "DECENAS: ",         "DISTANCIAS: ", "GRUPOS DE NUMEROS: ",
      "GRUPOS RELACIONADOS: ", "PARES E IMPARES: ", "SEGUIDOS: ",   "SUMAS: ",
      "TERMINACIONES: ",       "POSICIONES: ",      "HOMOLOGOS: ",  "GRUPOS DE APUESTAS: "};
  const std::string& sep = in.thousandsSeparator;
  ReportText r;
  r.line("TOTAL Apuestas Iniciales     : " + GroupedNumber(in.initialCount, sep));
  // The total sums every counter, while the lines below list only the filters that are enabled.
  r.line("TOTAL Apuestas Eliminadas    : " + GroupedNumber(in.counts.total(), sep));
  r.line("TOTAL Apuestas Condicionadas : " + GroupedNumber(in.conditionedCount, sep));
  r.line("TOTAL Apuestas Reducidas     : " + GroupedNumber(in.reducedCount, sep));
  r.line();
  r.line("Eliminadas por cada Filtro Activo:");
  for (FilterId id : kAllFilters)
    if (IsEnabled(in.settings, id)) r.line(kLabels[FilterIndex(id)] + GroupedNumber(in.counts[id], sep));
  return r.finish();
}

}  // namespace brontevaskil

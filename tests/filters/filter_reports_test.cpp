// Both report texts compared whole with the expected files.
#include "filters/filter_reports.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace brontevaskil {
namespace {

// Reads in binary mode so CRLF line ends are compared unchanged. A missing file yields an empty
// string and the comparison fails.
std::string Expected(const char* name) {
  std::ifstream in(std::string(TEST_DATA_DIR "/filters/") + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A 6-from-49 base with 1, 5, 12 and 49 marked, shared by the summary tests.
BaseCombination Base49() {
  BaseCombination base;
  base.highestNumber = 49;
  base.k = 6;
  for (int n : {1, 5, 12, 49}) base.marked[n] = true;
  return base;
}

TEST(FilterSummaryReport, NoFilterEndsAfterTheBoard) {
  const BaseCombination base = Base49();
  // Default-constructed settings have no filter enabled, so the report stops after the board.
  auto s = std::make_unique<FilterSettings>();
  FilterSummaryInput in{base, *s};
  in.baseFileText = "Sin guardar.xml";
  in.reducedCount = 1234;
  EXPECT_EQ(WriteFilterSummaryReport(in), Expected("summary_no_filters.txt"));
}

TEST(FilterSummaryReport, EverySectionOfEveryEnabledFilter) {
  BaseCombination base = Base49();
  // Extras, a file origin and a bet file path are set so that the sections depending on them also
  // appear.
  base.attachExtras = true;
  base.markedExtras[3] = true;
  base.origin = BaseOrigin::FromFile;
  base.betFilePath = "/home/u/apuestas.txt";
  auto s = std::make_unique<FilterSettings>();
  for (FilterId id : kAllFilters) SetEnabled(*s, id, true);
  for (int c : {2, 3, 4}) s->altosBajos.Bajos.flags[c] = 1;
  s->decenas.Decena0109.flags[0] = s->decenas.Decena0109.flags[1] = 1;
  s->decenas.Decena4049.flags[2] = 1;
  s->decenas.Decena1019.flags[7] = 1;  // above K: not listed
  s->decenas.FigurasDecenas.set(2, true);
  s->decenas.FigurasDecenas.set(6, true);
  s->distancias.intervals[0] = {1, 5};
  s->distancias.intervals[5] = {20, 48};
  s->distancias.DistanciasOrdenadas = 1;
  for (int n : {1, 2, 3}) s->grupos[2].members[n] = 1;
  s->grupos[2].aciertos.flags[0] = s->grupos[2].aciertos.flags[1] = 1;
  s->grupos[6].members[10] = 1;  // no accepted count: not listed
  s->grupos[209].aciertos.flags[6] = 1;
  RelatedBlock& block = s->gruposRelacionados[1];
  block.rows[0].members[1] = block.rows[0].members[2] = 1;
  block.rows[2].members[40] = 1;
  block.rows[0].condition.flags[1] = 1;
  block.rows[1].condition.flags[0] = block.rows[1].condition.flags[2] = 1;
  for (int c : {2, 3, 4}) s->ParesActivos.flags[c] = 1;
  s->seguidos.NumerosSeguidos.flags[1] = s->seguidos.NumerosSeguidos.flags[2] = 1;
  s->seguidos.FigurasSeguidos.set(11, true);
  s->sumas[0] = {21, 100};
  s->terminaciones.TerminadosEn[0].flags[0] = s->terminaciones.TerminadosEn[0].flags[1] = 1;
  for (int n : {1, 2, 3}) s->posiciones[0].numbers[n] = 1;
  s->HomologosAcertados.flags[1] = s->HomologosAcertados.flags[2] = 1;
  BetGroup& g = s->gruposDeApuestas[1];
  g.nombreFicheroGRUPOSdeAPUESTAS = " semana.txt ";
  g.betCount = 3;
  g.aciertosMinimoGRUPOSdeAPUESTAS = 1;
  g.aciertosMaximoGRUPOSdeAPUESTAS = 2;
  s->gruposDeApuestas[3].nombreFicheroGRUPOSdeAPUESTAS = "   ";  // blank: not listed

  FilterSummaryInput in{base, *s};
  in.baseFileText = "mi base.xml";
  in.extraPanelTitle = "REINTEGROS";
  in.extraModeText = "Al directo";
  // All ten extras, 0 through 9, are shown.
  for (int e = 0; e <= 9; ++e) in.extraShown[e] = true;
  EXPECT_EQ(WriteFilterSummaryReport(in), Expected("summary_all_filters.txt"));
}

// Both group filters are on, but no group has a name or an accepted count. The report therefore
// ends with each section's title: GRUPOS's line, then GRUPOS DE APUESTAS's followed by a blank
// line.
TEST(FilterSummaryReport, GroupSectionsEndAfterTheirTitleWhenNothingQualifies) {
  const BaseCombination base = Base49();
  auto s = std::make_unique<FilterSettings>();
  SetEnabled(*s, FilterId::GRUPOS, true);
  SetEnabled(*s, FilterId::GRUPOSDEAPUESTAS, true);
  FilterSummaryInput in{base, *s};
  const std::string text = WriteFilterSummaryReport(in);
  const std::string tail = "FILTROS\r\n\r\nFiltro GRUPOS DE NUMEROS:\r\nFiltro GRUPOS DE APUESTAS\r\n\r\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(EliminatedBetsReport, SizesAndTheCountOfEachEnabledFilter) {
  auto s = std::make_unique<FilterSettings>();
  SetEnabled(*s, FilterId::ALTOSBAJOS, true);
  SetEnabled(*s, FilterId::DISTANCIAS, true);
  SetEnabled(*s, FilterId::SUMAS, true);
  EliminationCounts counts;
  counts[FilterId::ALTOSBAJOS] = 1000000;
  counts[FilterId::SUMAS] = 1234;
  counts[FilterId::DECENAS] = 5;  // from an earlier run, filter now off: still in the total
  // 13983816 is C(49,6), and 12982577 = 13983816 - 1001239, where 1001239 = 1000000 + 1234 + 5.
  // The DECENAS count is part of that total even though the filter is off.
  EliminatedBetsInput in{*s, counts, 13983816, 12982577, 0};
  EXPECT_EQ(WriteEliminatedBetsReport(in), Expected("eliminated.txt"));
}

TEST(EliminatedBetsReport, NoFilterEndsAfterTheHeading) {
  auto s = std::make_unique<FilterSettings>();
  const EliminationCounts counts;
  // Only settings and counts are given, so every other field keeps its default. With no filter on,
  // the report stops after its heading.
  EXPECT_EQ(WriteEliminatedBetsReport({*s, counts}), Expected("eliminated_none.txt"));
}

}  // namespace
}  // namespace brontevaskil

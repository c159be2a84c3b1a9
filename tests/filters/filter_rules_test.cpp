// Each rule's main paths, "in use" rules and edge cases, one bet at a time.
#include <gtest/gtest.h>

#include "filter_test_support.h"
#include "support/param_names.h"

namespace brontevaskil {
namespace {

using testing_support::Bet;

struct RuleCase {
  const char* name;
  void (*setup)(FilterSettings&);
  Bet bet;
  bool eliminated;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
  *os << c.name;
}

class RuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleTest, Verdict) {
  const RuleCase& c = GetParam();
  auto s = testing_support::Fresh();
  c.setup(*s);
  EXPECT_EQ(testing_support::EliminatedOne(*s, c.bet), c.eliminated);
}

void Bajos3(FilterSettings& s) {
  SetEnabled(s, FilterId::ALTOSBAJOS, true);
  s.altosBajos.Bajos.flags[3] = 1;
}
void Altos0(FilterSettings& s) {
  SetEnabled(s, FilterId::ALTOSBAJOS, true);
  s.altosBajos.Altos.flags[0] = 1;
}
void AltosAboveK(FilterSettings& s) {
  SetEnabled(s, FilterId::ALTOSBAJOS, true);
  s.altosBajos.Altos.flags[7] = 1;  // out of use for K = 6
}
INSTANTIATE_TEST_SUITE_P(
    AltosBajos, RuleTest,
    ::testing::Values(RuleCase{"three low pass", Bajos3, {1, 2, 3, 30, 31, 32}, false},
                      RuleCase{"two low fail", Bajos3, {1, 2, 30, 31, 32, 33}, true},
                      RuleCase{"above 49 counts high", Altos0, {1, 2, 3, 4, 5, 55}, true},
                      RuleCase{"all low pass Altos 0", Altos0, {1, 2, 3, 4, 5, 24}, false},
                      RuleCase{"flags only above K accept all", AltosAboveK, {1, 2, 3, 4, 5, 6}, false}),
    ::brontevaskil::testing_support::ReadableName{});

void Figure51(FilterSettings& s) {
  SetEnabled(s, FilterId::DECENAS, true);
  s.decenas.FigurasDecenas.set(2, true);
}
void Decade1019Only2(FilterSettings& s) {
  SetEnabled(s, FilterId::DECENAS, true);
  s.decenas.Decena1019.flags[2] = 1;
}
void Figure51AndDecade(FilterSettings& s) {
  Figure51(s);
  s.decenas.Decena0109.flags[5] = 1;
}
INSTANTIATE_TEST_SUITE_P(
    Decenas, RuleTest,
    ::testing::Values(RuleCase{"5-1 passes", Figure51, {1, 2, 3, 4, 5, 12}, false},
                      RuleCase{"4-2 fails", Figure51, {1, 2, 3, 4, 12, 13}, true},
                      RuleCase{"above 49 gives no figure", Figure51, {1, 2, 3, 4, 5, 55}, false},
                      RuleCase{"decade count accepted", Decade1019Only2, {1, 10, 11, 20, 30, 40}, false},
                      RuleCase{"decade count rejected", Decade1019Only2, {1, 10, 20, 30, 40, 41}, true},
                      RuleCase{
                          "figure passes then decade rejects", Figure51AndDecade, {1, 2, 3, 4, 12, 13}, true},
                      RuleCase{"figure and decade accept", Figure51AndDecade, {1, 2, 3, 4, 5, 12}, false}),
    ::brontevaskil::testing_support::ReadableName{});

void Pares3(FilterSettings& s) {
  SetEnabled(s, FilterId::PARESIMPARES, true);
  s.ParesActivos.flags[3] = 1;
}
void Pares0(FilterSettings& s) {
  SetEnabled(s, FilterId::PARESIMPARES, true);
  s.ParesActivos.flags[0] = 1;
}
INSTANTIATE_TEST_SUITE_P(
    ParesImpares, RuleTest,
    ::testing::Values(RuleCase{"three even pass", Pares3, {1, 2, 3, 4, 5, 6}, false},
                      RuleCase{"two even fail", Pares3, {1, 2, 3, 4, 5, 7}, true},
                      RuleCase{"flag 0 is no even number", Pares0, {1, 3, 5, 7, 9, 11}, false},
                      RuleCase{"flag 0 rejects one even", Pares0, {1, 3, 5, 7, 9, 12}, true}),
    ::brontevaskil::testing_support::ReadableName{});

void TermDefault(FilterSettings& s) {
  SetEnabled(s, FilterId::TERMINACIONES, true);
}
void TermAllDifferent(FilterSettings& s) {
  SetEnabled(s, FilterId::TERMINACIONES, true);
  s.terminaciones.FigurasTerminaciones.set(10, true);
}
void TermDigit1Once(FilterSettings& s) {
  SetEnabled(s, FilterId::TERMINACIONES, true);
  s.terminaciones.TerminadosEn[1].flags[1] = 1;
}
void TermNarrowSum(FilterSettings& s) {
  SetEnabled(s, FilterId::TERMINACIONES, true);
  s.terminaciones.SumaTerminacionesMinima = 20;
  s.terminaciones.SumaTerminacionesMaxima = 25;
}
INSTANTIATE_TEST_SUITE_P(
    Terminaciones, RuleTest,
    ::testing::Values(RuleCase{"default range passes six", TermDefault, {10, 20, 30, 40, 1, 11}, false},
                      RuleCase{"K5 ending sum 1 fails", TermDefault, {1, 10, 20, 30, 40}, true},
                      RuleCase{"K5 above 49 not counted", TermDefault, {2, 10, 20, 30, 60}, false},
                      RuleCase{"1-1-1-1-1-1 passes", TermAllDifferent, {1, 12, 23, 34, 45, 46}, false},
                      RuleCase{"2-1-1-1-1 fails", TermAllDifferent, {1, 11, 23, 34, 45, 46}, true},
                      RuleCase{"digit 1 once passes", TermDigit1Once, {1, 2, 3, 4, 5, 6}, false},
                      RuleCase{"digit 1 twice fails", TermDigit1Once, {1, 11, 3, 4, 5, 6}, true},
                      RuleCase{"digit 1 absent fails", TermDigit1Once, {2, 3, 4, 5, 6, 7}, true},
                      RuleCase{"sum 21 inside", TermNarrowSum, {1, 2, 3, 4, 5, 6}, false},
                      RuleCase{"sum 20 inside", TermNarrowSum, {2, 3, 4, 5, 6, 10}, false},
                      RuleCase{"sum 26 outside", TermNarrowSum, {1, 2, 3, 4, 7, 9}, true}),
    ::brontevaskil::testing_support::ReadableName{});

void Homologos2(FilterSettings& s) {
  SetEnabled(s, FilterId::HOMOLOGOS, true);
  s.HomologosAcertados.flags[2] = 1;
}
INSTANTIATE_TEST_SUITE_P(
    Homologos, RuleTest,
    ::testing::Values(RuleCase{"class 1 holds two", Homologos2, {1, 2, 3, 4, 5, 10}, false},
                      RuleCase{"every class one", Homologos2, {1, 2, 3, 4, 5, 6}, true},
                      RuleCase{"above 49 not counted", Homologos2, {1, 2, 3, 4, 5, 55}, true},
                      RuleCase{"class 9 holds two", Homologos2, {9, 18, 20, 30, 40, 41}, false}),
    ::brontevaskil::testing_support::ReadableName{});

void Seguidos2(FilterSettings& s) {
  SetEnabled(s, FilterId::SEGUIDOS, true);
  s.seguidos.NumerosSeguidos.flags[2] = 1;
}
void SeguidosFigure11(FilterSettings& s) {
  SetEnabled(s, FilterId::SEGUIDOS, true);
  s.seguidos.FigurasSeguidos.set(11, true);
}
void SeguidosFigure6AndLongest3(FilterSettings& s) {
  SetEnabled(s, FilterId::SEGUIDOS, true);
  s.seguidos.FigurasSeguidos.set(6, true);
  s.seguidos.NumerosSeguidos.flags[3] = 1;
}
INSTANTIATE_TEST_SUITE_P(
    Seguidos, RuleTest,
    ::testing::Values(RuleCase{"longest 2 passes", Seguidos2, {1, 2, 5, 7, 9, 11}, false},
                      RuleCase{"longest 1 fails", Seguidos2, {1, 3, 5, 7, 9, 11}, true},
                      RuleCase{"longest 3 fails", Seguidos2, {1, 2, 3, 7, 9, 11}, true},
                      RuleCase{"no runs is figure 11", SeguidosFigure11, {1, 3, 5, 7, 9, 11}, false},
                      RuleCase{"one pair is figure 10", SeguidosFigure11, {1, 2, 5, 7, 9, 11}, true},
                      RuleCase{"3-2-1 passes both", SeguidosFigure6AndLongest3, {1, 2, 3, 10, 11, 20}, false},
                      RuleCase{"1..6 figure 1 fails", SeguidosFigure6AndLongest3, {1, 2, 3, 4, 5, 6}, true}),
    ::brontevaskil::testing_support::ReadableName{});

void Sumas(FilterSettings& s) {
  SetEnabled(s, FilterId::SUMAS, true);
  s.sumas[0] = {21, 100};
  s.sumas[1] = {200, 279};
}
void SumasFromZero(FilterSettings& s) {
  SetEnabled(s, FilterId::SUMAS, true);
  s.sumas[2] = {0, 120};
}
INSTANTIATE_TEST_SUITE_P(
    Sumas, RuleTest,
    ::testing::Values(
        RuleCase{"150 between intervals", Sumas, {20, 21, 22, 23, 30, 34}, true},
        RuleCase{"100 at upper bound", Sumas, {10, 11, 12, 13, 20, 34}, false},
        RuleCase{"200 at lower bound", Sumas, {30, 31, 32, 33, 34, 40}, false},
        RuleCase{"minimum 0 in use accepts 120", SumasFromZero, {10, 15, 20, 22, 23, 30}, false},
        RuleCase{"minimum 0 in use rejects 121", SumasFromZero, {10, 15, 20, 22, 23, 31}, true}),
    ::brontevaskil::testing_support::ReadableName{});

void Dist12(FilterSettings& s) {
  SetEnabled(s, FilterId::DISTANCIAS, true);
  s.distancias.intervals[0] = {1, 1};
}
void Dist12Sorted(FilterSettings& s) {
  Dist12(s);
  s.distancias.DistanciasOrdenadas = 1;
}
void Dist16(FilterSettings& s) {
  SetEnabled(s, FilterId::DISTANCIAS, true);
  s.distancias.intervals[5] = {20, 48};
}
void Dist56Sorted(FilterSettings& s) {
  SetEnabled(s, FilterId::DISTANCIAS, true);
  s.distancias.intervals[4] = {10, 20};  // bounds the largest gap once sorted
  s.distancias.DistanciasOrdenadas = 1;
}
INSTANTIATE_TEST_SUITE_P(
    Distancias, RuleTest,
    ::testing::Values(RuleCase{"first gap 1 passes", Dist12, {4, 5, 9, 20, 30, 40}, false},
                      RuleCase{"first gap 2 fails", Dist12, {4, 6, 7, 20, 30, 40}, true},
                      RuleCase{"sorted smallest gap 1 passes", Dist12Sorted, {4, 6, 7, 20, 30, 40}, false},
                      RuleCase{"overall gap 5 fails", Dist16, {1, 2, 3, 4, 5, 6}, true},
                      RuleCase{"overall gap 39 passes", Dist16, {1, 2, 3, 4, 5, 40}, false},
                      RuleCase{"sorted largest gap 13 passes", Dist56Sorted, {1, 14, 15, 16, 17, 18}, false},
                      RuleCase{"sorted largest gap 1 fails", Dist56Sorted, {1, 2, 3, 4, 5, 6}, true}),
    ::brontevaskil::testing_support::ReadableName{});

void Bola1(FilterSettings& s) {
  SetEnabled(s, FilterId::POSICIONES, true);
  for (int n : {1, 2, 3}) s.posiciones[0].numbers[n] = 1;
}
void Bola6Has49(FilterSettings& s) {
  SetEnabled(s, FilterId::POSICIONES, true);
  s.posiciones[5].numbers[49] = 1;
}
INSTANTIATE_TEST_SUITE_P(
    Posiciones, RuleTest,
    ::testing::Values(RuleCase{"smallest 3 passes", Bola1, {3, 10, 20, 30, 40, 49}, false},
                      RuleCase{"smallest 4 fails", Bola1, {4, 10, 20, 30, 40, 49}, true},
                      RuleCase{"49 at ball 6 passes", Bola6Has49, {1, 2, 3, 4, 5, 49}, false},
                      RuleCase{"above 49 fails a position in use", Bola6Has49, {1, 2, 3, 4, 5, 60}, true}),
    ::brontevaskil::testing_support::ReadableName{});

void Group01(FilterSettings& s) {
  SetEnabled(s, FilterId::GRUPOS, true);
  for (int n = 1; n <= 6; ++n) s.grupos[0].members[n] = 1;
  s.grupos[0].aciertos.flags[0] = 1;
  s.grupos[0].aciertos.flags[1] = 1;
}
void GroupNoCount(FilterSettings& s) {
  SetEnabled(s, FilterId::GRUPOS, true);
  s.grupos[3].members[90] = 1;
}
void GroupEmptyWithCounts(FilterSettings& s) {
  SetEnabled(s, FilterId::GRUPOS, true);
  s.grupos[0].aciertos.flags[6] = 1;
}
INSTANTIATE_TEST_SUITE_P(
    Grupos, RuleTest,
    ::testing::Values(RuleCase{"one hit passes", Group01, {1, 10, 20, 30, 40, 49}, false},
                      RuleCase{"two hits fail", Group01, {1, 6, 20, 30, 40, 49}, true},
                      RuleCase{"no accepted count rejects all", GroupNoCount, {1, 10, 20, 30, 40, 49}, true},
                      RuleCase{"empty group ignored", GroupEmptyWithCounts, {1, 10, 20, 30, 40, 49}, false}),
    ::brontevaskil::testing_support::ReadableName{});

void Related(FilterSettings& s) {
  SetEnabled(s, FilterId::GRUPOSRELACIONADOS, true);
  RelatedBlock& b = s.gruposRelacionados[0];
  for (int n = 1; n <= 10; ++n) b.rows[0].members[n] = 1;
  for (int n = 11; n <= 20; ++n) b.rows[1].members[n] = 1;
  b.rows[0].condition.flags[3] = 1;
  b.rows[1].condition.flags[0] = 1;
}
// The same block with its subgroups in rows 2 and 5, conditions left in rows 1 and 2.
void RelatedNotCompacted(FilterSettings& s) {
  SetEnabled(s, FilterId::GRUPOSRELACIONADOS, true);
  RelatedBlock& b = s.gruposRelacionados[4];
  for (int n = 1; n <= 10; ++n) b.rows[1].members[n] = 1;
  for (int n = 11; n <= 20; ++n) b.rows[4].members[n] = 1;
  b.rows[0].condition.flags[3] = 1;
  b.rows[1].condition.flags[0] = 1;
}
void RelatedThreeConditionsTwoSubgroups(FilterSettings& s) {
  Related(s);
  s.gruposRelacionados[0].rows[2].condition.flags[0] = 1;
}
void RelatedNoCondition(FilterSettings& s) {
  SetEnabled(s, FilterId::GRUPOSRELACIONADOS, true);
  s.gruposRelacionados[1].rows[0].members[5] = 1;
}
void RelatedEmptyBlock(FilterSettings& s) {
  SetEnabled(s, FilterId::GRUPOSRELACIONADOS, true);
  s.gruposRelacionados[1].rows[0].condition.flags[6] = 1;
}
INSTANTIATE_TEST_SUITE_P(
    GruposRelacionados, RuleTest,
    ::testing::Values(
        RuleCase{"row 1 to subgroup 1", Related, {1, 2, 3, 30, 31, 32}, false},
        RuleCase{"row 1 to subgroup 2", Related, {11, 12, 13, 30, 31, 32}, false},
        RuleCase{"hits 2 and 2 fail", Related, {1, 2, 11, 12, 30, 31}, true},
        RuleCase{"uncompacted rows same pass", RelatedNotCompacted, {11, 12, 13, 30, 31, 32}, false},
        RuleCase{"uncompacted rows same fail", RelatedNotCompacted, {1, 2, 11, 12, 30, 31}, true},
        RuleCase{"more conditions than subgroups",
                 RelatedThreeConditionsTwoSubgroups,
                 {1, 2, 3, 30, 31, 32},
                 true},
        RuleCase{"numbers without condition reject all", RelatedNoCondition, {1, 2, 3, 30, 31, 32}, true},
        RuleCase{"empty block skipped", RelatedEmptyBlock, {1, 2, 3, 30, 31, 32}, false}),
    ::brontevaskil::testing_support::ReadableName{});

}  // namespace
}  // namespace brontevaskil

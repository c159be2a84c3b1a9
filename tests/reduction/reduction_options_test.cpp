/*
 * Tests how the raw reduction options become the values a run uses. A default-built
 * ReductionOptions must hold the values a new base starts with, and reset() must bring those
 * values back. NormaliseReductionOptions is checked against the number of numbers per bet: it
 * clamps or drops each raw field, and targetPercentage and ReductionNeeded are then read from its
 * result. ExactCountRefusal gives an error only for the exact count, and only when a number is
 * above 49.
 */
#include "reduction/reduction_options.h"

#include <gtest/gtest.h>

namespace brontevaskil {
namespace {

TEST(ReductionOptions, DefaultsAreThoseOfANewBase) {
  const ReductionOptions o;
  EXPECT_EQ(o.Tipo, 0);
  EXPECT_EQ(o.Porcentaje, 100);
  EXPECT_EQ(o.ActivarNumeroApuestas, 0);
  EXPECT_EQ(o.NuApuestas, 1);
  EXPECT_EQ(o.ApuestasExactas, 0);
  EXPECT_EQ(o.ActivarCiclos, 1);
  EXPECT_EQ(o.Aleatorio, 0);
  EXPECT_EQ(o.GuardarAuto, 0);
  EXPECT_EQ(o.Optimizar, 0);
  // SegundosOptimizar starts at 30, and normalising also turns a budget of 0 into 30 (the
  // optimiseBudgetZero case).
  EXPECT_EQ(o.SegundosOptimizar, 30);
}

TEST(ReductionOptions, ResetRestoresEverythingButTheAutoSaveBox) {
  // The values follow the field order, so GuardarAuto is the eighth value (1), and Tipo 3 and
  // Porcentaje 55 are ones that reset must undo.
  ReductionOptions o{3, 55, 1, 77, 1, 0, 1, 1, 1, 300};
  o.reset();
  ReductionOptions expected;
  // GuardarAuto was 1 before reset, so this is the only field where the expected result differs
  // from a fresh default.
  expected.GuardarAuto = 1;
  EXPECT_EQ(o, expected);
}

// A row names the case, gives the raw options and the bet width k, and lists the
// EffectiveReductionOptions expected back, the targetPercentage expected from them and whether
// ReductionNeeded should be true.
struct NormaliseCase {
  const char* name;
  ReductionOptions raw;
  int k;
  EffectiveReductionOptions expected;
  int target;
  bool reduce;
};

class Normalise : public testing::TestWithParam<NormaliseCase> {};

// Traced rows: Porcentaje 0, −5 or 999 comes back as 100, while 90 is kept. A level of 4 with k 3
// becomes 2, and −2 becomes 0. ApuestasExactas survives only with k 6 and bets mode on, and
// Optimizar is dropped when the exact count is on. A budget of 100000 seconds is cut to 86400.
TEST_P(Normalise, GivesTheValuesARunActsOn) {
  const NormaliseCase& c = GetParam();
  const EffectiveReductionOptions got = NormaliseReductionOptions(c.raw, c.k);
  EXPECT_EQ(got, c.expected);
  // In bets mode the target is 100 even when the percentage stays 50 (the betsModeIgnoresPercent
  // case), so the target depends on more than the percentage field.
  EXPECT_EQ(got.targetPercentage(), c.target);
  // The level-0 rows at 100 percent give false, while level 0 at 90 percent and every level-1 row
  // give true.
  EXPECT_EQ(ReductionNeeded(got), c.reduce);
}

// Fields: Tipo, Porcentaje, ActivarNumeroApuestas, NuApuestas, ApuestasExactas, ActivarCiclos,
// Aleatorio, GuardarAuto, Optimizar, SegundosOptimizar / level, percentage, betsMode, bets,
// exact, cycles, random, optimise, optimiseSeconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, Normalise,
    testing::Values(
        NormaliseCase{
            "defaults", {0, 100, 0, 1, 0, 1, 0, 0}, 6, {0, 100, false, 1, false, true, false}, 100, false},
        NormaliseCase{
            "percentZero", {0, 0, 0, 1, 0, 1, 0, 0}, 6, {0, 100, false, 1, false, true, false}, 100, false},
        NormaliseCase{"percentNegative",
                      {1, -5, 0, 1, 0, 1, 0, 0},
                      6,
                      {1, 100, false, 1, false, true, false},
                      100,
                      true},
        NormaliseCase{"percentAbove",
                      {0, 999, 0, 1, 0, 0, 1, 0},
                      6,
                      {0, 100, false, 1, false, false, true},
                      100,
                      false},
        NormaliseCase{
            "percentNinety", {0, 90, 0, 1, 0, 1, 0, 0}, 6, {0, 90, false, 1, false, true, false}, 90, true},
        NormaliseCase{
            "betsBelowOne", {1, 100, 1, -3, 0, 1, 0, 0}, 6, {1, 100, true, 1, false, true, false}, 100, true},
        NormaliseCase{"betsModeIgnoresPercent",
                      {1, 50, 1, 20, 0, 1, 0, 0},
                      6,
                      {1, 50, true, 20, false, true, false},
                      100,
                      true},
        NormaliseCase{"exactWithSix",
                      {1, 100, 1, 20, 1, 0, 0, 0},
                      6,
                      {1, 100, true, 20, true, false, false},
                      100,
                      true},
        NormaliseCase{"exactNeedsSix",
                      {1, 100, 1, 20, 1, 0, 0, 0},
                      5,
                      {1, 100, true, 20, false, false, false},
                      100,
                      true},
        NormaliseCase{"exactNeedsBetsMode",
                      {1, 80, 0, 20, 1, 0, 0, 0},
                      6,
                      {1, 80, false, 20, false, false, false},
                      80,
                      true},
        NormaliseCase{
            "levelBeyondK", {4, 100, 0, 1, 0, 1, 0, 0}, 3, {2, 100, false, 1, false, true, false}, 100, true},
        NormaliseCase{"optimise",
                      {1, 100, 0, 1, 0, 1, 0, 0, 1, 45},
                      6,
                      {1, 100, false, 1, false, true, false, true, 45},
                      100,
                      true},
        NormaliseCase{"optimiseBudgetZero",
                      {1, 100, 0, 1, 0, 1, 0, 0, 1, 0},
                      6,
                      {1, 100, false, 1, false, true, false, true, 30},
                      100,
                      true},
        NormaliseCase{"optimiseBudgetTooLong",
                      {1, 100, 0, 1, 0, 1, 0, 0, 1, 100000},
                      6,
                      {1, 100, false, 1, false, true, false, true, 86400},
                      100,
                      true},
        NormaliseCase{"optimiseNotWithTheExactCount",
                      {1, 100, 1, 20, 1, 0, 0, 0, 1, 60},
                      6,
                      {1, 100, true, 20, true, false, false, false, 60},
                      100,
                      true},
        NormaliseCase{"levelNegative",
                      {-2, 100, 0, 1, 0, 1, 0, 0},
                      6,
                      {0, 100, false, 1, false, true, false},
                      100,
                      false}),
    [](const testing::TestParamInfo<NormaliseCase>& info) { return std::string(info.param.name); });

TEST(ExactCountRefusal, RefusesNumbersBeyondFortyNineOnlyForTheExactCount) {
  EffectiveReductionOptions exact;
  exact.betsMode = true;
  exact.exact = true;
  // The two bets differ only in their sixth number, 49 against 50, so the test isolates the bound.
  const std::vector<uint8_t> upTo49{1, 7, 20, 33, 48, 49, 12};
  const std::vector<uint8_t> with50{1, 7, 20, 33, 48, 50, 12};
  EXPECT_FALSE(ExactCountRefusal(exact, upTo49).has_value());
  const auto refusal = ExactCountRefusal(exact, with50);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->icon, MessageIcon::Error);
  // Checks the message's default text, not a translated one.
  EXPECT_NE(refusal->defaultText().find("1 AL 49"), std::string::npos);
  // The same bet with exact off gives no refusal, so the bound applies only to the exact count.
  EffectiveReductionOptions notExact = exact;
  notExact.exact = false;
  EXPECT_FALSE(ExactCountRefusal(notExact, with50).has_value());
}

}  // namespace
}  // namespace brontevaskil

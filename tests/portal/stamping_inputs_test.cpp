/*
 * Tests for CheckStampingInputs, which looks at a bet table and, when they are attached, its
 * extras before stamping; it returns an empty Message when stamping may go ahead and an error
 * message otherwise. The cases cover no bets, bets that are not six numbers, numbers outside 1 to
 * 49, extras outside 0 to 9, and fewer extras than bets.
 */
#include <gtest/gtest.h>

#include "portal/stamping_inputs.h"
#include "support/portal_fixtures.h"

namespace brontevaskil {
namespace {

// One row: the bets, whether extras are attached, the extras, and the exact text expected.
struct InputsCase {
  const char* name;
  BetTable bets;
  bool attach;
  std::vector<uint8_t> extras;
  const char* message;  // empty: the window may open
};

// A single seven-number bet, refused by the K=6 check.
BetTable Sevens() {
  BetTable t(7, BetCoding::Number);
  const uint8_t bet[7] = {1, 2, 3, 4, 5, 6, 7};
  t.append(bet);
  return t;
}
// A valid six-number bet recoded as Index; it draws the same K=6 message, so the coding is checked
// as well as the width.
BetTable IndexCoded() {
  BetTable t = testing::SixNumberBets({{1, 2, 3, 4, 5, 6}});
  t.setCoding(BetCoding::Index);
  return t;
}

// Compared word for word with the message's default text.
const char* const kNone = "";
const char* const kK = "ERROR: Solo se pueden enviar a sellar apuestas de 6 números (K=6).";
const char* const kNumbers = "ERROR: Solo se pueden enviar a sellar apuestas con números del 1 al 49.";
const char* const kExtras = "ERROR: Solo se pueden enviar a sellar reintegros del 0 al 9.";
const char* const kMissing = "ERROR: Hay apuestas sin reintegro; vuelva a calcular la combinación.";

class StampingChecks : public ::testing::TestWithParam<InputsCase> {};

TEST_P(StampingChecks, RefuseWhatThePortalCodingCannotCarry) {
  const InputsCase& c = GetParam();
  StampingInputs inputs;
  // The inputs point into the parameter row, which outlives the call.
  inputs.bets = &c.bets;
  inputs.attachExtras = c.attach;
  inputs.extras = &c.extras;
  const Message m = CheckStampingInputs(inputs);
  // Rows that pass expect empty text.
  EXPECT_EQ(m.defaultText(), std::string(c.message));
  if (!m.empty()) {
    EXPECT_EQ(m.icon, MessageIcon::Error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, StampingChecks,
    ::testing::Values(
        InputsCase{"NoBets", BetTable(6, BetCoding::Number), false, {}, "ERROR: No hay apuestas generadas"},
        InputsCase{"Fine", testing::SixNumberBets({{1, 2, 3, 4, 5, 49}}), false, {}, kNone},
        InputsCase{"FineWithExtras",
                   testing::SixNumberBets({{1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 7}}),
                   true,
                   {0, 9},
                   kNone},
        InputsCase{"KSeven", Sevens(), false, {}, kK}, InputsCase{"IndexCoded", IndexCoded(), false, {}, kK},
        InputsCase{"Number50",
                   testing::SixNumberBets({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 50}}),
                   false,
                   {},
                   kNumbers},
        InputsCase{"NumberZero", testing::SixNumberBets({{0, 2, 3, 4, 5, 6}}), false, {}, kNumbers},
        InputsCase{"Extra10",
                   testing::SixNumberBets({{1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 7}}),
                   true,
                   {9, 10},
                   kExtras},
        InputsCase{
            "ExtraIgnoredWithoutAttach", testing::SixNumberBets({{1, 2, 3, 4, 5, 6}}), false, {12}, kNone},
        InputsCase{"ExtrasMissing",
                   testing::SixNumberBets({{1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 7}}),
                   true,
                   {1},
                   kMissing}),
    [](const auto& info) { return std::string(info.param.name); });

// A default StampingInputs has no table; it is reported through the message part with this id.
TEST(StampingChecks, NoTableIsNoBets) {
  EXPECT_EQ(CheckStampingInputs(StampingInputs{}).parts.at(0).id, "FPRINCIPAL0004");
}

}  // namespace
}  // namespace brontevaskil

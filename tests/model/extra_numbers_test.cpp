/*
 * Tests the rules that decide whether marked extra numbers may go with the bets of a base
 * combination, and how they are handed out. CheckExtraNumbers runs over a table of game types and
 * modes, and each refused case is pinned to its exact error text; a base loaded from file is
 * accepted but nothing is attached. AttachExtraNumbers is checked against literal vectors for
 * direct and sequential modes. In random mode it is checked against a reference rule that reseeds
 * a RandomSource for each bet, so the extra a bet gets depends only on the bet number.
 */
#include "model/extra_numbers.h"

#include <gtest/gtest.h>

#include "model/game_type.h"

namespace brontevaskil {
namespace {

// Sets only the game type, the mode and the listed extras; every other field keeps the
// BaseCombination default. Each extra is used directly as an index into markedExtras.
BaseCombination Base(int16_t gameType, ExtraNumberMode mode, std::initializer_list<int> extras) {
  BaseCombination b;
  b.gameType = gameType;
  b.extraMode = mode;
  for (int e : extras) b.markedExtras[e] = true;
  return b;
}

// One row of the rule table. The name becomes the test name once sanitised, and message is
// compared only when ok is false.
struct CheckCase {
  const char* name;
  int16_t gameType;
  ExtraNumberMode mode;
  std::vector<int> extras;
  bool ok;
  const char* message;  // exact text when refused
};

class CheckExtras : public ::testing::TestWithParam<CheckCase> {};

// Every case asks for 4 bets, so an accepted case must come back with exactly four attached
// extras.
TEST_P(CheckExtras, AnswerAndExactMessage) {
  const CheckCase& c = GetParam();
  BaseCombination base = Base(c.gameType, c.mode, {});
  for (int e : c.extras) base.markedExtras[e] = true;
  RandomSource random;
  // The caption passed here, "Reintegros", shows up word for word in the expected error texts.
  const ExtraCheckResult r = CheckExtraNumbers(base, 4, "Reintegros", random);
  EXPECT_EQ(r.ok, c.ok);
  if (c.ok) {
    EXPECT_TRUE(r.message.empty());
    EXPECT_TRUE(r.attached);
    EXPECT_EQ(r.extras.size(), 4u);
  } else {
    // A refusal carries the error icon and a single part with an empty id, so the expected text is
    // compared as it stands.
    EXPECT_EQ(r.message.icon, MessageIcon::Error);
    EXPECT_EQ(r.message.defaultText(), c.message);
    ASSERT_EQ(r.message.parts.size(), 1u);
    EXPECT_TRUE(r.message.parts[0].id.empty());  // fixed text, never looked up
    EXPECT_FALSE(r.attached);
  }
}

using M = ExtraNumberMode;
// Going by the rows: with nothing marked, the check is refused. In direct mode, free game and 6/49
// refuse three extras with a limit of 2, Primitiva and 5/54 refuse two with a limit of 1, and
// Bonoloto and 7/39 refuse any extra. 5/50 refuses sequential and random but accepts two direct
// extras, Primitiva accepts five in sequential mode, and type 9 accepts random.
INSTANTIATE_TEST_SUITE_P(
    Rules, CheckExtras,
    ::testing::Values(
        CheckCase{
            "none marked",
            game::kPrimitiva,
            M::Direct,
            {},
            false,
            "ERROR: Si marca la casilla \"Activar generar números\", ha de seleccionar mínimo 1 Reintegros"},
        CheckCase{"three direct free game",
                  game::kFreeGame,
                  M::Direct,
                  {1, 2, 3},
                  false,
                  "ERROR: Al directo sólo se pueden seleccionar 2 Reintegros máximo."},
        CheckCase{"three direct 6/49",
                  game::k6of49,
                  M::Direct,
                  {1, 2, 3},
                  false,
                  "ERROR: Al directo sólo se pueden seleccionar 2 Reintegros máximo."},
        CheckCase{"two direct primitiva",
                  game::kPrimitiva,
                  M::Direct,
                  {1, 2},
                  false,
                  "ERROR: El tipo de loto elegido sólo permite seleccionar 1 Reintegros"},
        CheckCase{"two direct 5/54",
                  game::k5of54Plus1,
                  M::Direct,
                  {0, 9},
                  false,
                  "ERROR: El tipo de loto elegido sólo permite seleccionar 1 Reintegros"},
        CheckCase{"one direct bonoloto",
                  game::kBonoloto,
                  M::Direct,
                  {4},
                  false,
                  "ERROR: El tipo de loto elegido no permite seleccionar Reintegros"},
        CheckCase{"one direct 7/39",
                  game::k7of39,
                  M::Direct,
                  {4},
                  false,
                  "ERROR: El tipo de loto elegido no permite seleccionar Reintegros"},
        CheckCase{"sequential 5/50",
                  game::k5of50Plus2,
                  M::Sequential,
                  {1, 2},
                  false,
                  "ERROR: El tipo de loto elegido no permite seleccionar Modo de generación Aleatorio o "
                  "Secuencial"},
        CheckCase{"random 5/50",
                  game::k5of50Plus2,
                  M::Random,
                  {1},
                  false,
                  "ERROR: El tipo de loto elegido no permite seleccionar Modo de generación Aleatorio o "
                  "Secuencial"},
        CheckCase{"one direct primitiva", game::kPrimitiva, M::Direct, {5}, true, ""},
        CheckCase{"two direct 5/50", game::k5of50Plus2, M::Direct, {1, 12}, true, ""},
        CheckCase{"many sequential primitiva", game::kPrimitiva, M::Sequential, {0, 1, 2, 3, 4}, true, ""},
        CheckCase{"random custom", 9, M::Random, {0, 1, 2}, true, ""}),
    [](const ::testing::TestParamInfo<CheckCase>& info) {
      // gtest only accepts letters, digits and underscores in test names, so every other character
      // becomes '_'; for example "three direct 6/49" turns into "three_direct_6_49".
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Three direct extras on Primitiva are refused for a scratch base in the table above, yet a base
// from file gets ok with no extras attached.
TEST(CheckExtraNumbers, BaseFromFileAnswersYesWithoutAttaching) {
  BaseCombination base = Base(game::kPrimitiva, M::Direct, {1, 2, 3});
  base.origin = BaseOrigin::FromFile;
  RandomSource random;
  const ExtraCheckResult r = CheckExtraNumbers(base, 10, "Reintegros", random);
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(r.attached);
  EXPECT_TRUE(r.extras.empty());
}

// Direct mode gives every bet the first marked extra. Sequential mode cycles through the list, so
// {3,7} over 5 bets gives 3,7,3,7,3. An empty list or zero bets yields nothing.
TEST(AttachExtraNumbers, DirectAndSequential) {
  RandomSource random;
  EXPECT_EQ(AttachExtraNumbers({3, 7}, M::Direct, 3, random), (std::vector<uint8_t>{3, 3, 3}));
  EXPECT_EQ(AttachExtraNumbers({3, 7}, M::Sequential, 5, random), (std::vector<uint8_t>{3, 7, 3, 7, 3}));
  EXPECT_TRUE(AttachExtraNumbers({}, M::Sequential, 5, random).empty());
  EXPECT_TRUE(AttachExtraNumbers({3}, M::Sequential, 0, random).empty());
}

TEST(AttachExtraNumbers, RandomDependsOnlyOnTheBetNumber) {
  RandomSource random;
  const std::vector<uint8_t> extras = {2, 5, 8, 11};
  const auto first = AttachExtraNumbers(extras, M::Random, 200, random);
  // The generator's state is changed on purpose here; equal results show that random mode does not
  // depend on what state it is handed.
  random.seed(12345);  // whatever state the generator was left in
  random.draw();
  const auto second = AttachExtraNumbers(extras, M::Random, 200, random);
  EXPECT_EQ(first, second);
  // Bet j gets the same extra whatever the count.
  const auto shorter = AttachExtraNumbers(extras, M::Random, 50, random);
  // The 50-bet result must be a prefix of the 200-bet result.
  EXPECT_TRUE(std::equal(shorter.begin(), shorter.end(), first.begin()));
  // Each value follows the rule: reset, seed with j, r = floor(u·n), e_r or e_n for r = 0.
  RandomSource reference;
  // Reference rule with 4 extras: r = floor(u·4) lies in 0..3. When r ≥ 1 the bet gets
  // extras[r-1], and when r = 0 it gets the last one. For example, u = 0.6 gives r = 2, so
  // extras[1] = 5; u = 0.1 gives r = 0, so 11.
  for (int j = 1; j <= 200; ++j) {
    reference.reset();
    reference.seed(static_cast<uint64_t>(j));
    const int r = static_cast<int>(reference.draw() * 4);
    EXPECT_EQ(first[static_cast<size_t>(j - 1)], r >= 1 ? extras[static_cast<size_t>(r - 1)] : extras.back())
        << j;
  }
  // Over 200 bets every marked extra appears.
  for (uint8_t e : extras) EXPECT_NE(std::find(first.begin(), first.end(), e), first.end()) << int(e);
}

}  // namespace
}  // namespace brontevaskil

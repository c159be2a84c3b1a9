/*
 * Tests the checking of bets against a winning draw: counts per hits level and of 5+C and
 * reintegros, the summary and listing texts, their headers and filter entries, validation of a
 * marked draw and the random generation of draws. A fixture holds five Primitiva bets and one
 * reintegro digit per bet. Input() points a ScrutinyInput at those members, so changes to them
 * show in any input built from it. The texts use CRLF lines and are compared with literals or
 * stored files.
 */
#include "evaluation/scrutiny.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "evaluation_test_support.h"
#include "support/param_names.h"

namespace brontevaskil {
namespace {

using testing::ReadTestData;
using testing::Table;

// reset(6) prepares the draw, then the given numbers fill its first slots; an empty list leaves a
// draw with no numbers, and 0 leaves the complementary and reintegro unset.
WinningDraw Draw(std::vector<int> numbers, int complementary = 0, int reintegro = 0) {
  WinningDraw d;
  d.reset(6);
  for (size_t i = 0; i < numbers.size(); ++i) d.numbers[i] = static_cast<uint8_t>(numbers[i]);
  d.complementary = static_cast<uint8_t>(complementary);
  d.reintegro = static_cast<uint8_t>(reintegro);
  return d;
}

// Five Primitiva bets against 1 2 3 4 5 6, complementary 7, reintegro 3: a 5+C, a plain 5,
// a 6, a 0 and a 3; two of the reintegros match.
class PrimitivaScrutiny : public ::testing::Test {
 protected:
  BetTable bets = Table(6, {{1, 2, 3, 4, 5, 7},
                            {1, 2, 3, 4, 5, 8},
                            {1, 2, 3, 4, 5, 6},
                            {10, 11, 12, 13, 14, 15},
                            {1, 2, 3, 20, 21, 22}});
  // One reintegro digit per bet in order; the draw's reintegro 3 matches bets 1 and 3, giving two.
  std::vector<uint8_t> extras{3, 5, 3, 0, 9};
  ScrutinyInput Input() {
    ScrutinyInput in;
    in.bets = &bets;
    in.k = 6;
    in.draw = Draw({1, 2, 3, 4, 5, 6}, 7, 3);
    in.complementaryMode = true;
    in.countReintegros = true;
    in.extras = &extras;
    return in;
  }
};

// Bet 4 shares nothing, bet 5 shares three, bets 1 and 2 share five and bet 3 shares six; bet 1
// also holds the complementary 7.
TEST_F(PrimitivaScrutiny, CountsEachCategory) {
  const auto result = ScrutinizeBets(Input());
  ASSERT_TRUE(result.ok);
  const std::array<int32_t, 7> expected = {1, 0, 0, 1, 0, 2, 1};  // by hits 0..6; 5+C is also a 5
  for (int h = 0; h <= 6; ++h) EXPECT_EQ(result.counts.hits[h], expected[h]) << h;
  EXPECT_EQ(result.counts.fivePlusComplementary, 1);
  EXPECT_EQ(result.counts.reintegros, 2);
}

TEST_F(PrimitivaScrutiny, SummaryText) {
  const auto in = Input();
  EXPECT_EQ(PrizeSummaryText(in, ScrutinizeBets(in).counts, "."),
            ReadTestData("prize_summary_primitiva.txt"));
}

TEST_F(PrimitivaScrutiny, ListingOfEveryBet) {
  // PrizeThreshold(0) is -1, which lists every bet; PrizeThreshold(3) lists only bets above three
  // hits.
  EXPECT_EQ(PrizeListingText(Input(), PrizeThreshold(0)), ReadTestData("prize_listing_all.txt"));
}

TEST_F(PrimitivaScrutiny, ListingOfBetsOverThree) {
  EXPECT_EQ(PrizeListingText(Input(), PrizeThreshold(3)), ReadTestData("prize_listing_over_three.txt"));
}

// With complementary 8, bet 2 becomes the 5+C and bet 1 a plain 5; the listing with threshold -1
// shows each bet number right-aligned and then its category.
TEST_F(PrimitivaScrutiny, ComplementaryEightMakesThePlainFive) {
  auto in = Input();
  in.draw.complementary = 8;
  const auto counts = ScrutinizeBets(in).counts;
  EXPECT_EQ(counts.fivePlusComplementary, 1);  // now bet 2 holds the complementary
  const std::string listing = PrizeListingText(in, -1);
  EXPECT_NE(listing.find("      1  5 \r\n"), std::string::npos);
  EXPECT_NE(listing.find("      2  5+C\r\n"), std::string::npos);
}

// With countReintegros set, three digits for five bets is refused with an error naming the 5 bets.
TEST_F(PrimitivaScrutiny, TooFewExtraNumbersAnswersNoInsteadOfReadingPastThem) {
  extras.resize(3);
  const auto result = ScrutinizeBets(Input());
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error.icon, MessageIcon::Error);
  EXPECT_NE(result.error.defaultText().find("5 apuestas"), std::string::npos);
  auto withoutSwitch = Input();
  withoutSwitch.countReintegros = false;  // extras are not read at all then
  EXPECT_TRUE(ScrutinizeBets(withoutSwitch).ok);
}

// With no drawn numbers every one of the five bets counts as zero hits and none as 5+C.
TEST_F(PrimitivaScrutiny, EmptyDrawCountsEveryBetAsZero) {
  auto in = Input();
  in.draw = Draw({}, 0, 0);
  const auto counts = ScrutinizeBets(in).counts;
  EXPECT_EQ(counts.hits[0], 5);
  EXPECT_EQ(counts.fivePlusComplementary, 0);
}

// K=5 without complementary or reintegro: draw 1..5 gives bet 1 five hits and bet 2 three; the
// summary lists each category from 5 down to 0, with "-" where nothing won.
TEST(PrizeSummaryText, OtherGamesListEveryCategory) {
  const BetTable bets = Table(5, {{1, 2, 3, 4, 5}, {1, 2, 3, 9, 10}});
  ScrutinyInput in;
  in.bets = &bets;
  in.k = 5;
  in.draw.reset(5);
  for (int i = 0; i < 5; ++i) in.draw.numbers[i] = static_cast<uint8_t>(i + 1);
  const auto counts = ScrutinizeBets(in).counts;
  EXPECT_EQ(PrizeSummaryText(in, counts, "."),
            "Apuestas : 2\r\nDe 05     :  1\r\nDe 04     :  -\r\nDe 03     :  1\r\n"
            "De 02     :  -\r\nDe 01     :  -\r\nDe 00     :  -\r\n");
}

// Only the bet-count line is checked, with the count grouped by the dot separator.
TEST(PrizeSummaryText, GroupsTheBetCount) {
  ScrutinyCounts counts;
  counts.bets = 13983816;
  ScrutinyInput in;
  in.k = 2;
  EXPECT_EQ(PrizeSummaryText(in, counts, ".").substr(0, 23), "Apuestas : 13.983.816\r\n");
}

// Eight-digit counts give three spaces after APUESTA and seven-digit counts two; threshold -1
// reads TOTAL, otherwise SOLO MAYORES DE n.
TEST(PrizeListingHeader, WidensForEightDigitCounts) {
  EXPECT_EQ(PrizeListingHeader(-1, 12345678), "LISTADO DE PREMIOS TOTAL\r\nAPUESTA   PREMIO\r\n");
  EXPECT_EQ(PrizeListingHeader(2, 9999999), "LISTADO DE PREMIOS SOLO MAYORES DE 2\r\nAPUESTA  PREMIO\r\n");
}

// "Todas" and then "Sólo>1" up to "Sólo>K-1"; index 0 maps to -1 and other indices pass through
// unchanged.
TEST(PrizeFilterEntries, TodasThenOnlyAbove) {
  EXPECT_EQ(PrizeFilterEntries(6),
            (std::vector<std::string>{"Todas", "Sólo>1", "Sólo>2", "Sólo>3", "Sólo>4", "Sólo>5"}));
  EXPECT_EQ(PrizeThreshold(0), -1);
  EXPECT_EQ(PrizeThreshold(4), 4);
}

// Marked numbers, whether the complementary is played, the marked complementary (0 for none), and
// the expected answer and warning text.
struct ValidationCase {
  std::vector<uint8_t> marked;
  bool complementaryMode;
  uint8_t complementary;
  bool ok;
  std::string warning;
};

class ValidateCases : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(ValidateCases, AnswersAndWarns) {
  const auto& c = GetParam();
  WinningDraw draw;
  draw.reset(6);
  Message warning;
  EXPECT_EQ(ValidateWinningDraw(c.marked, 6, c.complementaryMode, c.complementary, draw, warning), c.ok);
  EXPECT_EQ(warning.defaultText(), c.warning);
  if (!c.ok) {
    EXPECT_EQ(warning.icon, MessageIcon::Warning);
  }
}

// Nothing marked is accepted. Five numbers, a complementary equal to a drawn number, six numbers
// without a complementary, or a complementary alone are refused. Six numbers in descending order
// are accepted.
INSTANTIATE_TEST_SUITE_P(
    Draws, ValidateCases,
    ::testing::Values(
        ValidationCase{{}, true, 0, true, ""}, ValidationCase{{1, 2, 3, 4, 5, 6}, false, 0, true, ""},
        ValidationCase{{1, 2, 3, 4, 5}, false, 0, false, "AVISO: tiene que marcar 6 números"},
        ValidationCase{{1, 2, 3, 4, 5}, true, 7, false, "AVISO: tiene que marcar 6 números"},
        ValidationCase{{1, 2, 3, 4, 5, 6},
                       true,
                       6,
                       false,
                       "El número complementario ha de ser distinto de los 6 números elegidos"},
        ValidationCase{
            {1, 2, 3, 4, 5, 6}, true, 0, false, "AVISO: tiene que marcar 6 números y el complementario"},
        ValidationCase{{}, true, 9, false, "AVISO: tiene que marcar 6 números y el complementario"},
        ValidationCase{{6, 5, 4, 3, 2, 1}, true, 9, true, ""}),
    ::brontevaskil::testing_support::ReadableName{});

// The numbers come back sorted ascending and the seventh slot keeps the 0 left by reset.
TEST(ValidateWinningDraw, RebuildsTheNumbersInAscendingOrder) {
  WinningDraw draw;
  draw.reset(6);
  Message warning;
  ASSERT_TRUE(ValidateWinningDraw({40, 3, 17, 8, 25, 1}, 6, true, 9, draw, warning));
  EXPECT_EQ(std::vector<int>(draw.numbers.begin(), draw.numbers.begin() + 7),
            (std::vector<int>{1, 3, 8, 17, 25, 40, 0}));
  EXPECT_EQ(draw.complementary, 9);
}

// Over 200 seeds, the fixed 7 and 33 always appear. The numbers are sorted and distinct, the
// complementary is in 1..49 and outside them, and the reintegro is at most 9.
TEST(GenerateWinningDraw, KeepsFixedNumbersAndAComplementaryApart) {
  RandomSource random;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    random.seed(seed);
    const auto d = GenerateWinningDraw(49, {7, 33}, 6, true, random, false);
    ASSERT_EQ(d.numbers.size(), 6u);
    EXPECT_TRUE(std::is_sorted(d.numbers.begin(), d.numbers.end()));
    EXPECT_EQ(std::adjacent_find(d.numbers.begin(), d.numbers.end()), d.numbers.end());
    EXPECT_NE(std::find(d.numbers.begin(), d.numbers.end(), 7), d.numbers.end());
    EXPECT_NE(std::find(d.numbers.begin(), d.numbers.end(), 33), d.numbers.end());
    EXPECT_GE(d.complementary, 1);
    EXPECT_LE(d.complementary, 49);
    EXPECT_EQ(std::find(d.numbers.begin(), d.numbers.end(), d.complementary), d.numbers.end());
    EXPECT_LE(d.reintegro, 9);
  }
}

// Two sources seeded alike must give the same numbers, complementary and reintegro.
TEST(GenerateWinningDraw, SameSeedSameDraw) {
  RandomSource a, b;
  a.seed(99);
  b.seed(99);
  const auto x = GenerateWinningDraw(49, {}, 6, true, a, false);
  const auto y = GenerateWinningDraw(49, {}, 6, true, b, false);
  EXPECT_EQ(x.numbers, y.numbers);
  EXPECT_EQ(x.complementary, y.complementary);
  EXPECT_EQ(x.reintegro, y.reintegro);
}

TEST(GenerateWinningDraw, ShortFreeListNeverReadsPastItsEnd) {
  // Highest number 7 with five fixed numbers: two free numbers for one drawn number and
  // the complementary; with six fixed only one is left and there is no complementary.
  RandomSource random;
  random.seed(5);
  const auto two = GenerateWinningDraw(7, {1, 2, 3, 4, 5}, 6, true, random, false);
  EXPECT_EQ(two.numbers.size(), 6u);
  EXPECT_NE(two.complementary, 0);
  const auto one = GenerateWinningDraw(7, {1, 2, 3, 4, 5, 6}, 6, true, random, false);
  EXPECT_EQ(one.numbers, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(one.complementary, 7);
  // With highest 6 and all six fixed no number is left over, so the complementary stays 0.
  const auto none = GenerateWinningDraw(6, {1, 2, 3, 4, 5, 6}, 6, true, random, false);
  EXPECT_EQ(none.numbers.size(), 6u);
  EXPECT_EQ(none.complementary, 0);
  // With fewer numbers than K every available number is returned, here 1..4.
  const auto tooFew = GenerateWinningDraw(4, {}, 6, false, random, false);  // fewer numbers than K
  EXPECT_EQ(tooFew.numbers, (std::vector<uint8_t>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace brontevaskil

/*
 * Checks how bet tables become the portal's coded text and how the form body around it is built.
 * EncodePortalBets turns each bet number into one alphabet character, optionally appends one
 * character for the bet's extra digit, and joins bet codes with the middle-dot separator. The
 * local Decode reads that text back so large runs can be compared bet by bet. PortalCheck and
 * DrawPortalCheck supply the check digits and alphabet choice, BuildPortalBody lays out the
 * fields, and PortalBodyBytes turns the body into one byte per character or refuses it.
 */
#include <gtest/gtest.h>

#include <set>

#include "portal/portal_encoding.h"
#include "portal/portal_settings.h"
#include "support/portal_fixtures.h"

namespace brontevaskil {
namespace {

// Number n is coded as the character at index n-1 of this alphabet, which is the mapping Decode
// inverts.
const QString kBase = testing::TestAlphabetBase();

// Reads a coded text back into bets, the way a portal would.
std::vector<std::vector<int>> Decode(const QString& encoded, const QString& alphabet) {
  // Splits on the bet separator, so an empty text still gives one empty bet, and a character
  // missing from the alphabet comes back as 0 because indexOf returns -1.
  std::vector<std::vector<int>> out;
  for (const QString& code : encoded.split(QChar(kPortalBetSeparator))) {
    std::vector<int> bet;
    // indexOf is zero-based while bet numbers start at 1, so the character at index 0 decodes to
    // number 1.
    for (QChar c : code) bet.push_back(static_cast<int>(alphabet.indexOf(c)) + 1);
    out.push_back(bet);
  }
  return out;
}

// One extra digit and the character it is expected to produce after the six number characters.
struct ExtraCase {
  uint8_t extra;
  QChar seventh;
};

class ExtraCharacter : public ::testing::TestWithParam<ExtraCase> {};

// The bet 1..6 fills the first six characters in base order, so the seventh is the extra alone:
// extra e is coded like number e, and extra 0 like number 10.
TEST_P(ExtraCharacter, IsAtTheExtrasPositionAndZeroTakesTheTenth) {
  const BetTable bets = testing::SixNumberBets({{1, 2, 3, 4, 5, 6}});
  const std::vector<uint8_t> extras{GetParam().extra};
  const QString code = EncodePortalBets(bets, &extras, kBase);
  ASSERT_EQ(code.size(), 7);
  EXPECT_EQ(code.left(6), QStringLiteral("012345"));
  EXPECT_EQ(code.at(6), GetParam().seventh);
}

// Extras 1, 3 and 9 land on the characters for numbers 1, 3 and 9; extra 0 lands on the tenth
// character.
INSTANTIATE_TEST_SUITE_P(Extras, ExtraCharacter,
                         ::testing::Values(ExtraCase{0, QLatin1Char('9')}, ExtraCase{1, QLatin1Char('0')},
                                           ExtraCase{3, QLatin1Char('2')}, ExtraCase{9, QLatin1Char('8')}));

// Three bets give three six-character codes and only two separators; the second expectation shows
// that this table encodes to an empty string rather than a lone separator.
TEST(EncodePortalBets, CodesJoinedByMiddleDotWithoutATrailingOne) {
  const BetTable bets =
      testing::SixNumberBets({{1, 2, 3, 4, 5, 6}, {10, 11, 36, 37, 48, 49}, {44, 45, 46, 47, 48, 49}});
  EXPECT_EQ(EncodePortalBets(bets, nullptr, kBase), QStringLiteral("012345\u00B79AZalm\u00B7hijklm"));
  EXPECT_EQ(EncodePortalBets(BetTable(6, BetCoding::Number), nullptr, kBase), QString());
}

TEST(EncodePortalBets, LargeSystemsDecodeBackAcrossPieceBoundaries) {
  // 1000 bets of 8 characters: the text passes the 4000-character pieces twice over.
  for (const bool withExtras : {false, true}) {
    const BetTable bets = testing::ManyBets(1000);
    std::vector<uint8_t> extras;
    // Extras cycle through 0..9, so every digit, including 0 coded as 10, appears many times.
    for (int32_t i = 0; i < bets.count(); ++i) extras.push_back(static_cast<uint8_t>(i % 10));
    // A non-base alphabet is used, and Decode must be given the same one or every number would
    // come back shifted.
    const QString alphabet = testing::TestAlphabets()[7];
    std::vector<int32_t> progress;
    const QString encoded = EncodePortalBets(bets, withExtras ? &extras : nullptr, alphabet,
                                             [&](int32_t n) { progress.push_back(n); });
    const int perBet = withExtras ? 8 : 7;
    // Each bet takes 6 characters, plus 1 with an extra, plus 1 separator, less the missing final
    // separator: 1000 x 7 - 1 = 6999 without extras, 1000 x 8 - 1 = 7999 with.
    EXPECT_EQ(encoded.size(), bets.count() * perBet - 1);
    const auto decoded = Decode(encoded, alphabet);
    ASSERT_EQ(decoded.size(), 1000u);
    for (int32_t b = 1; b <= bets.count(); ++b) {
      const auto& got = decoded[static_cast<size_t>(b - 1)];
      ASSERT_EQ(got.size(), withExtras ? 7u : 6u);
      for (int p = 1; p <= 6; ++p) ASSERT_EQ(got[static_cast<size_t>(p - 1)], bets.at(b, p)) << b;
      if (withExtras) {
        const uint8_t extra = extras[static_cast<size_t>(b - 1)];
        ASSERT_EQ(got[6], extra == 0 ? 10 : extra) << b;
      }
    }
    // Progress is reported every 200 coded bets; since 1000 is a multiple of 200, the final report
    // at 1000 appears once.
    EXPECT_EQ(progress, (std::vector<int32_t>{200, 400, 600, 800, 1000}));
  }
}

TEST(PortalCheck, TextIsFiveDigitsTheAlphabetAndFourDigits) {
  // The text is the five leading digits, the alphabet index as one digit, then the four trailing
  // digits: 12345, 0, 6789.
  EXPECT_EQ((PortalCheck{{1, 2, 3, 4, 5}, 0, {6, 7, 8, 9}}).text(), QStringLiteral("1234506789"));
  EXPECT_EQ((PortalCheck{{9, 9, 9, 9, 9}, 9, {1, 1, 1, 1}}).text(), QStringLiteral("9999991111"));
}

TEST(PortalCheck, DrawnDigitsStayInRangeAndEveryAlphabetIsUsed) {
  RandomSource random;
  std::set<int> alphabets, digits;
  // 400 draws are enough to expect every alphabet 0..9 to appear at least once; the digit set must
  // be exactly 1..9, so zero never appears in the leading or trailing digits.
  for (int i = 0; i < 400; ++i) {
    const PortalCheck c = DrawPortalCheck(random);
    ASSERT_GE(c.alphabet, 0);
    ASSERT_LE(c.alphabet, 9);
    alphabets.insert(c.alphabet);
    for (int d : c.leading) digits.insert(d);
    for (int d : c.trailing) digits.insert(d);
  }
  EXPECT_EQ(alphabets.size(), 10u);
  EXPECT_EQ(digits, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(PortalBody, FieldsInOrderAndOneBytePerCharacter) {
  const QString body =
      BuildPortalBody(QStringLiteral("bonoloto"), PortalCheck{{5, 4, 3, 2, 1}, 7, {1, 2, 3, 4}}, 12345,
                      QStringLiteral("ab+c\u00B7%ñ="));
  // The fields come in a fixed order, and the bets text is placed as given, with '+', '%', '·' and
  // '=' not percent-escaped.
  EXPECT_EQ(body,
            QStringLiteral("juego=bonoloto&origen=softtolviran&check=5432171234&check2=12345&version=1.5"
                           "&apuestas=ab+c\u00B7%ñ="));
  bool ok = false;
  const QByteArray bytes = PortalBodyBytes(body, &ok);
  ASSERT_TRUE(ok);
  // Byte count equals character count because '·' and 'ñ' each become the single bytes B7 and F1.
  EXPECT_EQ(bytes.size(), body.size());
  EXPECT_TRUE(bytes.endsWith("ab+c\xB7%\xF1="));
}

TEST(PortalBody, CharacterWithoutASingleByteIsRefused) {
  // ok starts true so the test proves the call writes false when a character such as the euro sign
  // has no single byte.
  bool ok = true;
  EXPECT_TRUE(PortalBodyBytes(QStringLiteral("juego=\u20AC"), &ok).isEmpty());
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace brontevaskil

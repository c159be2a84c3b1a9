/*
 * Tests the number formatters, which write a dot between thousands and a comma before decimals
 * whatever the default QLocale. Counts are checked under three locales, up to the limits of int32
 * and int64; large doubles are checked as whole counts; and FormatDecimal is checked for rounding,
 * sign and optional grouping.
 */
#include "i18n/number_format.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <limits>

namespace brontevaskil {
namespace {

// Every count of four digits or more is grouped by threes with a dot, whatever the system's
// language: Qt's own Spanish locale would leave "4937" and "3721.913".
TEST(FormatCount, GroupsEveryCountByThreesWhateverTheLocale) {
  const struct {
    int64_t value;
    const char* text;
  } cases[] = {{0, "0"},
               {999, "999"},
               {1000, "1.000"},
               {4937, "4.937"},
               {38760, "38.760"},
               {3721913, "3.721.913"},
               {13983816, "13.983.816"},
               {std::numeric_limits<int32_t>::max(), "2.147.483.647"},
               {-4937, "-4.937"},
               {std::numeric_limits<int64_t>::min(), "-9.223.372.036.854.775.808"}};
  // Each language becomes the default in turn; setDefault is process-wide, so the system locale is
  // restored after the loop.
  for (const QLocale::Language language : {QLocale::English, QLocale::Spanish, QLocale::C}) {
    QLocale::setDefault(QLocale(language));
    for (const auto& c : cases) {
      EXPECT_EQ(FormatCount(c.value), QString::fromLatin1(c.text)) << c.value;
      EXPECT_EQ(GroupedNumber(c.value), c.text);
    }
  }
  QLocale::setDefault(QLocale::system());
}

TEST(FormatCount, CombinationCountsAreShownAsWholeNumbers) {
  EXPECT_EQ(FormatCount(13983816.0), QStringLiteral("13.983.816"));
  EXPECT_EQ(FormatCount(273897571557780.0), QStringLiteral("273.897.571.557.780"));
  EXPECT_EQ(FormatCount(1e20), QStringLiteral("100.000.000.000.000.000.000"));
  EXPECT_EQ(FormatCount(0.4), QStringLiteral("0"));
}

TEST(FormatDecimal, CommaAndGrouping) {
  EXPECT_EQ(FormatDecimal(1234.5, 2), QStringLiteral("1.234,50"));
  // -0.004 rounds to 0,00 at two places and loses its minus sign; a third argument of false turns
  // grouping off, which leaves 12345,00.
  EXPECT_EQ(FormatDecimal(-0.004, 2), QStringLiteral("0,00"));
  EXPECT_EQ(FormatDecimal(-12.345, 1), QStringLiteral("-12,3"));
  EXPECT_EQ(FormatDecimal(7, 0), QStringLiteral("7"));
  EXPECT_EQ(FormatDecimal(12345, 2, false), QStringLiteral("12345,00"));
}

}  // namespace
}  // namespace brontevaskil

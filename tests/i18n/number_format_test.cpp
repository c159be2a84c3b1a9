#include "i18n/number_format.h"

#include <gtest/gtest.h>

namespace brontevaskil {
namespace {

TEST(FormatCount, GroupsDigitsInTheGivenLocale) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale spanish(QLocale::Spanish, QLocale::Spain);
  EXPECT_EQ(FormatCount(13983816, english), QStringLiteral("13,983,816"));
  EXPECT_EQ(FormatCount(13983816, spanish), QStringLiteral("13.983.816"));
  EXPECT_EQ(FormatCount(0, spanish), QStringLiteral("0"));
  EXPECT_EQ(FormatCount(int64_t{273897571557780}, english), QStringLiteral("273,897,571,557,780"));
}

TEST(FormatCount, CLocaleStillGroups) {
  // Test machines often run with LANG=C, whose locale leaves out separators by default.
  EXPECT_EQ(FormatCount(1234567, QLocale::c()), QStringLiteral("1,234,567"));
}

TEST(FormatCount, CombinationCountsAreShownAsWholeNumbers) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  EXPECT_EQ(FormatCount(13983816.0, english), QStringLiteral("13,983,816"));
  EXPECT_EQ(FormatCount(273897571557780.0, english), QStringLiteral("273,897,571,557,780"));
  EXPECT_EQ(FormatCount(0.0, english), QStringLiteral("0"));
}

}  // namespace
}  // namespace brontevaskil

/*
 * Tests the built-in table of window texts, which gives, for each language-file section, the
 * window it belongs to and its entries. The tests check the table's shape, finding a section in
 * any case, and the entries that apply to every element of a control array.
 */
#include "i18n/window_texts.h"

#include <gtest/gtest.h>

#include <QSet>

namespace brontevaskil {
namespace {

TEST(WindowTexts, SevenWindowsEachWithItsCaptionKey) {
  const auto sections = WindowTextSections();
  ASSERT_EQ(sections.size(), 7u);
  for (const WindowTextSection& s : sections) {
    bool hasCaption = false;
    QSet<QString> keys;
    for (const WindowTextEntry& e : s.entries) {
      // A caption entry is the one keyed NombreForm.caption with an empty control name. Keys are
      // compared in lower case, so two keys that differ only in case count as duplicates.
      hasCaption |= QString::fromLatin1(e.key) == QStringLiteral("NombreForm.caption") && *e.control == '\0';
      EXPECT_FALSE(keys.contains(QString::fromLatin1(e.key).toLower())) << s.section << " " << e.key;
      keys.insert(QString::fromLatin1(e.key).toLower());
    }
    EXPECT_TRUE(hasCaption) << s.section;
  }
}

TEST(WindowTexts, SectionsFoundInAnyCase) {
  const WindowTextSection* s = FindWindowTextSection(QStringLiteral("fgarantias"));
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s->window, "frmGarantiasTOTAL");
  EXPECT_EQ(FindWindowTextSection(QStringLiteral("FPRINCIPAL")), nullptr);
  ASSERT_NE(FindWindowTextSection(QStringLiteral("FACERCADE")), nullptr);
  EXPECT_EQ(FindWindowTextSection(QStringLiteral("FACERCADE"))->entries.size(), 1u);
}

TEST(WindowTexts, FilterArraysApplyToEveryElement) {
  const WindowTextSection* s = FindWindowTextSection(QStringLiteral("FFILTROS"));
  ASSERT_NE(s, nullptr);
  int arrays = 0;
  for (const WindowTextEntry& e : s->entries)
    if (e.everyElement) {
      ++arrays;
      EXPECT_EQ(e.property, TextProperty::ToolTip);
    }
  EXPECT_EQ(arrays, 2);
  EXPECT_EQ(ControlArrayElementName(QStringLiteral("chkFiltros"), 11), QStringLiteral("chkFiltros_11"));
}

}  // namespace
}  // namespace brontevaskil

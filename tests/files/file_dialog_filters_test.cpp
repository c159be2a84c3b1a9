/*
 * Checks the file-dialog helpers: turning a filter string into Qt name filters, matching file
 * names against those filters, cleaning a path a dialog returns, and the filter position shared
 * from one dialog to the next.
 */
#include "files/file_dialog_filters.h"

#include <gtest/gtest.h>

namespace brontevaskil {
namespace {

// The base filter gives its own entry plus a catch-all entry, whose `*` also matches names without
// a dot.
TEST(ToQtNameFilters, BaseFileFilters) {
  const QStringList filters = ToQtNameFilters(kBaseFileFilter);
  ASSERT_EQ(filters.size(), 2);
  EXPECT_EQ(filters[0], QStringLiteral("Fichero BASE (*.XML *.xml)"));
  EXPECT_EQ(filters[1], QStringLiteral("Todos los archivos (*.* *)"));
}

// Two entries with the same description stay separate and keep the order they are written in.
TEST(ToQtNameFilters, BetFileFiltersKeepTheirOrder) {
  const QStringList filters = ToQtNameFilters(kBetFileFilter);
  ASSERT_EQ(filters.size(), 3);
  EXPECT_EQ(filters[0], QStringLiteral("Ficheros de Apuestas (*.TXT *.txt)"));
  EXPECT_EQ(filters[1], QStringLiteral("Ficheros de Apuestas (*.ASC *.asc)"));
  EXPECT_EQ(filters[2], QStringLiteral("Todos los archivos (*.* *)"));
}

// A description with nothing after the bar gives no entry, so both a lone description and a null
// string give an empty list.
TEST(ToQtNameFilters, DescriptionWithoutPatternIsDropped) {
  EXPECT_EQ(ToQtNameFilters(QStringLiteral("Solo texto|")), QStringList());
  EXPECT_EQ(ToQtNameFilters(QString()), QStringList());
}

struct MatchCase {
  const char* file;
  bool base;
  bool all;
};

TEST(NameFilterMatches, BothLetterCasesAndEveryFile) {
  const QStringList filters = ToQtNameFilters(kBaseFileFilter);
  // Patterns match only the exact letter case listed: `base.Xml` fails both `*.XML` and `*.xml`,
  // and `base.xml.bak` fails because the pattern must reach the end of the name.
  const MatchCase cases[] = {{"base.xml", true, true},  {"base.XML", true, true},
                             {"base.Xml", false, true}, {"base.txt", false, true},
                             {"LEEME", false, true},    {"base.xml.bak", false, true}};
  for (const auto& c : cases) {
    const QString name = QString::fromUtf8(c.file);
    EXPECT_EQ(NameFilterMatches(filters[0], name), c.base) << c.file;
    EXPECT_EQ(NameFilterMatches(filters[1], name), c.all) << c.file;
  }
}

// Blanks around the path are removed, and everything from the first NUL onward is dropped.
TEST(CleanDialogPath, CutsAtNulAndTrims) {
  EXPECT_EQ(CleanDialogPath(QStringLiteral("  /tmp/base.xml  ")), QStringLiteral("/tmp/base.xml"));
  EXPECT_EQ(CleanDialogPath(QStringLiteral("/tmp/a.xml") + QChar(u'\0') + QStringLiteral("basura")),
            QStringLiteral("/tmp/a.xml"));
  EXPECT_EQ(CleanDialogPath(QString()), QString());
}

TEST(SharedFilterIndex, NextDialogOpensOnTheSamePositionClamped) {
  SharedFilterIndex index;
  EXPECT_EQ(index.selectedFor(3), 0);
  index.remember(2, 3);  // "Todos los archivos" of the bet-file dialog
  EXPECT_EQ(index.selectedFor(3), 2);
  // The stored 2 is clamped to 1, the last index of a two-filter list, without being overwritten.
  EXPECT_EQ(index.selectedFor(2), 1);  // a base-file dialog has two filters
  // 5 is not below the count of 2, so the stored 2 stays.
  index.remember(5, 2);                // out of the list: ignored
  EXPECT_EQ(index.selectedFor(3), 2);
  index.remember(0, 2);
  EXPECT_EQ(index.selectedFor(3), 0);
  // With no filters at all, the answer falls back to 0.
  EXPECT_EQ(index.selectedFor(0), 0);
}

}  // namespace
}  // namespace brontevaskil

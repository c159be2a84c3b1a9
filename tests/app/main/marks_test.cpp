// Marking numbers on the grid: clicks, row and column toggles, all, none and "Al azar".
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/main/app_test_support.h"

namespace brontevaskil::testing {
namespace {

// Scans base().marked from 1 through kMaxNumber, so the result is always ascending and free of
// duplicates, and the tests can compare it with literal vectors. Index 0 is never read.
std::vector<int> Marked(const frmPrincipal& w) {
  std::vector<int> out;
  for (int n = 1; n <= kMaxNumber; ++n)
    if (w.base().marked[static_cast<size_t>(n)]) out.push_back(n);
  return out;
}

TEST(MainWindowMarks, ClickTogglesAndRefreshesCounts) {
  MainWindowFixture f;
  // Seven marked numbers give C(7,6) = 7 initial bets. The conditioned count matches that, while
  // the reduced count stays 0 because nothing has been computed yet.
  for (int n : {1, 2, 3, 4, 5, 6, 7}) f.window->markNumber(n);
  EXPECT_EQ(f.find<QLabel>(QStringLiteral("lblTipoCombinacion"))->text(), QStringLiteral("7"));
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasIniciales")), QStringLiteral("7"));
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasCondicionadas")), QStringLiteral("7"));
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasReducidas")), QStringLiteral("0"));
  EXPECT_FALSE(f.window->base().SavedFlag);
  // Marking a number that is already marked unmarks it. The six that remain give C(6,6) = 1
  // initial bet.
  f.window->markNumber(7);
  EXPECT_EQ(Marked(*f.window), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasIniciales")), QStringLiteral("1"));
  // a number above the highest cannot be marked
  f.window->markNumber(50);
  // The size is still 6, so the out-of-range mark changed nothing.
  EXPECT_EQ(Marked(*f.window).size(), 6u);
}

TEST(MainWindowMarks, RowToggleStopsAtTheHighestNumber) {
  MainWindowFixture f;
  // Row 9 holds 10, 20, 30 and 40; the toggle stops there because 50 is above the highest number,
  // 49.
  f.window->toggleRow(9);
  EXPECT_EQ(Marked(*f.window), (std::vector<int>{10, 20, 30, 40}));
  // The row is now fully marked, so the same toggle unmarks all four.
  f.window->toggleRow(9);
  EXPECT_TRUE(Marked(*f.window).empty());
}

TEST(MainWindowMarks, ColumnToggleIsDecidedByItsFirstNumber) {
  MainWindowFixture f;
  f.window->markNumber(2);
  // Column 0 holds 1..10. Its first number, 1, is unmarked, so every number in the column is
  // marked; the 2 that was already marked stays marked instead of flipping.
  f.window->toggleColumn(0);
  EXPECT_EQ(Marked(*f.window), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // The first number, 1, is now marked, so the toggle clears the whole column.
  f.window->toggleColumn(0);
  EXPECT_TRUE(Marked(*f.window).empty());
  f.window->toggleColumn(4);  // 41..49 only
  EXPECT_EQ(Marked(*f.window), (std::vector<int>{41, 42, 43, 44, 45, 46, 47, 48, 49}));
}

TEST(MainWindowMarks, AllAndNone) {
  MainWindowFixture f;
  f.window->markAll();
  EXPECT_EQ(Marked(*f.window).size(), 49u);
  // With all 49 numbers marked, C(49,6) = 13983816 bets, shown in the helper's formatting.
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasIniciales")), FormatCountForTest(13983816));
  f.window->clearMarks();
  EXPECT_TRUE(Marked(*f.window).empty());
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasIniciales")), QStringLiteral("0"));
}

TEST(MainWindowMarks, AtRandomMarksTheChosenAmountOfDistinctNumbers) {
  MainWindowFixture f;
  for (int amount : {6, 10, 49}) {
    auto* list = f.find<QComboBox>(QStringLiteral("cboNumeros"));
    // The amount is chosen by its text in the list, not by its index.
    list->setCurrentIndex(list->findText(QString::number(amount)));
    f.window->markAtRandom();
    const auto marked = Marked(*f.window);
    EXPECT_EQ(static_cast<int>(marked.size()), amount);
    for (int n : marked) EXPECT_LE(n, 49);
  }
  auto* list = f.find<QComboBox>(QStringLiteral("cboNumeros"));
  list->setCurrentIndex(list->findText(QStringLiteral("6")));
  f.window->markAtRandom();
  // The loop ended with all 49 marked, so a count of C(6,6) = 1 shows that the new random draw
  // replaces the earlier marks.
  EXPECT_EQ(f.text(QStringLiteral("txtApuestasIniciales")), QStringLiteral("1"));  // C(6,6)
}

}  // namespace
}  // namespace brontevaskil::testing

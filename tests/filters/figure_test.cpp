/*
 * Checks ClassifyFigure, which maps a figure text (counts of numbers per part, written digit by
 * digit) to its index in each of two tables, and FigureText, which builds such a text from an
 * array of counts.
 */
#include "filters/figure.h"

#include <gtest/gtest.h>
#include "support/param_names.h"

namespace brontevaskil {
namespace {

struct FigureCase {
  const char* text;
  int decadesAndRuns;
  int endings;
};

class ClassifyFigureTest : public ::testing::TestWithParam<FigureCase> {};

TEST_P(ClassifyFigureTest, BothTables) {
  const FigureCase& c = GetParam();
  EXPECT_EQ(ClassifyFigure(c.text, FigureTable::DecadesAndRuns), c.decadesAndRuns) << c.text;
  EXPECT_EQ(ClassifyFigure(c.text, FigureTable::Endings), c.endings) << c.text;
}

// Digit order does not matter ("51" and "15" both give 2). "5", an empty text and "1111111" give
// 0. The Endings index is one less than the other in every case except "6", which gives 1 and 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, ClassifyFigureTest,
    ::testing::Values(FigureCase{"6", 1, 0}, FigureCase{"5", 0, 0}, FigureCase{"51", 2, 1},
                      FigureCase{"15", 2, 1}, FigureCase{"42", 3, 2}, FigureCase{"33", 5, 4},
                      FigureCase{"411", 4, 3}, FigureCase{"231", 6, 5}, FigureCase{"222", 8, 7},
                      FigureCase{"3111", 7, 6}, FigureCase{"2211", 9, 8}, FigureCase{"21111", 10, 9},
                      FigureCase{"111111", 11, 10}, FigureCase{"", 0, 0}, FigureCase{"1111111", 0, 0}),
    ::brontevaskil::testing_support::ReadableName{});

// Zero counts are dropped and each count is written in decimal, so {10, 0, 2} gives "102" and all
// zeros give an empty text.
TEST(FigureText, DropsZerosAndJoinsDecimalCounts) {
  const int decades[] = {2, 0, 3, 1, 0};
  EXPECT_EQ(FigureText(decades, 5), "231");
  const int wide[] = {10, 0, 2};
  EXPECT_EQ(FigureText(wide, 3), "102");
  const int none[] = {0, 0};
  EXPECT_EQ(FigureText(none, 2), "");
}

}  // namespace
}  // namespace brontevaskil

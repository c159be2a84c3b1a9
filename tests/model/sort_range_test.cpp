/*
 * Checks that SortRange sorts the doubles between two inclusive indices into ascending order.
 * Values outside that range must stay where they were, and the result must match std::sort on
 * random whole numbers of several sizes.
 */
#include "model/sort_range.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace brontevaskil {
namespace {

TEST(SortRange, SortsTheDesignExample) {
  std::vector<double> values{5, 3, 9, 1, 3};
  SortRange(values.data(), 0, 4);
  EXPECT_EQ(values, (std::vector<double>{1, 3, 3, 5, 9}));
}

TEST(SortRange, SortsOnlyTheGivenRange) {
  std::vector<double> values{0, 9, 8, 7, 6, 5, -1};
  // Both indices are inclusive, so 9,8,7,6,5 become 5..9 while the 0 and the -1 at the ends stay
  // put.
  SortRange(values.data(), 1, 5);
  EXPECT_EQ(values, (std::vector<double>{0, 5, 6, 7, 8, 9, -1}));
}

TEST(SortRange, AgreesWithAStandardSortOnRandomWholeNumbers) {
  std::mt19937 rng(7);
  for (int size : {1, 2, 3, 10, 101, 1000}) {
    std::vector<double> values(size);
    for (double& v : values) v = std::uniform_int_distribution<int>(-50, 50)(rng);
    std::vector<double> expected = values;
    std::sort(expected.begin(), expected.end());
    SortRange(values.data(), 0, size - 1);
    EXPECT_EQ(values, expected) << size;
  }
}

}  // namespace
}  // namespace brontevaskil

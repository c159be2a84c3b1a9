/*
 * Tests ComputeDrawStatistics on a past-draw history. It takes how often each number was drawn,
 * how many draws ago each was last seen (-1 if never), and the most frequent pairs, up to a
 * requested count. One small history is checked by hand and 500 generated draws against a map
 * count. DrawStatisticsReport must write the figures as CRLF lines and end with the independence
 * sentence.
 */
#include "evaluation/draw_statistics.h"

#include <gtest/gtest.h>

#include <map>

#include "support/history_fixtures.h"

namespace brontevaskil {
namespace {

// Fills the drawn numbers from position 0 in the given order.
PastDraw Draw(int32_t date, std::initializer_list<int> numbers) {
  PastDraw d;
  d.date = date;
  int p = 0;
  for (int n : numbers) d.numbers[p++] = static_cast<uint8_t>(n);
  return d;
}

DrawShape SixOf(int highest) {
  DrawShape s;
  s.k = 6;
  s.highest = highest;
  return s;
}

TEST(DrawStatistics, KnownSmallHistory) {
  const std::vector<PastDraw> draws = {Draw(20240101, {1, 2, 3, 4, 5, 6}),
                                       Draw(20240104, {1, 2, 7, 8, 9, 10}),
                                       Draw(20240108, {1, 2, 3, 11, 12, 13})};
  // The third argument caps the top pairs; here three are asked for and three come back.
  const DrawStatistics s = ComputeDrawStatistics(draws, SixOf(20), 3);
  EXPECT_EQ(s.draws, 3);
  EXPECT_EQ(s.drawn[1], 3);
  EXPECT_EQ(s.drawn[3], 2);
  EXPECT_EQ(s.drawn[20], 0);
  // "Since" counts back from the last draw in the vector, dated 20240108.
  EXPECT_EQ(s.since[1], 0);  // in the latest draw
  EXPECT_EQ(s.since[7], 1);  // one draw ago
  EXPECT_EQ(s.since[4], 2);
  EXPECT_EQ(s.since[20], -1);  // never
  ASSERT_EQ(s.topPairs.size(), 3u);
  EXPECT_EQ(s.topPairs[0].a, 1);
  EXPECT_EQ(s.topPairs[0].b, 2);
  EXPECT_EQ(s.topPairs[0].count, 3);
  // Pairs with equal counts are ordered by their numbers, so 1-3 comes before 2-3.
  EXPECT_EQ(s.topPairs[1].count, 2);  // 1-3 and 2-3, the smaller first
  EXPECT_EQ(s.topPairs[1].b, 3);
  EXPECT_EQ(s.topPairs[2].a, 2);
}

TEST(DrawStatistics, PairCountsEqualADirectCount) {
  const DrawShape shape = SixOf(49);
  const std::vector<PastDraw> draws = testing_support::GenerateHistory(shape, 500, 4);
  const DrawStatistics s = ComputeDrawStatistics(draws, shape, 20);
  std::map<std::pair<int, int>, int> pairs;
  for (const PastDraw& d : draws)
    for (int p = 0; p < 6; ++p)
      for (int q = p + 1; q < 6; ++q) ++pairs[{d.numbers[p], d.numbers[q]}];
  int most = 0;
  for (const auto& [pair, count] : pairs) most = std::max(most, count);
  ASSERT_EQ(s.topPairs.size(), 20u);
  EXPECT_EQ(s.topPairs[0].count, most);
  for (const NumberPair& p : s.topPairs) EXPECT_EQ((pairs[{p.a, p.b}]), p.count);
  int total = 0;
  for (int n = 1; n <= 49; ++n) total += s.drawn[n];
  // Each of the 500 draws adds six numbers, so the drawn counts sum to 3000.
  EXPECT_EQ(total, 500 * 6);
}

TEST(DrawStatistics, ReportEndsWithTheSentenceAboutChances) {
  const std::vector<PastDraw> draws = {Draw(20240101, {1, 2, 3, 4, 5, 6})};
  const std::string report =
      DrawStatisticsReport(ComputeDrawStatistics(draws, SixOf(8)), SixOf(8), "04: 6/49");
  EXPECT_NE(report.find("Sorteos: 1\r\n"), std::string::npos);
  EXPECT_NE(report.find("     7      0  nunca\r\n"), std::string::npos);
  EXPECT_NE(report.find("01-02      1\r\n"), std::string::npos);
  EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
  EXPECT_NE(report.find(kIndependenceSentence), std::string::npos);
}

}  // namespace
}  // namespace brontevaskil

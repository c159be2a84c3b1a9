/*
 * Tests the JSON writers for a guarantee table, scrutiny counts and number counts by exact string
 * comparison. The guarantee table comes from CalculateGuarantees, and its percentages must carry
 * at most three decimals. Scrutiny JSON lists hits 0..k and then the prize categories of the
 * shape. Analysis JSON leaves out numbers never drawn.
 */
#include "evaluation/evaluation_json.h"

#include <gtest/gtest.h>

#include <regex>

#include "evaluation/guarantee_engine.h"
#include "evaluation_test_support.h"

namespace brontevaskil {
namespace {

using testing::NumbersOneTo;
using testing::Table;

TEST(GuaranteesJson, RowsForEveryIndexOfKAndCellsOfFilledRows) {
  GuaranteeBasis basis;
  basis.numberList = NumbersOneTo(4);
  NullProgress progress;
  // With four numbers and one bet {1,2,3}, total is C(4,3) = 4.
  const auto table = CalculateGuarantees(basis, Table(3, {{1, 2, 3}}), 3, progress).table.value();
  // percent runs cumulatively over the rows: 1 of 4 gives 25, then 1 + 3 = 4 gives 100. A row with
  // count 0 keeps 100 and has empty cells.
  EXPECT_EQ(GuaranteesJson(table),
            "{\"total\":4,\"rows\":["
            "{\"index\":6,\"count\":1,\"percent\":25,\"cells\":[{\"column\":6,\"min\":1,\"max\":1},"
            "{\"column\":5,\"min\":0,\"max\":0},{\"column\":4,\"min\":0,\"max\":0},{\"column\":3,\"min\":0,"
            "\"max\":0}]},"
            "{\"index\":5,\"count\":3,\"percent\":100,\"cells\":[{\"column\":5,\"min\":1,\"max\":1},"
            "{\"column\":4,\"min\":0,\"max\":0},{\"column\":3,\"min\":0,\"max\":0}]},"
            "{\"index\":4,\"count\":0,\"percent\":100,\"cells\":[]},"
            "{\"index\":3,\"count\":0,\"percent\":100,\"cells\":[]}]}");
}

// Percentages as the window shows them, three decimals: 1/7 is 14.286 and the sum of the
// sevenths is 100, never 100.00000000000001.
TEST(GuaranteesJson, PercentIsRoundedAsTheWindowShowsIt) {
  GuaranteeBasis basis;
  basis.numberList = NumbersOneTo(7);
  NullProgress progress;
  // Seven numbers taken six at a time give a total of 7, so single rows are sevenths.
  const auto table = CalculateGuarantees(basis, Table(6, {{1, 2, 3, 4, 5, 6}}), 6, progress).table.value();
  const std::string json = GuaranteesJson(table);
  EXPECT_NE(json.find("\"percent\":14.286,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"percent\":100,"), std::string::npos) << json;
  const std::regex tooLong("\"percent\":[0-9]+\\.[0-9]{4,}");
  EXPECT_FALSE(std::regex_search(json, tooLong)) << json;
}

// Category "5" has 1 bet because the 2 five-hit bets include the one 5+C bet. R takes the
// reintegro count.
TEST(ScrutinyJson, EveryHitCountUpToK) {
  ScrutinyCounts counts;
  counts.bets = 5;
  counts.hits = {1, 0, 0, 1, 0, 2, 1};
  counts.fivePlusComplementary = 1;
  counts.reintegros = 2;
  const PrizeShape primitiva{6, true, true};
  EXPECT_EQ(ScrutinyJson(counts, 6, primitiva),
            "{\"bets\":5,\"hits\":{\"0\":1,\"1\":0,\"2\":0,\"3\":1,\"4\":0,\"5\":2,\"6\":1},\"fivePlusC\":1,"
            "\"reintegros\":2,\"categories\":[{\"name\":\"6\",\"bets\":1},{\"name\":\"5+C\",\"bets\":1},"
            "{\"name\":\"5\",\"bets\":1},{\"name\":\"4\",\"bets\":0},{\"name\":\"3\",\"bets\":1},"
            "{\"name\":\"R\",\"bets\":2}]}");
}

TEST(AnalysisJson, OnlyNumbersThatOccur) {
  // Only numbers with a non-zero count appear, with keys in ascending numeric order, so 4 is
  // absent and 90 is last.
  const auto counts = CountNumbers(Table(3, {{1, 2, 3}, {1, 5, 90}}), 3, nullptr).counts;
  EXPECT_EQ(AnalysisJson(counts), "{\"numbers\":{\"1\":2,\"2\":1,\"3\":1,\"5\":1,\"90\":1}}");
}

}  // namespace
}  // namespace brontevaskil

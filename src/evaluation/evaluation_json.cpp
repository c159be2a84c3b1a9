/*
 * Writes the guarantee table, the scrutiny counts, the number analysis and the game odds as
 * compact JSON, appending keys in a fixed order. Integers go through PlainNumber. Probabilities
 * are quoted exact fractions, and real numbers go through JsonNumber so that they carry only the
 * decimals the text shows.
 */
#include "evaluation/evaluation_json.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "evaluation/text_format.h"

namespace brontevaskil {

namespace {

// Appends "key":value. Built by appending: long chains of + on temporaries trip a false
// overlap warning of the compiler.
void Field(std::string& json, const char* key, const std::string& value) {
  json += '"';
  json += key;
  json += "\":";
  json += value;
}

// The number rounded to the decimals its text shows ("014,286" -> 14.286, never
// 100.00000000000001), written as the shortest text that reads back as that value.
std::string JsonNumber(double value, int decimals) {
  char buffer[64];
  // Example: 14.2857 with 3 decimals prints "14.286"; strtod reads back the nearest double, and
  // to_chars writes its shortest form, "14.286".
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  double rounded = std::strtod(buffer, nullptr);
  // A small negative value rounds to -0.0, which compares equal to 0. Assigning 0 stores +0, so
  // the text never reads "-0".
  if (rounded == 0) rounded = 0;  // no -0
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, rounded).ptr;
  return std::string(buffer, end);
}

}  // namespace

std::string GuaranteesJson(const GuaranteeTable& table) {
  // The lowest row index is 6-K and never below 0: K = 6 gives 0 and K = 4 gives 2.
  const int lowest = std::max(0, 6 - table.k);
  std::string json = "{\"total\":" + PlainNumber(table.total) + ",\"rows\":[";
  for (int r = 6; r >= lowest; --r) {
    const GuaranteeRow& row = table.rows[r];
    if (r != 6) json += ",";
    json += "{\"index\":" + PlainNumber(r) + ",\"count\":" + PlainNumber(row.count) +
            ",\"percent\":" + JsonNumber(row.cumulativePercent, 3) + ",\"cells\":[";
    // A row with count 0 keeps an empty cells array.
    if (row.count >= 1) {
      for (int c = r; c >= lowest; --c) {
        if (c != r) json += ",";
        json += "{\"column\":" + PlainNumber(c) + ",\"min\":" + PlainNumber(row.cells[c].minimum) +
                ",\"max\":" + PlainNumber(row.cells[c].maximum) + "}";
      }
    }
    json += "]}";
  }
  return json + "]}";
}

std::string ScrutinyJson(const ScrutinyCounts& counts, int k, const PrizeShape& shape) {
  std::string json = "{\"bets\":" + PlainNumber(counts.bets) + ",\"hits\":{";
  // K is clamped to 0..kMaxK so that the hits index stays within counts.hits.
  for (int h = 0; h <= std::clamp(k, 0, kMaxK); ++h) {
    if (h > 0) json += ",";
    Field(json, PlainNumber(h).c_str(), PlainNumber(counts.hits[h]));
  }
  json += "},\"fivePlusC\":" + PlainNumber(counts.fivePlusComplementary) +
          ",\"reintegros\":" + PlainNumber(counts.reintegros) + ",\"categories\":[";
  const std::vector<std::string> names = PrizeCategoryNames(shape);
  const std::vector<int64_t> winners = WinnersByCategory(shape, counts);
  // winners is read at each name's position, so it needs one entry per category name.
  for (size_t i = 0; i < names.size(); ++i)
    json += std::string(i > 0 ? "," : "") + "{\"name\":\"" + names[i] +
            "\",\"bets\":" + PlainNumber(winners[i]) + "}";
  return json + "]}";
}

std::string AnalysisJson(const AnalysisCounts& counts) {
  std::string json = "{\"numbers\":{";
  bool first = true;
  for (int n = 1; n <= kMaxNumber; ++n) {
    // Numbers with no count are left out; `first` decides where the commas go.
    if (counts.numbers[n] <= 0) continue;
    if (!first) json += ",";
    first = false;
    Field(json, PlainNumber(n).c_str(), PlainNumber(counts.numbers[n]));
  }
  return json + "}}";
}

std::string GameOddsJson(const GameOdds& odds) {
  // Fractions are written as quoted strings so that the exact 64-bit numerator and denominator
  // survive parsing.
  const auto quoted = [](const Fraction& f) { return "\"" + f.text() + "\""; };
  std::string json = "{\"draws\":" + std::to_string(odds.draws) + ",\"bets\":" + PlainNumber(odds.bets) +
                     ",\"categories\":{";
  for (size_t i = 0; i < odds.categories.size(); ++i) {
    if (i > 0) json += ",";
    // Passing "{" as the value opens the category's object; it is closed after expectedBets.
    Field(json, odds.categories[i].name.c_str(), "{");
    Field(json, "pBest", quoted(odds.pBest(i)));
    json += ",";
    Field(json, "pAny", quoted(odds.pAny(i)));
    json += ",";
    Field(json, "expectedBets", JsonNumber(odds.expectedBets(i), 6));
    json += "}";
  }
  json += "},";
  Field(json, "pAnyPrize", quoted(odds.pAnyPrize()));
  json += ",";
  // Return and deviation per euro use 4 decimals, and expected bets use 6.
  Field(json, "returnPerEuro", JsonNumber(odds.returnPerEuro(), 4));
  json += ",";
  Field(json, "deviationPerEuro", JsonNumber(odds.deviationPerEuro(), 4));
  return json + "}";
}

}  // namespace brontevaskil

// Statistics of a draw history: how often each number came out, how many draws ago it last
// did, and the pairs drawn together most often. They describe the past only: every draw is
// independent, so none of them changes the chances of the next one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "evaluation/past_draw.h"

namespace brontevaskil {

struct NumberPair {
  uint8_t a = 0, b = 0;  // a < b
  int32_t count = 0;
};

struct DrawStatistics {
  int32_t draws = 0;
  std::array<int32_t, kMaxNumber + 1> drawn{};  // drawn[n]: draws that held n
  // since[n]: draws after the last one that held n (0 = the latest); -1 = never drawn
  std::array<int32_t, kMaxNumber + 1> since{};
  std::vector<NumberPair> topPairs;  // most frequent first (ties: smaller numbers first)
};

// `draws` oldest first.
DrawStatistics ComputeDrawStatistics(const std::vector<PastDraw>& draws, const DrawShape& shape,
                                     size_t pairCount = 10);

// The report of the statistics (CR LF line ends), with the sentence about chances.
std::string DrawStatisticsReport(const DrawStatistics& stats, const DrawShape& shape,
                                 const std::string& gameText);

inline constexpr const char* kIndependenceSentence =
    "Las frecuencias pasadas no cambian las probabilidades del próximo sorteo: cada sorteo es "
    "independiente de los anteriores.";

}  // namespace brontevaskil

// Small helpers shared by the evaluation tests: building tables from literals and reading
// expected texts.
#pragma once

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "model/bet_table.h"
#include "model/progress_reporter.h"

namespace brontevaskil::testing {

inline BetTable Table(int width, std::initializer_list<std::vector<int>> bets,
                      BetCoding coding = BetCoding::Number) {
  BetTable t(width, coding);
  for (const auto& bet : bets) {
    std::vector<uint8_t> row(width, 0);
    for (size_t p = 0; p < bet.size() && p < row.size(); ++p) row[p] = static_cast<uint8_t>(bet[p]);
    t.append(row.data());
  }
  return t;
}

inline std::vector<uint8_t> NumbersOneTo(int v) {
  std::vector<uint8_t> list;
  for (int n = 1; n <= v; ++n) list.push_back(static_cast<uint8_t>(n));
  return list;
}

inline std::string ReadTestData(const std::string& name) {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/evaluation/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Counts checkpoints and asks for a stop at the one numbered `stopAt` (0 = never).
class ScriptedProgress final : public ProgressReporter {
 public:
  explicit ScriptedProgress(int stopAt = 0) : stopAt_(stopAt) {}
  void setProgress(int percent) override { lastPercent = percent; }
  bool checkpoint() override {
    ++checkpoints;
    return stopAt_ > 0 && checkpoints >= stopAt_;
  }
  int checkpoints = 0;
  int lastPercent = -1;

 private:
  int stopAt_;
};

}  // namespace brontevaskil::testing

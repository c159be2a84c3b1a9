// Engine fixtures shared by the tests and the benchmarks: numbers 1..v, full systems, random
// bets, reduction inputs, a reporter that records what a run shows and stops it on cue, and a
// brute-force coverage count.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/bet_table.h"
#include "model/progress_reporter.h"
#include "model/random_source.h"
#include "reduction/reduce_system.h"

namespace brontevaskil::testing_support {

// Stops the run at its `stopAt`-th checkpoint (never when 0) and records the best results
// it was shown.
class RecordingProgress final : public ProgressReporter {
 public:
  explicit RecordingProgress(int64_t stopAt = 0) : stopAt_(stopAt) {}
  void setProgress(int percent) override { lastPercent = percent; }
  bool checkpoint() override { return ++checkpoints == stopAt_; }
  // The cycle display as the reduction window renders it.
  void setCycle(int64_t cycles) override { cycleTexts.push_back(std::to_string(cycles)); }
  void setPhase(RunPhase phase) override {
    if (phase == RunPhase::InitialGains) cycleTexts.emplace_back("Analizando ...");
  }
  void setBetCount(int32_t count) override { betCounts.push_back(count); }
  void setBestFound(int32_t count, int64_t cycle) override {
    bestCounts.push_back(count);
    bestTexts.push_back("Obtenida en el ciclo: " + std::to_string(cycle));
  }

  int64_t checkpoints = 0;
  int lastPercent = -1;
  std::vector<std::string> cycleTexts;
  std::vector<int32_t> betCounts;
  std::vector<int32_t> bestCounts;
  std::vector<std::string> bestTexts;

 private:
  int64_t stopAt_;
};

// Every k-subset of 1..v, index-coded, in generation order.
BetTable FullSystem(int v, int k);
// The numbers 1..v, or `first`, `first`+1, … when given.
std::vector<uint8_t> Numbers(int v, int first = 1);
// `count` random bets of k numbers out of 1..v (ascending, number-coded), drawn from `random`.
BetTable RandomBets(RandomSource& random, int v, int k, int count);
// A table holding the given bets (1-based positions) in the given order.
BetTable TableOf(int k, const std::vector<std::vector<uint8_t>>& bets);

// Everything a run reads, owned in one place so tests can build inputs in one line.
struct ReductionCase {
  BetTable table;
  std::vector<uint8_t> numbers;
  int v = 0;
  int k = 0;
  GuaranteeLevel level = 0;
  EffectiveReductionOptions options;
  bool allPresent = false;
  RandomSource random;

  ReductionInputs inputs(ProgressReporter& progress) {
    return ReductionInputs{table, table.count(), numbers, v, k, level, options, allPresent, random, progress};
  }
};

// How many conditioned bets (copies included) share at least K − level numbers with a bet
// of the reduced (number-coded) table, by comparing every pair.
int64_t CoveredByBruteForce(const ReductionCase& c, const BetTable& reduced);

}  // namespace brontevaskil::testing_support

// The one interface of a long run: progress, the run's state as data, and the checkpoint where
// the run yields to its host and learns whether a stop was requested. Hosts render their own
// texts from the data.
#pragma once

#include <cstdint>
#include <string>

namespace brontevaskil {

// The phases of a long run, in the order a computation goes through them.
enum class RunPhase : uint8_t {
  Starting,
  Generating,    // the full system
  Filtering,     // the condition filters
  Filtered,      // the filters ended; the bet count is the conditioned count
  Reducing,      // the covering reduction: its set-up and cycles
  InitialGains,  // the reduction computes the initial gains (before its first cycle)
  Adjusting,     // the adjustment to an exact number of bets
  Optimising,    // the optimising pass after the reduction: the bet count falls
  Importing,     // reading a bet file
};

// Everything a host shows of a run, gathered from the reporter's calls.
struct RunStatus {
  RunPhase phase = RunPhase::Starting;
  int64_t cycle = 0;      // finished cycles of the reduction
  int32_t betCount = 0;   // see setBetCount()
  int32_t bestCount = 0;  // best reduced count so far; 0 before the first pass ends
  int64_t bestCycle = 0;  // the cycle that found it
  int percent = 0;
  int32_t lowerBound = 0;  // the fewest bets possible at the guarantee asked for; 0: unknown
  int filter = 0;          // the filter that runs (its FilterId value, 1..12); 0: none yet
  bool operator==(const RunStatus&) const = default;
};

class ProgressReporter {
 public:
  virtual ~ProgressReporter() = default;
  // Percentage 0..100 for the progress bar.
  virtual void setProgress(int percent) = 0;
  // Called at the fixed intervals of each run; returns true when a stop was requested.
  // Implementations keep it cheap: it is called from hot loops.
  virtual bool checkpoint() = 0;
  // Whether a stop was requested, asked by the set-up phases of a run (indexes, orders,
  // tables over millions of bets) that come before its first checkpoint. Unlike checkpoint()
  // it is no yield point of the run: hosts that count checkpoints do not see it. Hosts
  // stopped from another thread answer from their stop flag; the default never stops.
  virtual bool stopPending() { return false; }
  // The run has taken the stop it was asked for and goes on to a phase that can be stopped
  // again (the stop that ends the reduction's cycles starts the optimising pass): later
  // checkpoints look for a new request. Hosts whose stops cannot be withdrawn ignore it.
  virtual void acknowledgeStop() {}

  // The state of a run as data; each host renders its own texts from it.
  // A new phase of the run (see RunPhase).
  virtual void setPhase(RunPhase /*phase*/) {}
  // The finished cycles of a reduction (0 before the first ends).
  virtual void setCycle(int64_t /*finishedCycles*/) {}
  // The bets the next phase works on: the conditioned count once the filters end and when a
  // reduction starts.
  virtual void setBetCount(int32_t /*count*/) {}
  // A reduction pass improved on the best: `count` bets, found in cycle `cycle`. The host
  // also shows `count` as the reduced count.
  virtual void setBestFound(int32_t /*count*/, int64_t /*cycle*/) {}
  // The fewest bets any system can have at the guarantee asked for, known before a reduction.
  virtual void setLowerBound(int32_t /*bets*/) {}
  // The filter that starts now (its FilterId value), when more than one bet is filtered.
  virtual void setFilter(int /*filter*/) {}
  // The number of bets read so far by an import, shown in the initial count while it runs.
  virtual void showBetCount(int32_t /*count*/) {}
};

// For runs nobody watches: never stops.
class NullProgress final : public ProgressReporter {
 public:
  void setProgress(int) override {}
  bool checkpoint() override { return false; }
};

}  // namespace brontevaskil

// The one interface of a long run: progress bar, status caption, and the checkpoint where
// the run yields to its host and learns whether a stop was requested.
#pragma once

#include <cstdint>
#include <string>

namespace brontevaskil {

class ProgressReporter {
 public:
  virtual ~ProgressReporter() = default;
  // Percentage 0..100 for the progress bar.
  virtual void setProgress(int percent) = 0;
  virtual void setCaption(const std::string& text) = 0;
  // Called at the fixed intervals of each run; returns true when a stop was requested.
  // Implementations keep it cheap: it is called from hot loops.
  virtual bool checkpoint() = 0;
  // Whether a stop was requested, asked by the set-up phases of a run (indexes, orders,
  // tables over millions of bets) that come before its first checkpoint. Unlike checkpoint()
  // it is no yield point of the run: hosts that count checkpoints do not see it. Hosts
  // stopped from another thread answer from their stop flag; the default never stops.
  virtual bool stopPending() { return false; }

  // Displays of the reduction run; hosts that show none of them keep the empty defaults.
  // The text of the cycle display: the finished cycles, or "Analizando ..." while the
  // initial gains are computed.
  virtual void setCycleText(const std::string& /*text*/) {}
  // The bet count display: first the conditioned count, then the best count so far.
  virtual void setBetCount(int32_t /*count*/) {}
  // A pass improved on the best: `count` bets, and the note "Obtenida en el ciclo: " + cycle.
  // The host also shows `count` as the main window's reduced count.
  virtual void setBestFound(int32_t /*count*/, const std::string& /*foundInText*/) {}
  // The number of bets read so far by an import, shown in the initial count while it runs.
  virtual void showBetCount(int32_t /*count*/) {}
};

// For runs nobody watches: never stops.
class NullProgress final : public ProgressReporter {
 public:
  void setProgress(int) override {}
  void setCaption(const std::string&) override {}
  bool checkpoint() override { return false; }
};

}  // namespace brontevaskil

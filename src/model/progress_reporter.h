// The one interface of a long run: progress bar, status caption, and the checkpoint where
// the run yields to its host and learns whether a stop was requested.
#pragma once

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
};

// For runs nobody watches: never stops.
class NullProgress final : public ProgressReporter {
 public:
  void setProgress(int) override {}
  void setCaption(const std::string&) override {}
  bool checkpoint() override { return false; }
};

}  // namespace brontevaskil

// Where a run that streams its bets hands them over (generate-to-disk writes them to a file).
#pragma once

#include <cstdint>
#include <string>

namespace brontevaskil {

// Takes bets number-coded, `k` values per bet, ascending.
class BetSink {
 public:
  virtual ~BetSink() = default;
  // Takes `count` bets; false when they could not be stored (the run then fails).
  virtual bool write(const uint8_t* bets, int32_t count, int k) = 0;
  // Why the last write failed, for the message shown.
  virtual std::string error() const { return {}; }
};

}  // namespace brontevaskil

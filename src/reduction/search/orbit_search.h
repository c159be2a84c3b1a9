// The orbit search for full systems: the bets are taken as whole orbits of a group acting on
// the numbers (permutation_group.h), so that a system is checked at one draw per orbit of
// draws and a search over which orbits to take moves through far fewer, far more regular
// systems than a search over single bets. The records of many lotto designs of up to a few
// dozen numbers were found this way. Its best system is the start the searches over single
// bets go on from (the symmetry released). Internal to the reduction.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brontevaskil::reduction_detail {

struct OrbitSearchRequest {
  int v = 0;      // numbers, at most 30
  int k = 0;      // numbers per bet
  int swaps = 0;  // numbers of a draw a bet may miss: 1..3
  uint64_t seed = 1;
  int64_t moves = 0;     // moves over all the groups together (0: until stopped)
  size_t fewest = 1;     // no system has fewer bets: a group's search ends there
  size_t mostOrder = 0;  // the largest group tried (0: all the groups tried on v numbers)
};

struct OrbitSearchOutcome {
  std::vector<uint32_t> bets;  // masks of numbers 0..v−1: a full system, empty when not run
  std::string group;           // the group whose orbits gave it
  int64_t moves = 0;
};

// Whether the orbit search is made for v numbers, K per bet, `swaps` missed (never while
// switched off).
bool OrbitSearchFits(int v, int k, int swaps);
// Switches the orbit search off, so that a benchmark measures the optimising pass without
// it beside the pass with it in one run.
void SwitchOrbitSearchOffForBaseline(bool off);

// Searches the orbits of each group tried, the groups shared between this thread and a helper
// (a group always searched from the same seed for the same moves), and gives the smallest
// full system met, the first group's on a tie: the same for the same request. With moves
// asked for, each group gets an equal share; otherwise each group searches until its share
// of the time to `deadline`, or until `stopRequested` (asked every few thousand moves on the
// calling thread) answers true. `onSmaller` hears, on the calling thread, of smaller systems.
OrbitSearchOutcome OrbitSearch(const OrbitSearchRequest& request,
                               std::chrono::steady_clock::time_point deadline,
                               const std::function<bool()>& stopRequested,
                               const std::function<void(size_t)>& onSmaller = {});

}  // namespace brontevaskil::reduction_detail

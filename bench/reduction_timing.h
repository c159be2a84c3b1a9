// Timing helpers and independent checks shared by the reduction benchmarks.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "model/bet_table.h"
#include "reduction/core/bet_mask.h"
#include "reduction/core/neighbour_ranks.h"

namespace brontevaskil::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// CPU seconds of the whole process so far: on a machine shared with other work the wall
// time of a run says as much about the neighbours as about the run.
inline double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Wall and CPU seconds of one job.
struct Timing {
  double wall = 0;
  double cpu = 0;
};
template <typename F>
Timing Time(F&& job) {
  const double cpu = CpuSeconds();
  const auto start = Clock::now();
  job();
  return {Seconds(start), CpuSeconds() - cpu};
}

// A memset and a byte sum over the table: what any pass over these bets costs at least.
inline double BaselineSeconds(const BetTable& table) {
  const auto start = Clock::now();
  std::vector<uint8_t> copy(table.byteSize());
  std::memset(copy.data(), 1, copy.size());
  uint64_t sum = std::accumulate(table.data(), table.data() + table.byteSize(), uint64_t{0});
  benchmark::DoNotOptimize(sum);
  benchmark::DoNotOptimize(copy.data());
  return Seconds(start);
}

// One bit per rank of C(v, k): set for the bets of the index-coded table.
inline std::vector<uint64_t> PresenceBits(const BetTable& table, int v, int k) {
  using reduction_detail::ColexRank;
  using reduction_detail::MaskOfBet;
  const uint64_t space = reduction_detail::kBinomial.value[v][k];
  std::vector<uint64_t> present((space + 63) / 64, 0);
  for (int32_t b = 1; b <= table.count(); ++b) {
    const uint64_t r = ColexRank(MaskOfBet<uint64_t>(table.bet(b), k));
    present[r / 64] |= uint64_t{1} << (r % 64);
  }
  return present;
}

// The floor of any exact greedy method: one pass that visits the neighbourhood (within
// `swaps` swaps) of every bet of an index-coded table of positions 1..v once, taking the
// rank of each neighbour (the engine's fastest way) and reading one presence bit. Times the
// pass; the presence bits are set up before the clock starts.
inline Timing NeighbourhoodPass(const BetTable& table, int v, int k, int swaps) {
  using reduction_detail::ColexRank;
  using reduction_detail::MaskOfBet;
  const std::vector<uint64_t> present = PresenceBits(table, v, k);
  uint64_t seen = 0;
  const Timing timing = Time([&] {
    for (int32_t b = 1; b <= table.count(); ++b)
      reduction_detail::ForEachNeighbourRank(MaskOfBet<uint64_t>(table.bet(b), k), v, swaps,
                                             [&](uint64_t r) { seen += (present[r / 64] >> (r % 64)) & 1; });
  });
  benchmark::DoNotOptimize(seen);
  return timing;
}

// The same pass with every neighbour built and ranked from scratch: the plain way.
inline Timing PlainNeighbourhoodPass(const BetTable& table, int v, int k, int swaps) {
  using reduction_detail::ColexRank;
  using reduction_detail::MaskOfBet;
  const std::vector<uint64_t> present = PresenceBits(table, v, k);
  uint64_t seen = 0;
  const Timing timing = Time([&] {
    for (int32_t b = 1; b <= table.count(); ++b)
      reduction_detail::ForEachNeighbour(MaskOfBet<uint64_t>(table.bet(b), k), v, swaps, [&](uint64_t w) {
        const uint64_t r = ColexRank(w);
        seen += (present[r / 64] >> (r % 64)) & 1;
      });
  });
  benchmark::DoNotOptimize(seen);
  return timing;
}

// How many bets of the full system of v numbers lie beyond `level` swaps of every bet of
// `reduced` (numbers 1..v, which are their own positions), counted by marking the
// neighbourhoods of the reduced bets in a bitmap of all ranks: independent of the engine's
// bookkeeping.
inline uint64_t UncoveredOfFullSystem(const BetTable& reduced, int v, int k, int level) {
  using reduction_detail::ColexRank;
  const uint64_t total = reduction_detail::kBinomial.value[v][k];
  std::vector<uint8_t> covered(total, 0);
  for (int32_t r = 1; r <= reduced.count(); ++r)
    reduction_detail::ForEachNeighbour(reduction_detail::MaskOfBet<uint64_t>(reduced.bet(r), k), v, level,
                                       [&](uint64_t w) { covered[ColexRank(w)] = 1; });
  return total - std::accumulate(covered.begin(), covered.end(), uint64_t{0});
}

// The same as a share of the full system covered, in percent.
inline double CoveredPercentOfFullSystem(const BetTable& reduced, int v, int k, int level) {
  const uint64_t total = reduction_detail::kBinomial.value[v][k];
  const uint64_t uncovered = UncoveredOfFullSystem(reduced, v, k, level);
  return 100.0 * static_cast<double>(total - uncovered) / static_cast<double>(total);
}

// The signature of a result, as brontevaskil-cli bench prints it: the count and an FNV-1a
// hash of the table's bytes.
inline std::string Signature(const BetTable& table) {
  uint64_t hash = 1469598103934665603ull;
  for (size_t i = 0; i < table.byteSize(); ++i) hash = (hash ^ table.data()[i]) * 1099511628211ull;
  char text[64];
  std::snprintf(text, sizeof text, "firma %d:%016llx", table.count(), static_cast<unsigned long long>(hash));
  return text;
}

// The largest resident size of this process so far, in MB.
inline double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace brontevaskil::bench

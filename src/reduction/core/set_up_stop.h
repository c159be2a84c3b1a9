// The set-up of a reduction (input check, key index, candidate order, gains) walks and
// allocates tables of millions of entries before the run's first checkpoint. It looks for a
// stop request every so many entries and between its phases through ProgressReporter::stopPending(),
// which is no yield point of the run: runs that are not stopped go exactly as before.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/progress_reporter.h"

namespace brontevaskil::reduction_detail {

// Entries handled between two looks: a look costs one virtual call, a stretch a few ms at most.
inline constexpr int64_t kSetUpStopInterval = 65536;

// True when `done` (items handled so far) ends a stretch and a stop is pending.
inline bool StopDuringSetUp(ProgressReporter& progress, int64_t done) {
  return done % kSetUpStopInterval == 0 && progress.stopPending();
}

// Calls f(i) for i in [begin, end), looking for a stop before each stretch so that the
// stretch itself stays a plain loop. Returns false, part done, when a stop is pending.
template <typename F>
bool ForEachInStretches(int64_t begin, int64_t end, ProgressReporter& progress, F&& f) {
  for (int64_t from = begin; from < end; from += kSetUpStopInterval) {
    if (progress.stopPending()) return false;
    const int64_t to = std::min(end, from + kSetUpStopInterval);
    for (int64_t i = from; i < to; ++i) f(i);
  }
  return true;
}

// Makes `v` hold `size` copies of `value`, a stretch at a time: on tables of millions of
// entries the first touch of fresh memory alone takes hundreds of milliseconds. Returns
// false, with `v` partly filled, when a stop is pending.
template <typename T>
bool FillInStretches(std::vector<T>& v, size_t size, T value, ProgressReporter& progress) {
  v.clear();
  v.reserve(size);
  while (v.size() < size) {
    if (progress.stopPending()) return false;
    v.resize(std::min(size, v.size() + static_cast<size_t>(kSetUpStopInterval)), value);
  }
  return true;
}

// Makes `to` a copy of `from` in the same way.
template <typename T>
bool CopyInStretches(const std::vector<T>& from, std::vector<T>& to, ProgressReporter& progress) {
  to.clear();
  to.reserve(from.size());
  while (to.size() < from.size()) {
    if (progress.stopPending()) return false;
    const size_t end = std::min(from.size(), to.size() + static_cast<size_t>(kSetUpStopInterval));
    to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(to.size()),
              from.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return true;
}

}  // namespace brontevaskil::reduction_detail

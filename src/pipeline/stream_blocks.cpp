#include "pipeline/stream_blocks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "pipeline/stream_system.h"

namespace brontevaskil {

namespace {

// Room past a block's last bet: bets are moved as one 8-byte word each when K ≤ 8.
constexpr size_t kSlack = 8;

// Writes the bets of `prefix` (k − 1 numbers) with each last number `offset` + a bit of
// `lastNumbers`, ascending, from `to` on; returns the end.
uint8_t* WriteRun(uint8_t* to, const std::array<uint8_t, kMaxK>& prefix, int k, uint64_t lastNumbers,
                  int offset) {
  const int last = k - 1;
  if (k <= 8) {
    uint64_t word = 0;
    std::memcpy(&word, prefix.data(), 8);
    for (; lastNumbers != 0; lastNumbers &= lastNumbers - 1, to += k) {
      const uint64_t with = word | uint64_t(offset + __builtin_ctzll(lastNumbers)) << (8 * last);
      std::memcpy(to, &with, 8);
    }
    return to;
  }
  for (; lastNumbers != 0; lastNumbers &= lastNumbers - 1, to += k) {
    std::memcpy(to, prefix.data(), static_cast<size_t>(last));
    to[last] = static_cast<uint8_t>(offset + __builtin_ctzll(lastNumbers));
  }
  return to;
}

}  // namespace

SubsetCursor::SubsetCursor(const std::vector<uint8_t>& numbers, int k)
    : numbers_(numbers), v_(static_cast<int>(numbers.size())), k_(k) {}

void SubsetCursor::seek(uint64_t rank) {
  done_ = k_ < 1 || k_ > v_ || rank >= ExactCombinationCount(v_, k_);
  if (done_) return;
  LexUnrank(rank, v_, k_, p_.data());
}

void SubsetCursor::advancePrefix() {
  int i = k_ - 2;
  while (i >= 0 && p_[static_cast<size_t>(i)] == v_ - k_ + i) --i;
  if (i < 0) {
    done_ = true;
    return;
  }
  ++p_[static_cast<size_t>(i)];
  for (int j = i + 1; j < k_; ++j) p_[static_cast<size_t>(j)] = p_[static_cast<size_t>(j - 1)] + 1;
}

int32_t SubsetCursor::nextRun(int32_t max, std::array<uint8_t, kMaxK>& prefix, int& firstLast) {
  if (done_ || max <= 0) return 0;
  const int last = k_ - 1;
  for (int i = 0; i < last; ++i)
    prefix[static_cast<size_t>(i)] = numbers_[static_cast<size_t>(p_[static_cast<size_t>(i)])];
  int& tail = p_[static_cast<size_t>(last)];
  const int32_t run = std::min<int32_t>(v_ - tail, max);
  firstLast = tail;
  tail += run;
  if (tail == v_) advancePrefix();
  return run;
}

int32_t SubsetCursor::fill(uint8_t* out, int32_t max) {
  const int last = k_ - 1;
  const uint8_t* numbers = numbers_.data();
  std::array<uint8_t, kMaxK> prefix{};
  int32_t n = 0;
  while (n < max && !done_) {
    // The current prefix with every remaining number in the last position, one run.
    int firstLast = 0;
    const int32_t run = nextRun(max - n, prefix, firstLast);
    uint8_t* bet = out + static_cast<size_t>(n) * k_;
    const uint8_t* next = numbers + firstLast;
    if (k_ <= 8) {
      // the prefix as one word, the last number OR-ed in: one 8-byte store per bet
      uint64_t word = 0;
      std::memcpy(&word, prefix.data(), 8);
      for (int32_t r = 0; r < run; ++r, bet += k_) {
        const uint64_t with = word | uint64_t{next[r]} << (8 * last);
        std::memcpy(bet, &with, 8);
      }
    } else {
      for (int32_t r = 0; r < run; ++r, bet += k_) {
        std::memcpy(bet, prefix.data(), static_cast<size_t>(last));
        bet[last] = next[r];
      }
    }
    n += run;
  }
  return n;
}

BlockFilter::BlockFilter(const std::vector<uint8_t>& numbers, int k, const FilterSettings& filters,
                         int32_t blockSize)
    : numbers_(numbers),
      k_(k),
      blockSize_(blockSize),
      filters_(filters),
      table_(k, BetCoding::Number),
      cursor_(numbers, k) {
  if (PrefixFilter::Handles(filters_, k_)) prefixFilter_ = std::make_unique<PrefixFilter>(filters_, k_);
  for (uint8_t n : numbers_) marked_ |= NumberBit(n);
}

void BlockFilter::run(uint64_t first, int32_t count, ProgressReporter& progress, FilteredBlock& out) {
  out.first = first;
  out.generated = 0;
  out.kept = 0;
  out.counts.clear();
  out.stopped = false;
  out.error.clear();
  try {
    out.passed.resize(static_cast<size_t>(count) * k_ + kSlack);
  } catch (const std::bad_alloc&) {
    out.error = "no hay memoria suficiente";
    return;
  }
  if (prefixFilter_) {
    runByPrefix(first, count, progress, out);
    return;
  }
  // the table holds a few bets more than a block: the room the word stores run into
  const int32_t room = blockSize_ + static_cast<int32_t>(kSlack);
  if (table_.count() != room && !table_.allocate(room, k_, &out.error)) return;

  cursor_.seek(first);
  int32_t n = 0;
  while (n < count && !cursor_.done()) {
    n += cursor_.fill(table_.bet(n + 1), std::min(kGenerationYield, count - n));
    if (progress.checkpoint()) {
      out.stopped = true;
      return;
    }
  }
  out.generated = n;

  const ApplyFiltersResult filtered = ApplyFilters({.table = table_,
                                                    .count = n,
                                                    .k = static_cast<int16_t>(k_),
                                                    .numbers = numbers_,
                                                    .settings = filters_,
                                                    .progress = progress});
  if (filtered.stopped) {
    out.stopped = true;
    return;
  }
  out.counts = filtered.counts;

  // The survivors packed without a branch on the verdict: every bet is stored, and the
  // write position moves on only past the ones that passed.
  const uint8_t* marks = filtered.marks.data();
  const uint8_t* bet = table_.data();
  uint8_t* to = out.passed.data();
  if (k_ <= 8) {
    for (int32_t b = 0; b < n; ++b, bet += k_) {
      std::memcpy(to, bet, 8);
      to += marks[b] != 0 ? 0 : k_;
    }
  } else {
    for (int32_t b = 0; b < n; ++b, bet += k_) {
      std::memcpy(to, bet, static_cast<size_t>(k_));
      to += marks[b] != 0 ? 0 : k_;
    }
  }
  out.kept = static_cast<int32_t>((to - out.passed.data()) / k_);
}

void BlockFilter::runByPrefix(uint64_t first, int32_t count, ProgressReporter& progress, FilteredBlock& out) {
  cursor_.seek(first);
  std::array<uint8_t, kMaxK> prefix{};  // the first 8 bytes read as one word when k ≤ 8
  uint8_t* to = out.passed.data();
  int32_t n = 0;
  int32_t sinceCheckpoint = 0;
  while (n < count && !cursor_.done()) {
    int firstLast = 0;
    const int32_t run = cursor_.nextRun(count - n, prefix, firstLast);
    // the run's last numbers: the base's numbers from the first one to the last one
    const int lowest = numbers_[static_cast<size_t>(firstLast)];
    const int highest = numbers_[static_cast<size_t>(firstLast + run - 1)];
    const NumberBits candidates = marked_ & ((NumberBit(highest) << 1) - NumberBit(lowest));
    const NumberBits kept = prefixFilter_->accepted(prefix, candidates, out.counts);
    to = WriteRun(to, prefix, k_, static_cast<uint64_t>(kept), 0);
    to = WriteRun(to, prefix, k_, static_cast<uint64_t>(kept >> 64), 64);
    n += run;
    if ((sinceCheckpoint += run) >= kGenerationYield) {
      sinceCheckpoint = 0;
      if (progress.checkpoint()) {
        out.stopped = true;
        return;
      }
    }
  }
  out.generated = n;
  out.kept = static_cast<int32_t>((to - out.passed.data()) / k_);
}

}  // namespace brontevaskil
